#pragma once
// The look of the shell's screens (consent, gate, splash, title and the placeholder scenes): colours,
// rounded cartoon boxes drawn in code where the art kit has no picture, and small builders for panels,
// labels and buttons, so every screen of the shell shares one style.
#include <functional>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Texture.h"
#include "engine/ui/Ui.h"

class SceneDoor;

namespace content {
class Assets;
}

namespace engine {
class Engine;
class Scene;
class SceneObject;
class SoundSource;
}  // namespace engine

namespace content::look {

inline constexpr engine::Color kInk = engine::Color::rgba8(43, 33, 64);
inline constexpr engine::Color kSky = engine::Color::rgba8(120, 205, 255);
inline constexpr engine::Color kCard = engine::Color::rgba8(255, 252, 240);
inline constexpr engine::Color kGreen = engine::Color::rgba8(47, 178, 92);
inline constexpr engine::Color kOrange = engine::Color::rgba8(255, 154, 46);
inline constexpr engine::Color kBlue = engine::Color::rgba8(53, 105, 230);
inline constexpr engine::Color kRed = engine::Color::rgba8(240, 65, 58);
inline constexpr engine::Color kYellow = engine::Color::rgba8(255, 217, 59);
inline constexpr engine::Color kPink = engine::Color::rgba8(255, 111, 181);
inline constexpr engine::Color kGrey = engine::Color::rgba8(150, 150, 165);
inline constexpr engine::Color kDim = engine::Color::rgba8(20, 16, 40, 150);

// A rounded box with a dark outline and a soft top-to-bottom shade, drawn at its own pixel size so the
// corners stay crisp. A radius of half the smaller side makes a pill or a disc.
engine::SpritePtr roundedBox(int width, int height, float radius, engine::Color fill, float outline = 6.0f,
                             engine::Color outlineColor = kInk);

// A background picture at `at`, grown by `scale`, with a mirrored copy on each side: a screen wider than
// the picture (the camera keeps the height) shows its mirror image instead of bare colour.
engine::SceneObject& panorama(engine::Scene& scene, const std::string& name, engine::SpritePtr picture,
                              engine::Vec3 at, float scale, int order);
// How many times wider the screen is than 16:9, at least 1: the scale at which a 16:9 picture fills it.
float beyondSixteenByNine(const engine::Context& engine);

// The orthographic main camera, clearing to `background`.
engine::SceneObject& camera(engine::Scene& scene, engine::Color background);
// A root canvas on the 1920 x 1080 reference.
engine::SceneObject& canvas(engine::Scene& scene, const std::string& name = "Canvas");

// A picture of the art kit on a UI element.
engine::SceneObject& picture(engine::SceneObject& parent, const std::string& name, engine::SpritePtr sprite,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// A button that is a picture of the art kit (round icon buttons, answer pills); `onClick` (if any) is its binding.
engine::SceneObject& pictureButton(engine::SceneObject& parent, const std::string& name, engine::SpritePtr sprite,
                                   engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                   std::function<void()> onClick);
// A UI element placed at `anchor` (0..1 of its parent) + `position`, `size` reference pixels.
engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size);
// A full-screen translucent layer that also keeps taps from reaching what lies behind it.
engine::SceneObject& dimmer(engine::SceneObject& parent, const std::string& name);
// A rounded card.
engine::SceneObject& card(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, engine::Color fill = kCard);
engine::TextLabel& label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                         float fontSize, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                         engine::Color color = kInk);
// A big rounded button with a caption child named "Label"; `onClick` (if any) is its binding.
engine::SceneObject& button(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color fill,
                            std::function<void()> onClick, float fontSize = 64);
// The click sound a navigation button carries.
engine::SoundSource& clickSound(engine::SceneObject& button);
// Makes `button` a door to the named scene: its click sound, then the scene a moment later.
SceneDoor& doorTo(engine::SceneObject& button, const std::string& sceneName);
// The round back button at the top left, a door to the named scene.
engine::SceneObject& backDoor(engine::SceneObject& canvas, Assets& art, const std::string& sceneName);
// The notice shown while no network is reachable (starts hidden; CheckInternet drives it).
engine::SceneObject& noInternetNotice(engine::SceneObject& parent, engine::Vec2 anchor, engine::Vec2 position);

}  // namespace content::look
