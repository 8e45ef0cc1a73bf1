#pragma once
// The look of the screens for grown-ups (the gate, the parents' corner, the break screen): calm and
// plain, unlike the children's screens. Pale cards with a thin grey line, slate text, one blue for what
// is chosen, no gloss or bounce, and every button at least 7 mm across on a phone (130 reference pixels
// on a 390-pixel-high screen is 7.9 mm).
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {
class Catalogue;
class SceneObject;
class TextLabel;
}  // namespace engine

class GrownUpsGate;
class HoldToOpen;

namespace content {
class Assets;
}

namespace content::grownups {

inline constexpr engine::Color kBackdrop = engine::Color::rgba8(233, 237, 244);
inline constexpr engine::Color kPaper = engine::Color::rgba8(252, 252, 253);
inline constexpr engine::Color kMist = engine::Color::rgba8(225, 230, 239);
inline constexpr engine::Color kLine = engine::Color::rgba8(178, 186, 202);
inline constexpr engine::Color kSlate = engine::Color::rgba8(52, 62, 84);
inline constexpr engine::Color kQuiet = engine::Color::rgba8(96, 106, 128);
inline constexpr engine::Color kAccent = engine::Color::rgba8(46, 96, 214);
inline constexpr engine::Color kWarning = engine::Color::rgba8(196, 62, 52);
inline constexpr engine::Color kNight = engine::Color::rgba8(30, 36, 62, 170);

// The smallest a grown-up's button is, either way, in reference pixels.
inline constexpr float kSmallestButton = 120;

// A pale card with a thin line.
engine::SceneObject& card(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, engine::Color fill = kPaper);
engine::TextLabel& text(engine::SceneObject& parent, const std::string& name, const std::string& words,
                        float fontSize, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                        engine::Color color = kSlate);
// A plain button with a caption child "Label"; its picture is white, so its tint is its colour.
engine::SceneObject& button(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                            std::function<void()> onClick, float fontSize = 44);
// Tints a button as the chosen one of a row of options (blue), or as one of the others.
void showChosen(engine::SceneObject& button, bool chosen);
// Tints a tab as the page shown (white like the page, its word in blue), or as one of the others.
void showTab(engine::SceneObject& tab, bool shown);

// The small grown-ups' button: a press held two seconds (a ring fills round it) runs `onHeld`; a short
// press shows "press and hold" at `hintAt` from it.
HoldToOpen& holdButton(engine::SceneObject& parent, Assets& art, const engine::Catalogue& tr, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 hintAt, std::function<void()> onHeld);

// The grown-ups' gate over the whole screen, hidden until opened; drawn over whatever was built before it.
GrownUpsGate& gate(engine::SceneObject& canvas, const engine::Catalogue& tr);

}  // namespace content::grownups
