#pragma once
// Holds the drive scene's vehicles by number; it has no steps of its own.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class VehicleManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(VehicleManager)
public:
    std::vector<engine::Ref<engine::SceneObject>> Allvehicles;
    int carnmbr = 0;
};
