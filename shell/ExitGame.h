#pragma once
// The quit button of the exit panel.
#include "engine/Behaviour.h"

class ExitGame : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ExitGame)
public:
    void GameExit();
};
