#pragma once
// "selected car" arrives from the ten-car carousel as -1 to 9. A carousel with fewer cars steps past its
// ring's ends from there, so its scene brings the value into 0 .. ringSize - 1 when it loads.
#include "engine/Behaviour.h"

class SelectedCarInRing : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SelectedCarInRing)
public:
    int ringSize = 6;

    void awake() override;
};
