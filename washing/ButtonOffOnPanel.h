#pragma once
// On a panel: hides three buttons while the panel is open.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

class ButtonOffOnPanel : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ButtonOffOnPanel)
public:
    engine::Ref<engine::SceneObject> btn1, btn2, btn3;

    void onEnable() override { show(false); }
    void onDisable() override { show(true); }

private:
    void show(bool on) {
        for (auto* b : {&btn1, &btn2, &btn3}) (*b)->setActive(on);
    }
};
