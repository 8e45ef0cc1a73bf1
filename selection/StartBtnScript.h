#pragma once
// The title screen's start button. The carousel's opening step runs 1 s after the scene starts whatever
// the player does; pressing start clears the title (background, logo and switches animate away), brings
// in the arrows and the home button, and from then on taps on the cars choose them.
#include "engine/Behaviour.h"
#include "engine/Handle.h"

class StartBtnScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(StartBtnScript, delay, BtnSpriteDelay, selfactive)
public:
    // The start button has been pressed since the program started; never cleared, so a later visit to
    // the scene finds it set (the start button, active again, still holds the cars back).
    static bool startGame;

    bool ShowAdOnSceneChange = false;       // ask for an interstitial on the start press
    engine::Ref<engine::SceneObject> Rightbtn, leftbtn;
    engine::Ref<engine::SceneObject> Sound, Music, Logo;
    engine::Ref<engine::SceneObject> bg;
    engine::Ref<engine::SceneObject> Homebtn;

    void start() override;

    void delay();
    // Bound to the start button.
    void Startbtn();
    void BtnSpriteDelay();
    void selfactive();
};
