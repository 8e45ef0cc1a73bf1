#pragma once
// What makes a screen look broken to a player, read from the engine after a frame was laid out: a text
// that does not fit its box, two texts drawn over one another, a button lying partly off the screen or
// in the screen's notch, a button over the car being played with. One line per fault.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace layout {

// Texts and buttons of every canvas of the active scene (and of the objects kept across loads).
std::vector<std::string> textAndButtonFaults(engine::Engine& engine);
// Buttons that overlap `object`'s picture on screen (its own sprite's visible pixels).
std::vector<std::string> buttonsOver(engine::Engine& engine, const engine::SceneObject& object);
// The screen rectangle of what `object`'s own sprite really shows (transparent margins left out).
engine::Rect visibleScreenBounds(engine::Engine& engine, const engine::SceneObject& object);

}  // namespace layout
