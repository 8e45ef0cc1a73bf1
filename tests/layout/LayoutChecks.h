#pragma once
// What makes a screen look broken to a player, read from the engine after a frame was laid out: a text
// that does not fit its box, two texts drawn over one another, a button lying partly off the screen or
// in the screen's notch, a button, text or panel under the ad banner, two buttons over one another, a
// button over the car being played with. One line per fault.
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
// Buttons that overlap the car `object` on screen (its picture's visible pixels and its tyres).
std::vector<std::string> buttonsOver(engine::Engine& engine, const engine::SceneObject& object);
// The screen rectangle of what the car `object` really shows: its own sprite and its wheels' tyres,
// transparent margins left out.
engine::Rect visibleScreenBounds(engine::Engine& engine, const engine::SceneObject& object);

}  // namespace layout
