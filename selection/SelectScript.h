#pragma once
// A car of the carousel. Once play has started (the start button pressed and gone), a tap on a free car
// chooses it (on the finger's lift, so a swipe that starts on the car steps the carousel instead): its wheels turn, the accelerator roars, the car glides off to the right and 2 s later the
// next scene is loaded. A tap on a locked car only asks its lock badge (the last child) to offer a video.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class SelectScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SelectScript, SoundDelay, SceneDelay, SetRewaerd)
public:
    bool isReward = false;                  // locked behind a rewarded video
    bool ShowAdOnSceneChange = false;       // ask for an interstitial when the next scene is loaded
    std::string sceneName;                  // the scene loaded after the choice
    int32_t IndexNumber = 0;                // the car's own index, the same in every scene
    engine::Ref<engine::SceneObject> startbtn;
    engine::Ref<engine::SceneObject> rightbtn, leftbtn;
    engine::Ref<engine::SceneObject> AcceleratorSound;

    void start() override;
    void update() override;
    void onPointerUp() override;

    void SoundDelay();
    void SceneDelay();
    // The lock badge's reward arrived: the car is free from now on.
    void SetRewaerd() { isReward = false; }

private:
    bool click = false;
};
