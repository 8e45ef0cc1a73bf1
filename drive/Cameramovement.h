#pragma once
// The dirt-drive camera: holding the race button speeds the camera (and the chosen car riding on it) up
// to 30 units/s, letting go coasts it to a stop. While the button is held the car gets muddy, turns sad
// at half mud and shows the next button once it is nearly covered.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
}

class Cameramovement : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Cameramovement, Race, Race2, dirtparticles, Dirtparticlesoff, SoundOff, RotationOff)
public:
    static constexpr float kAcceleration = 12;
    static constexpr float kTopSpeed = 30;
    static constexpr float kDeceleration = 16;
    static constexpr float kMudSprayDelay = 1;
    static constexpr float kSoundOffDelay = 1;
    static constexpr float kSadAt = 0.5f;
    static constexpr float kNextAt = 0.9f;

    engine::Ref<engine::SceneObject> smilescript;
    engine::Ref<engine::SceneObject> sadscript;
    engine::Ref<engine::SceneObject> nxtbtn;
    engine::Ref<engine::SceneObject> Hand;
    std::vector<engine::Ref<engine::SceneObject>> Allcarscheck;   // the cars by car index
    engine::Ref<engine::SceneObject> Racebtn;
    engine::Ref<engine::SceneObject> Racebtnhand;
    bool key = false;        // the race button is held
    float speed = 0;         // units per second; the scene's value is the starting speed
    bool a = false;          // coasting after a release
    float opacity = 0;       // of the mud layer and the tyre dirt
    float start_num = 1;     // grows by 2 each held fixed step
    int racebtnhandval = 0;  // fixed steps at which the car counted as dirty enough

    void update() override;
    void fixedUpdate() override;

    void Race();
    void Race2();
    void dirtparticles();
    void Dirtparticlesoff();
    void SoundOff();
    void RotationOff();

private:
    int i = 0;
    int j = 0;   // the car found active by the last press

    void tintRaceButton(float alpha);
    void showMudSpray(bool on);
};
