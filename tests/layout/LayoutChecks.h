#pragma once
// What makes a screen look broken to a player, read from the engine after a frame was laid out: a text
// that does not fit its box, two texts drawn over one another, a button lying partly off the screen or
// in the screen's notch, a button, text or panel under the ad banner, two buttons over one another, a
// button over the car being played with, a control too small for a child's finger or too close to the
// next one, a tool lying partly off the screen. One line per fault.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace layout {

// A control a child presses is at least this many reference pixels across: 9 mm on a phone of
// 844 x 390 CSS pixels. Two controls keep at least kMinTouchGap between them, so a finger can aim
// between them (the 8 dp of the usual phone guidelines at that size).
inline constexpr float kMinTouchSize = 150;
inline constexpr float kMinTouchGap = 20;

// Texts and buttons of every canvas of the active scene (and of the objects kept across loads).
std::vector<std::string> textAndButtonFaults(engine::Engine& engine);
// Buttons of every canvas smaller than kMinTouchSize (in the canvas's units; the grown-ups' cards,
// gates and screens excepted) or closer than kMinTouchGap to another button.
std::vector<std::string> touchTargetFaults(engine::Engine& engine);
// A world object a finger presses or drags (a tool, an arrow): its press area smaller than
// kMinTouchSize (reference pixels of the camera, which keeps the reference height), or its picture not
// wholly on the screen.
std::vector<std::string> worldTargetFaults(engine::Engine& engine, const engine::SceneObject& object);
// Texts partly hidden under a picture drawn after them (wholly hidden is fine: a panel over the screen).
std::vector<std::string> halfHiddenTexts(engine::Engine& engine);
// A background (a picture with its mirrored copies as children) that leaves part of the screen bare.
std::vector<std::string> backgroundFaults(engine::Engine& engine, const engine::SceneObject& background);
// Buttons that overlap the car `object` on screen (its picture's visible pixels and its tyres).
std::vector<std::string> buttonsOver(engine::Engine& engine, const engine::SceneObject& object);
// The screen rectangle of what the car `object` really shows: its own sprite and its wheels' tyres,
// transparent margins left out.
engine::Rect visibleScreenBounds(engine::Engine& engine, const engine::SceneObject& object);

}  // namespace layout
