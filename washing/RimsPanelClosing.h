#pragma once
// The close button of the rims panel: shows the final next button. The tyre sound plays whenever the
// panel closes, by this button or by a tyre-colour choice.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

class RimsPanelClosing : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RimsPanelClosing)
public:
    engine::Ref<engine::SceneObject> tyresound;
    engine::Ref<engine::SceneObject> Nxtbtn2;

    void onDisable() override;
    void RimsPanelClose();
};
