#pragma once
// What both carousel arrows share: the ring of cars (one array, so the opening swap made by the left
// arrow is what the right arrow steps through; neighbours wrap around, below slot 0 is the last slot),
// the wheel triggers of a moving car and the arrows' press areas.
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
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

}  // namespace selection
