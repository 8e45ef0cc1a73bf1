#pragma once
// The home button: back to the very start (the start-up scene), half a second after the click sound.
#include "engine/Behaviour.h"

class Homebtn : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Homebtn, Homescene)
public:
    void Home();

private:
    void Homescene();
};
