#pragma once
// The close button of the paint and style panels: closing without a choice hides that layer again and
// unlocks the next decoration button.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

class PanelCloseScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PanelCloseScript)
public:
    engine::Ref<engine::SceneObject> Painttool, Stylebtn, Styletool, Rimsbtn, Outerlayer;
    engine::Ref<engine::SceneObject> hand1;

    void PanelClose();
};
