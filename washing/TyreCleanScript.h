#pragma once
// A tyre of the chosen car that the brush (tag "1") scrubs clean: every touch fades its two dirt sprites a
// little. When both tyres are clean the brush stage ends: the brush is locked at its rest point, its button
// is locked and the brush goes away 2 s later.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"

class TyreCleanScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(TyreCleanScript, delay)
public:
    static constexpr double kCleanBelow = 0.3;
    static constexpr float kBrushOffDelay = 2;

    std::vector<engine::Ref<engine::SceneObject>> AllCars;
    engine::Ref<engine::ParticleEffect> Dirt;    // dirt spray while the brush touches the tyre
    engine::Ref<engine::ParticleEffect> Stars;   // its object also carries the stars' sound
    engine::Ref<engine::SceneObject> Nxtbtn1;
    engine::Ref<engine::SceneObject> Tyre1, Tyre2;
    engine::Ref<engine::SceneObject> Brushtool;
    engine::Ref<engine::SceneObject> UiButtons;
    float opacity = 1;
    float start_num = 1;
    bool sound = false;
    int star = 0;
    bool dirtparticles = true;
    bool brushtoolvalue = false;

    void start() override;
    void update() override;
    void onTriggerEnter(const engine::Contact& contact) override;
    void onTriggerExit(const engine::Contact& contact) override;
    void delay();

private:
    void tintDirt(engine::Color c);
    void lockTheBrush();
};
