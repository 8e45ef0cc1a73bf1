#pragma once
// A colour button of the paint panel: the chosen colour fills the paint layer's stamps, tints the paint
// tool and its spray, and opens the way to the style stage. A locked colour offers a rewarded video.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"

class PaintPanelColorScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PaintPanelColorScript, Painttool, SetRewaerd)
public:
    bool isReward = false;
    engine::Ref<engine::SceneObject> PaintTool;
    engine::Ref<engine::SceneObject> Outerlayer;
    engine::Ref<engine::SceneObject> hand2;
    engine::Ref<engine::SceneObject> Stylebtn;
    engine::Color color;
    engine::Ref<engine::ParticleEffect> paintparticles;

    void start() override;
    void Painttool();
    void SetRewaerd();
};
