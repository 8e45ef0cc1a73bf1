#pragma once
// The sound-effects switch; the stored "Sound" setting (1 on, 0 off) decides, and survives restarts.
// Every effect of the game checks AppController::isSound at the moment it would play (through
// effects::play, shell/SoundEffects.h, where nothing else of the game-wide state is needed).
#include "engine/Behaviour.h"
#include "engine/Texture.h"

class SoundOn : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SoundOn)
public:
    engine::SpritePtr Son;    // shown while sound effects are on
    engine::SpritePtr Soff;   // shown while they are off

    void Click();

    void awake() override;
};
