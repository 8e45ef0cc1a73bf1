/*
 * Schedules one call from start(); when it fires, the three objects are switched on together.
 */
#pragma once
// Brings three buttons out 2 s after the scene starts.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

class UIbuttonActive : public engine::Behaviour {
    ENGINE_BEHAVIOUR(UIbuttonActive, UIButton)
public:
    static constexpr float kDelay = 2;

    engine::Ref<engine::SceneObject> UIbutton1, UIbutton2, UIbutton3;

    void start() override { invoke("UIButton", kDelay); }
    void UIButton() {
        // There is no null check, so all three references must be bound.
        for (auto* b : {&UIbutton1, &UIbutton2, &UIbutton3}) (*b)->setActive(true);
    }
};
