#pragma once
// A scene's background music: starts with the scene while music is switched on. Stopping it is the
// music switch's job, on the switch's own sound.
#include "engine/Behaviour.h"

class GameMusic : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GameMusic)
public:
    void awake() override;
};
