#pragma once
// What the two drive scenes share: the scrolling road and the traffic on its far lane.
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

class Assets;

namespace drive_road {

// Sorting orders: the road layers lie below everything, the traffic below the player's car.
inline constexpr int kPlayerCarBase = 100;

// The road layers, far to near, each a tile with copies beside it, following `camera` by its parallax.
void buildRoad(engine::Scene& scene, engine::SceneObject& camera, Assets& art);
// Two oncoming traffic cars on the far lane: the first there from the start, the second 4 s later.
void buildTraffic(engine::Scene& scene, engine::SceneObject& camera, Assets& art);

}  // namespace drive_road
}  // namespace content
