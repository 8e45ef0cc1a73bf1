/*
 * Builds the shell's shared look: cartoon boxes drawn pixel by pixel, and scene objects put
 * together from them and from art pictures. A box colour comes from the signed distance to its
 * edge, which decides fill, outline and transparency. The UI builders stack up: a placed element
 * gains an image, then a button, then a click binding or a scene door. They keep no state between
 * calls; the objects belong to the scene or parent passed in, and callers get references to adjust
 * further.
 */
#include "content/scenes/ShellLook.h"

#include <algorithm>
#include <cmath>

#include "content/Assets.h"
#include "content/sound/SoundIds.h"
#include "engine/Game.h"
#include "shell/SceneDoor.h"

namespace content::look {

namespace {

// Moves towards white by t: 0 leaves the colour as it is, 1 gives white.
engine::Color lighter(engine::Color c, float t) { return engine::Color::lerp(c, engine::Color::white(), t); }

// Signed distance from pixel centre (x, y) to a rounded box filling w x h (negative inside).
float boxDistance(float x, float y, float w, float h, float r) {
    // The box is symmetric, so one quadrant is enough: qx and qy measure how far the point lies
    // beyond the inner box left after taking r off each side.
    const float qx = std::fabs(x - w * 0.5f) - (w * 0.5f - r);
    const float qy = std::fabs(y - h * 0.5f) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The root handles the round corners, the min term the interior, where both q are negative.
    // For a 100 x 40 box with r 10, the centre gives qx -40 and qy -10, so the result is -10 - 10
    // = -20: twenty pixels from the nearest edge.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Fill (shaded from a light top to the plain colour at the bottom), outline, anti-aliased edge.
engine::Color shade(float d, float y, float h, engine::Color fill, float outline, engine::Color outlineColor) {
    // Coverage fades over one pixel across the edge: 1 at d = -0.5, one half at d = 0, and 0 from
    // d = 0.5 outwards.
    const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
    if (cover <= 0) return engine::Color::clear();
    // The lighter colour is reached as y grows to h, so the light top relies on row 0 being the
    // bottom of the texture.
    engine::Color inside = engine::Color::lerp(fill, lighter(fill, 0.28f), std::clamp(y / h, 0.0f, 1.0f));
    // The outline lies inside the box and so doesn't enlarge it. With a width of 6 the blend runs
    // from pure fill at d = -6.5 to pure outline at d = -5.5.
    const float toOutline = std::clamp(d + outline + 0.5f, 0.0f, 1.0f);
    // Without this test a width of 0 would still tint the rim, as the blend is above 0 from d =
    // -0.5.
    engine::Color c = outline > 0 ? engine::Color::lerp(inside, outlineColor, toOutline) : inside;
    // Only alpha is scaled; the colour channels keep their full value at the edge.
    c.a *= cover;
    return c;
}

}  // namespace

engine::SpritePtr roundedBox(int width, int height, float radius, engine::Color fill, float outline,
                             engine::Color outlineColor) {
    auto t = std::make_shared<engine::Texture>(width, height, "shell box");
    const float w = float(width), h = float(height);
    // A larger radius would turn the inner box inside out. A 200 x 100 box asked for radius 80
    // gets 50, a pill.
    const float r = std::min({radius, w * 0.5f, h * 0.5f});
    for (int y = 0; y < height; ++y) {
        engine::Rgba8* row = t->row(y);
        for (int x = 0; x < width; ++x) {
            // Distances are taken at pixel centres, which keeps opposite edges symmetric.
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            row[x] = engine::toRgba8(shade(boxDistance(px, py, w, h, r), py, h, fill, outline, outlineColor));
        }
    }
    t->apply();
    return engine::Sprite::create(t);
}

engine::SceneObject& panorama(engine::Scene& scene, const std::string& name, engine::SpritePtr picture,
                              engine::Vec3 at, float scale, int order) {
    engine::SceneObject& middle = scene.createRoot(name);
    middle.setPosition(at);
    middle.setLocalScale({scale, scale, 1});
    const auto draw = [&](engine::SceneObject& o) -> engine::SpriteRenderer& {
        auto& sr = o.addComponent<engine::SpriteRenderer>();
        sr.sprite = picture;
        sr.sortingOrder = order;
        return sr;
    };
    draw(middle);
    for (int side : {-1, 1}) {
        engine::SceneObject& copy = middle.createChild(side < 0 ? "Left" : "Right");
        // The offset is in the middle picture's local space, so its scale applies here too: a
        // picture 19.2 units wide at scale 1.25 puts the copies 24 units away, edge to edge.
        copy.setLocalPosition({float(side) * picture->worldSize().x, 0, 0});
        // Flipping makes the same picture column meet on both sides of each seam.
        draw(copy).flipX = true;
    }
    return middle;
}

float beyondSixteenByNine(const engine::Context& engine) {
    // A 2400 x 1080 screen gives 1.25; a 1024 x 768 one gives 0.75, which the max below raises to
    // 1.
    const float wider = float(engine.screenWidth()) * 1080.0f / (float(engine.screenHeight()) * 1920.0f);
    return std::max(1.0f, wider);
}

engine::SceneObject& camera(engine::Scene& scene, engine::Color background) {
    engine::SceneObject& cam = scene.createRoot("Main Camera");
    cam.setLocalPosition({0, 0, -10});
    cam.addComponent<engine::Camera>().background = background;
    return cam;
}

engine::SceneObject& canvas(engine::Scene& scene, const std::string& name) {
    engine::SceneObject& c = scene.createRoot(name);
    c.addComponent<engine::Canvas>();
    return c;
}

engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& o = parent.createChild(name);
    o.addComponent<engine::UiRect>().at(anchor, position, size);
    return o;
}

engine::SceneObject& picture(engine::SceneObject& parent, const std::string& name, engine::SpritePtr sprite,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& o = element(parent, name, anchor, position, size);
    auto& image = o.addComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    return o;
}

engine::SceneObject& pictureButton(engine::SceneObject& parent, const std::string& name, engine::SpritePtr sprite,
                                   engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                   std::function<void()> onClick) {
    engine::SceneObject& o = picture(parent, name, std::move(sprite), anchor, position, size);
    auto& b = o.addComponent<engine::Button>();
    // With an empty handler the button still exists, so a caller can bind its click later, as
    // backDoor does through doorTo.
    if (onClick) b.click(std::move(onClick));
    return o;
}

engine::SceneObject& dimmer(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& o = parent.createChild(name);
    o.addComponent<engine::UiRect>().stretch();
    o.addComponent<engine::Image>().color = kDim;
    return o;
}

engine::SceneObject& card(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, engine::Color fill) {
    engine::SceneObject& o = element(parent, name, anchor, position, size);
    // The box is drawn at the card's own size, with fractions of a pixel cut off.
    o.addComponent<engine::Image>().sprite = roundedBox(int(size.x), int(size.y), 48, fill, 8);
    return o;
}

engine::TextLabel& label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                         float fontSize, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                         engine::Color color) {
    engine::SceneObject& o = element(parent, name, anchor, position, size);
    auto& l = o.addComponent<engine::TextLabel>();
    l.text = text;
    l.fontSize = fontSize;
    l.color = color;
    return l;
}

engine::SceneObject& button(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color fill,
                            std::function<void()> onClick, float fontSize) {
    engine::SceneObject& o = element(parent, name, anchor, position, size);
    // Up to 120 high the radius is half the height, giving pill ends; taller buttons stay at 60.
    o.addComponent<engine::Image>().sprite = roundedBox(int(size.x), int(size.y), std::min(size.y * 0.5f, 60.0f), fill, 7);
    auto& b = o.addComponent<engine::Button>();
    if (onClick) b.click(std::move(onClick));
    engine::SceneObject& text = o.createChild("Label");
    // The caption fills the button less an inset of 12, so it follows the button's size.
    text.addComponent<engine::UiRect>().stretch(12);
    auto& l = text.addComponent<engine::TextLabel>();
    l.text = caption;
    l.fontSize = fontSize;
    l.bold = true;
    l.color = engine::Color::white();
    l.outlineWidth = 4;
    l.outlineColor = kInk;
    return o;
}

engine::SoundSource& clickSound(engine::SceneObject& button) {
    auto& s = button.addComponent<engine::SoundSource>();
    s.clip = sound::kClick;
    return s;
}

SceneDoor& doorTo(engine::SceneObject& button, const std::string& sceneName) {
    // Adds the sound itself, so a caller shouldn't also call clickSound, and should make a button
    // a door only once.
    clickSound(button);
    auto& door = button.addComponent<SceneDoor>();
    door.sceneName = sceneName;
    // Accepts plain pictures as well as ready buttons, without giving the latter a second Button.
    if (!button.getComponent<engine::Button>()) button.addComponent<engine::Button>();
    engine::onClick(button, engine::refOf(door), &SceneDoor::Open);
    return door;
}

engine::SceneObject& backDoor(engine::SceneObject& canvas, Assets& art, const std::string& sceneName) {
    engine::SceneObject& back =
        pictureButton(canvas, "Back", art.sprite("ui/btn_back"), {0, 1}, {130, -120}, {170, 170}, nullptr);
    doorTo(back, sceneName);
    return back;
}

engine::SceneObject& noInternetNotice(engine::SceneObject& parent, engine::Vec2 anchor, engine::Vec2 position) {
    auto& notice = card(parent, "NoInternet", anchor, position, {1100, 110}, kYellow);
    const engine::Catalogue& tr = parent.scene()->engine().catalogue();
    label(notice, "Text", tr("No internet right now, but you can still play!"), 46, {0.5f, 0.5f}, {0, 0}, {1050, 90});
    // Hidden only once it is fully built; whoever holds the returned object switches it on.
    notice.setActive(false);
    return notice;
}

}  // namespace content::look
