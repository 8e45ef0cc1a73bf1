#pragma once
// The music switch. Its object carries the switch's image and the background music; the stored
// "Music" setting (1 on, 0 off) decides, and survives restarts.
#include "engine/Behaviour.h"
#include "engine/Texture.h"

class MusicOn : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MusicOn)
public:
    engine::SpritePtr Mon;    // shown while music is on
    engine::SpritePtr Moff;   // shown while music is off

    void Onclick();

    void awake() override;
};
