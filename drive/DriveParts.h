#pragma once
// What the drive behaviours share: the race-button motion, the chosen car's turning wheels and the
// traffic lane.
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Log;
class SceneObject;
}

namespace drive {

// One frame of motion: while `held` the speed grows by `accel` and the camera moves by the new speed
// before it is capped at `top`; while `coasting` it shrinks by `decel`, the move coming before the stop.
// Returns true in the frame the car comes to rest.
bool stepMotion(engine::SceneObject& camera, bool held, bool& coasting, float& speed, float dt, float accel,
                float top, float decel);

// Fires "LoopRotation" on the turning part of the car's four wheels, or puts them back to rest.
void setWheelsTurning(engine::SceneObject& car, bool turning);

// The drive cameras' shared steps. The cars ride on the camera (child i of the camera is car i).
// The engine sound on the camera starts at a race press, when sound is on and it is not already playing.
void startEngineSound(engine::SceneObject& camera);
// At a race press: the wheels of every active car turn; `i` runs over `cars` (the cars by car index)
// and `j` is left at the last active one, the car the release and the stop then act on.
void turnActiveCarsWheels(engine::SceneObject& camera, const std::vector<engine::Ref<engine::SceneObject>>& cars,
                          int& i, int& j);
// The camera has come to rest: car `j`'s wheels stop ("Active car index:" and the index in the log).
void stopWheels(engine::SceneObject& camera, int j, engine::Log& log);


// Traffic keeps to its lane: it eases toward a point 30 units behind the camera and, when its time
// comes, jumps back in 25 units ahead of it.
inline constexpr float kTrafficLaneY = -0.68f;
inline constexpr float kTrafficBehind = 30, kTrafficAhead = 25;
inline constexpr float kTrafficSmoothTime = 4, kTrafficMaxSpeed = 30;
void easeTraffic(engine::SceneObject& car, const engine::SceneObject& camera, engine::Vec3& velocity, float dt);
void jumpAhead(engine::SceneObject& car, const engine::SceneObject& camera);

}  // namespace drive

namespace drive {

// The parallax tile's first frame: its anchor is where it stands, its length its sprite's width.
void startParallax(const engine::SceneObject& tile, float& anchor, float& length);
// One frame: the tile follows `factor` of the camera's x, then its anchor hops at most one length.
void stepParallax(engine::SceneObject& tile, float cameraX, float factor, float& anchor, float length);

}  // namespace drive
