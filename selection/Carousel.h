#pragma once
// What both carousel arrows share: the ring of cars (one array, so the opening swap made by the left
// arrow is what the right arrow steps through; neighbours wrap around, below slot 0 is the last slot),
// the wheel triggers of a moving car and the arrows' press areas.
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace engine {
class Log;
}

using CarArray = std::shared_ptr<std::vector<engine::Ref<engine::SceneObject>>>;

namespace selection {

inline int ringNext(int slot, int count) { return (slot + 1) % count; }
inline int ringPrev(int slot, int count) { return (slot + count - 1) % count; }

// The number of slots; throws when the ring is missing or too small to step through (three cars move in a
// step), so a broken scene is reported and the press does nothing.
int ringSize(const CarArray& ring);
// The car of a slot; throws a missing-object error when the ring or the car is gone.
engine::SceneObject& carAt(const CarArray& ring, int slot);

// Fires `trigger` on the wheels of `car`: the animator on the first child of each of children 0 to 3.
// A car built without some of them gets one error line per missing part and the rest still turn.
void fireWheels(engine::SceneObject& car, const std::string& trigger, engine::Log& log);

// Switches the press areas (colliders) of an arrow on or off.
void setPressArea(engine::SceneObject& arrow, bool on);

// The six-car carousels: a car's children 0 and 1 are the wheels themselves, each with its animator.
void fireOwnWheels(engine::SceneObject& car, const std::string& trigger, engine::Log& log);
// Whether the ring holds exactly `want` cars; otherwise one error line that names `who`.
bool ringHolds(const CarArray& ring, int want, const std::string& who, engine::Log& log);
// The arrows' animators on or off; off also puts them back in their resting pose.
void setArrowAnimators(engine::SceneObject& one, engine::SceneObject& other, bool on);

// The one ring step the carousel arrows run, a frame at a time, each arrow with its own marks and
// speeds. Each frame the moving cars start from rest with a smoothing time of the frame itself, so a car
// covers most of the way in a frame, held back by its top speed; the second car to move gets a push from
// the velocity the first one left.
// A left step: slot v comes to `middle` from the right, slot v - 1 waits at `rightWait` for the next left
// step, and slot v + 1 leaves for `leftOff`.
void leftStepFrame(const CarArray& ring, int v, int n, engine::Vec3 middle, engine::Vec3 leftOff,
                   engine::Vec3 rightWait, float comingSpeed, float leavingSpeed, float dt);
// A right step: slot i leaves for `rightOff`, slot i + 1 comes to `middle` from the left, and slot i + 2
// waits at `leftWait` for the next right step.
void rightStepFrame(const CarArray& ring, int i, int n, engine::Vec3 middle, engine::Vec3 rightOff,
                    engine::Vec3 leftWait, float leavingSpeed, float comingSpeed, float dt);
// The wheels of a step's two cars, slots `slot` and the one after it, turn with `trigger`: through
// fireWheels, or fireOwnWheels for the six-car carousels' cars.
void fireStepWheels(const CarArray& ring, int slot, int n, const std::string& trigger, bool ownWheels,
                    engine::Log& log);

}  // namespace selection
