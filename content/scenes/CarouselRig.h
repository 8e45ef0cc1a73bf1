#pragma once
// What the three small carousel scenes share: the town behind a stage, six cars standing in the ring
// (slot 0 in the middle, slot 1 waiting on the left, the last slot on the right), the arrows, and a back
// door to the playroom. "selected car" is brought into the six-car ring when the scene loads.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/Assets.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content::carousels {

inline constexpr int kRingSize = 6;
inline constexpr engine::Vec3 kMiddle{0, 0, 0}, kLeftWait{-17, 0, 0}, kRightWait{17, 0, 0}, kOffStage{-30, 0, 0};

// Camera, town and ground, the back door, the ring normaliser; returns the canvas.
engine::SceneObject& stage(engine::Scene& scene, Assets& art);
// The six cars of `models` (car indices), placed for a ring that starts with slot 0 in the middle.
std::shared_ptr<std::vector<engine::Ref<engine::SceneObject>>> sixCars(engine::Scene& scene, Assets& art,
                                                                         const std::array<int, kRingSize>& models);
// An arrow with its press area and an animator that wiggles while it is enabled (it starts disabled).
engine::SceneObject& arrow(engine::Scene& scene, const std::string& name, bool left, Assets& art);
// A swipe across the stage presses the arrow on its side.
void swipeAcross(engine::Scene& scene, engine::SceneObject& left, engine::SceneObject& right);

}  // namespace content::carousels
