#pragma once
#include "engine/Math.h"

namespace engine {

// Critically damped smoothing of `current` toward `target` over `smoothTime`, at most `maxSpeed` units
// per second, advanced by `deltaTime`; reads and updates `velocity`. Never overshoots the target.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime);

}  // namespace engine
