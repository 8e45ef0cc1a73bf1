#pragma once
// The stage buttons of the wash bay: each brings out its tool (hiding the others) or its panel. The shower
// and tyre buttons start locked until scrubbing unlocks them.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

class PointerDownScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PointerDownScript, BtnInteractable, Handanim1, Handanim2)
public:
    static constexpr float kLockDelay = 2;
    static constexpr float kHandDelay = 1;

    engine::Ref<engine::SceneObject> PaintPanel, StylePanel, RimsPanel;
    engine::Ref<engine::SceneObject> Hand, Hand2;
    engine::Ref<engine::SceneObject> Tyrebtn, Showerbtn;
    engine::Ref<engine::SceneObject> Soaptool, Showertool, Brushtool, Painttool, Styletool;
    engine::Ref<engine::SceneObject> Outerlayer;
    engine::Ref<engine::SceneObject> btnhand1, btnhand2;

    void start() override;

    void SoapAnimPlay();
    void ShowerAnimPlay();
    void BrushAnimPlay();
    void PaintAnimPlay();
    void StyleAnimPlay();
    void RimsAnimPlay();

    void BtnInteractable();
    void Handanim1();
    void Handanim2();

private:
    void hideHand2IfShown();
    engine::SceneObject& carLayer(int index) const;
};
