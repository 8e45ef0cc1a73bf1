// A scene that shows everything the renderers draw and the front end plays: sprites in sorting order
// (with ties), tint and alpha, rotation, scale and mirroring, paint kept inside a car body by a mask
// (painted every frame, and by dragging over the car), line strips, particles, UI images and rich text
// with an outline, a locked button, and sounds (a click and a music loop) made here in code.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/Game.h"

namespace content {

namespace {

using engine::Color;
using engine::Rgba8;
using engine::TexturePtr;
using engine::Vec2;

constexpr float kPi = 3.14159265f;

TexturePtr solid(int w, int h, Color c, const std::string& name) {
    auto t = std::make_shared<engine::Texture>(w, h, name);
    std::fill(t->data(), t->data() + size_t(w) * size_t(h), engine::toRgba8(c));
    t->apply();
    return t;
}

// Coverage of a rounded rectangle (pixel centres), for the car body.
bool inRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    const float dx = x - cx, dy = y - cy;
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r;
}

// The car's silhouette, 400 x 200: a long rounded body and a cabin on top.
bool inCarBody(float x, float y) {
    return inRoundedRect(x, y, 0, 30, 400, 125, 45) || inRoundedRect(x, y, 95, 100, 305, 195, 40);
}

TexturePtr carShape(Color inside, Color outline, const std::string& name) {
    auto t = std::make_shared<engine::Texture>(400, 200, name);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            if (!inCarBody(px, py)) continue;
            // A rim of outline colour: pixels near the edge of the silhouette.
            bool rim = false;
            for (int k = 0; k < 8 && !rim; ++k) {
                const float a = float(k) * kPi / 4;
                rim = !inCarBody(px + 8 * std::cos(a), py + 8 * std::sin(a));
            }
            t->row(y)[x] = engine::toRgba8(rim ? outline : inside);
        }
    t->apply();
    return t;
}

// Diagonal stripes over the whole texture: the car's first coat, before the painter's strokes.
TexturePtr stripes(int w, int h, Color a, Color b, const std::string& name) {
    auto t = std::make_shared<engine::Texture>(w, h, name);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->row(y)[x] = engine::toRgba8(((x + y) / 40) % 2 ? a : b);
    t->apply();
    return t;
}

TexturePtr disc(int size, Color c, const std::string& name) {
    auto t = std::make_shared<engine::Texture>(size, size, name);
    const float r = float(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
            const float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            Color p = c;
            p.a *= cover;
            t->row(y)[x] = engine::toRgba8(p);
        }
    t->apply();
    return t;
}

TexturePtr star(int size, Color c, const std::string& name) {
    auto t = std::make_shared<engine::Texture>(size, size, name);
    const float r = float(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
            const float a = std::atan2(dy, dx), d = std::sqrt(dx * dx + dy * dy) / r;
            const float edge = 0.55f + 0.4f * std::cos(5 * a + kPi / 2);
            if (d <= edge) t->row(y)[x] = engine::toRgba8(c);
        }
    t->apply();
    return t;
}

// Left half red, right half blue: shows mirroring at a glance.
TexturePtr twoTone(int w, int h, const std::string& name) {
    auto t = std::make_shared<engine::Texture>(w, h, name);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->row(y)[x] = x < w / 2 ? Rgba8{230, 50, 50, 255} : Rgba8{40, 90, 230, 255};
    t->apply();
    return t;
}

engine::SceneObject& spriteObject(engine::Scene& scene, const std::string& name, TexturePtr tex, Vec2 at, int order,
                                  engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = parent ? parent->createChild(name) : scene.createRoot(name);
    o.setLocalPosition({at.x, at.y, 0});
    auto& sr = o.addComponent<engine::SpriteRenderer>();
    sr.sprite = engine::Sprite::create(std::move(tex));
    sr.sortingOrder = order;
    return o;
}

// Turns its object at a steady rate.
class RenderDemoSpinner : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RenderDemoSpinner)
public:
    float degreesPerSecond = 45;
    void update() override {
        object().setLocalRotation(object().localRotation() + degreesPerSecond * time().deltaTime);
    }
};

// Paints round strokes into its sprite's texture: one stamp a frame along a looping path, and under
// the pointer while it is held over the car. Each stamp only marks its own small rectangle changed.
class RenderDemoPainter : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RenderDemoPainter)
public:
    int radius = 14;
    void update() override {
        auto* sr = object().getComponent<engine::SpriteRenderer>();
        if (!sr || !sr->sprite) return;
        engine::Texture& tex = *sr->sprite->texture;
        const float t = float(time().time);
        stamp(tex, 200 + 170 * std::sin(t * 1.3f), 90 + 60 * std::sin(t * 2.1f), hue(t * 0.25f));
        if (input().pointerHeld())
            if (auto* cam = mainCamera()) {
                const engine::Vec2 p = input().pointerPosition();
                const engine::Vec3 local = object().worldToLocal(cam->screenToWorld({p.x, p.y, 0}));
                const Vec2 px{local.x * sr->sprite->pixelsPerUnit + 200, local.y * sr->sprite->pixelsPerUnit + 100};
                if (px.x >= 0 && px.y >= 0 && px.x < 400 && px.y < 200)
                    stamp(tex, px.x, px.y, Color::rgba8(40, 200, 120));
            }
    }

private:
    static Color hue(float h) {
        const float r = 0.5f + 0.5f * std::cos(2 * kPi * h), g = 0.5f + 0.5f * std::cos(2 * kPi * (h - 1.0f / 3));
        const float b = 0.5f + 0.5f * std::cos(2 * kPi * (h - 2.0f / 3));
        return {r, g, b, 1};
    }
    void stamp(engine::Texture& tex, float cx, float cy, Color c) {
        const Rgba8 p = engine::toRgba8(c);
        const int x0 = std::max(0, int(cx) - radius), x1 = std::min(tex.width(), int(cx) + radius + 1);
        const int y0 = std::max(0, int(cy) - radius), y1 = std::min(tex.height(), int(cy) + radius + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float dx = float(x) - cx, dy = float(y) - cy;
                if (dx * dx + dy * dy <= float(radius * radius)) tex.row(y)[x] = p;
            }
        if (x1 > x0 && y1 > y0) tex.markChanged({x0, y0, x1 - x0, y1 - y0});
    }
};

// Synthesised sounds: a short click and a cheerful two-second loop that repeats without a seam.
std::shared_ptr<engine::AudioClip> makeClick() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->id = "render demo click";
    const int n = 44100 / 12;
    clip->samples.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / 44100.0f, env = std::exp(-t * 40);
        clip->samples[size_t(i)] = int16_t(12000 * env * std::sin(2 * kPi * 1200 * t));
    }
    return clip;
}

std::shared_ptr<engine::AudioClip> makeMusic() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->id = "render demo music";
    clip->music = true;
    static const float notes[8] = {523.25f, 659.25f, 783.99f, 1046.5f, 783.99f, 659.25f, 587.33f, 698.46f};
    const int perNote = 44100 / 4;
    clip->samples.resize(size_t(perNote) * 8);
    for (int k = 0; k < 8; ++k)
        for (int i = 0; i < perNote; ++i) {
            const float t = float(i) / 44100.0f;
            // Each note fades in and out, so the loop point falls on silence.
            const float env = std::sin(kPi * float(i) / float(perNote));
            clip->samples[size_t(k * perNote + i)] = int16_t(7000 * env * std::sin(2 * kPi * notes[k] * t));
        }
    return clip;
}

// The buttons (a click sound, the music on and off), and what the front end reports: the Back key and
// the app leaving or returning to the foreground.
class RenderDemoControls : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RenderDemoControls)
public:
    engine::Ref<engine::TextLabel> musicLabel;
    void awake() override {
        if (!audio().hasClip("render demo click")) audio().addClip(makeClick());
        if (!audio().hasClip("render demo music")) audio().addClip(makeMusic());
        appStateListener_ = engine().appState().subscribe(
            [this](engine::AppState s) { log().debug(std::string("render demo: app ") + engine::appStateName(s)); });
    }
    void start() override { showMusic(); }
    void update() override {
        if (input().backPressed()) log().debug("render demo: back");
    }
    void click() {
        audio().play("render demo click", false, 1.0f);
        log().debug("render demo: click");
    }
    void toggleMusic() {
        if (musicVoice_ >= 0 && audio().isPlaying(musicVoice_)) {
            audio().stop(musicVoice_);
            musicVoice_ = -1;
        } else {
            musicVoice_ = audio().play("render demo music", true, 0.6f);
        }
        log().debug(std::string("render demo: music ") + (musicVoice_ >= 0 ? "on" : "off"));
        showMusic();
    }
    void onDestroy() override {
        engine().appState().unsubscribe(appStateListener_);
        if (musicVoice_ >= 0) audio().stop(musicVoice_);
    }

private:
    void showMusic() {
        if (auto* l = musicLabel.getOrNull()) l->text = musicVoice_ >= 0 ? "Music: <b>on</b>" : "Music: <b>off</b>";
    }
    int musicVoice_ = -1;
    int appStateListener_ = 0;
};

engine::SceneObject& uiBox(engine::SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size) {
    engine::SceneObject& o = parent.createChild(name);
    o.addComponent<engine::UiRect>().at(anchor, at, size);
    return o;
}

engine::TextLabel& label(engine::SceneObject& parent, const std::string& text, float size, Color color) {
    engine::SceneObject& o = parent.createChild("Label");
    o.addComponent<engine::UiRect>().stretch();
    auto& l = o.addComponent<engine::TextLabel>();
    l.text = text;
    l.fontSize = size;
    l.color = color;
    return l;
}

}  // namespace

void buildRenderDemoScene(engine::Scene& scene) {
    using namespace engine;
    SceneObject& cam = scene.createRoot("Main Camera");
    cam.setLocalPosition({0, 0, -10});
    cam.addComponent<Camera>().background = Color::rgba8(150, 215, 250);

    // Stretched rather than wide: it reaches past the sides of wide screens.
    spriteObject(scene, "Ground", solid(1920, 180, Color::rgba8(120, 205, 110), "ground"), {0, -4.5f}, -10)
        .setLocalScale({1.7f, 1, 1});

    // Sorting: created red, green, blue; drawn red (1), blue (2), green (3) from the bottom up.
    SceneObject& stack = scene.createRoot("Stack");
    stack.setLocalPosition({-7, 1.5f, 0});
    spriteObject(scene, "Red", solid(120, 120, Color::rgba8(230, 60, 60), "red"), {-0.4f, 0.4f}, 1, &stack);
    spriteObject(scene, "Green", solid(120, 120, Color::rgba8(60, 190, 80), "green"), {0.4f, -0.4f}, 3, &stack);
    spriteObject(scene, "Blue", solid(120, 120, Color::rgba8(60, 110, 230), "blue"), {0, 0}, 2, &stack);
    // Equal orders: the one made later is on top.
    SceneObject& tie = scene.createRoot("Tie");
    tie.setLocalPosition({-7, -1.2f, 0});
    spriteObject(scene, "First", solid(120, 120, Color::rgba8(250, 200, 40), "first"), {-0.3f, 0}, 5, &tie);
    spriteObject(scene, "Second", solid(120, 120, Color::rgba8(160, 80, 200), "second"), {0.3f, 0}, 5, &tie);

    // Tint and alpha on a white sprite.
    auto white = solid(120, 120, Color::white(), "white");
    SceneObject& tinted = spriteObject(scene, "Tinted", white, {-3.6f, 1.5f}, 1);
    tinted.getComponent<SpriteRenderer>()->color = Color::rgba8(255, 60, 200);
    SceneObject& ghost = spriteObject(scene, "Ghost", white, {-3.6f, -1.2f}, 1);
    ghost.getComponent<SpriteRenderer>()->color = Color{1, 1, 1, 0.5f};

    // The car: its body, then paint that stays inside the body, then the wheels.
    SceneObject& car = scene.createRoot("Car");
    car.setLocalPosition({1.2f, 0.9f, 0});
    spriteObject(scene, "Body", carShape(Color::rgba8(245, 245, 250), Color::rgba8(50, 50, 70), "car body"), {0, 0}, 10,
                 &car);
    SceneObject& paint = spriteObject(
        scene, "Paint", stripes(400, 200, Color::rgba8(255, 210, 60), Color::rgba8(255, 140, 40), "car paint"), {0, 0},
        11, &car);
    // The mask is the body without its outline, so the outline stays visible around the paint.
    paint.getComponent<SpriteRenderer>()->mask = Sprite::create(carShape(Color::white(), Color::clear(), "car mask"));
    paint.addComponent<RenderDemoPainter>();
    paint.addComponent<BoxCollider>().size = {4, 2};
    auto wheel = disc(90, Color::rgba8(40, 40, 50), "wheel");
    spriteObject(scene, "WheelBack", wheel, {-1.15f, -0.75f}, 12, &car);
    spriteObject(scene, "WheelFront", wheel, {1.15f, -0.75f}, 12, &car);

    // Rotation and scale, turning; a tilted, stretched bar; a mirrored two-tone sprite.
    SceneObject& spinner =
        spriteObject(scene, "Spinner", solid(200, 40, Color::rgba8(255, 120, 30), "bar"), {5.6f, 2.1f}, 1);
    spinner.addComponent<RenderDemoSpinner>();
    SceneObject& tilted =
        spriteObject(scene, "Tilted", solid(200, 40, Color::rgba8(120, 60, 200), "tilted bar"), {5.6f, 0.2f}, 1);
    tilted.setLocalRotation(30);
    tilted.setLocalScale({1.5f, 1, 1});
    SceneObject& mirrored = spriteObject(scene, "Mirrored", twoTone(200, 100, "two tone"), {7.6f, -1.3f}, 1);
    mirrored.getComponent<SpriteRenderer>()->flipX = true;

    // A wave that widens and turns from red to blue.
    SceneObject& wave = scene.createRoot("Wave");
    auto& line = wave.addComponent<LineRenderer>();
    line.startWidth = 0.08f;
    line.endWidth = 0.45f;
    line.startColor = Color::rgba8(240, 50, 50);
    line.endColor = Color::rgba8(50, 80, 240);
    line.sortingOrder = 2;
    line.setPositionCount(40);
    for (int i = 0; i < 40; ++i) {
        const float x = -8.5f + 17.0f * float(i) / 39.0f;
        line.setPosition(i, {x, -2.8f + 0.45f * std::sin(x * 1.4f), 0});
    }

    // Soap bubbles rising from the car, and sparkles.
    SceneObject& bubbles = scene.createRoot("Bubbles");
    bubbles.setLocalPosition({1.2f, 2.3f, 0});
    auto& pb = bubbles.addComponent<ParticleEffect>();
    pb.startColor = Color{0.85f, 0.95f, 1, 0.8f};
    pb.emissionRate = 12;
    pb.lifetime = 2.5f;
    pb.startSpeed = 0.8f;
    pb.gravity = {0, 0.2f};
    pb.spread = 50;
    pb.startSize = 0.25f;
    pb.endSize = 0.6f;
    pb.emitArea = {3, 0.2f};
    SceneObject& sparkles = scene.createRoot("Sparkles");
    sparkles.setLocalPosition({-3.6f, 0.2f, 0});
    auto& ps = sparkles.addComponent<ParticleEffect>();
    ps.sprite = Sprite::create(star(48, Color::rgba8(255, 230, 80), "star"));
    ps.emissionRate = 6;
    ps.lifetime = 1.5f;
    ps.startSpeed = 1.2f;
    ps.spread = 180;
    ps.gravity = {0, -0.5f};
    ps.startSize = 0.35f;
    ps.endSize = 0.1f;

    // The UI: a title with rich text and an outline, a wrapped note, a picture kept in shape, buttons.
    SceneObject& canvasObj = scene.createRoot("Canvas");
    canvasObj.addComponent<Canvas>();
    SceneObject& banner = uiBox(canvasObj, "Banner", {0.5f, 1}, {0, -70}, {1500, 110});
    banner.addComponent<Image>().color = Color::rgba8(40, 70, 140, 120);
    TextLabel& title = label(banner,
                             "<b>Render</b> demo: <color=#ff6fb5>colour</color>, <size=72>size</size> and "
                             "<b><color=#7fd0ff>bold</color></b>",
                             52, Color::white());
    title.outlineWidth = 3;
    title.outlineColor = Color::rgba8(30, 40, 90);

    SceneObject& note = uiBox(canvasObj, "Note", {0, 1}, {300, -205}, {540, 140});
    note.addComponent<Image>().color = Color::rgba8(255, 255, 255, 200);
    TextLabel& noteText = label(note, "Text wraps inside its box and stays crisp at every size of the screen.", 34,
                                Color::rgba8(50, 50, 80));
    noteText.align = TextAlign::Left;

    SceneObject& picture = uiBox(canvasObj, "Picture", {1, 1}, {-130, -250}, {200, 200});
    picture.addComponent<Image>().color = Color::rgba8(255, 255, 255, 90);
    SceneObject& pictureImage = picture.createChild("Image");
    pictureImage.addComponent<UiRect>().stretch();
    auto& img = pictureImage.addComponent<Image>();
    img.sprite = Sprite::create(twoTone(200, 100, "picture"));
    img.preserveAspect = true;

    SceneObject& controls = scene.createRoot("Controls");
    auto& sfx = controls.addComponent<RenderDemoControls>();
    SceneObject& clickButton = uiBox(canvasObj, "ClickButton", {0.5f, 0}, {-460, 110}, {380, 130});
    clickButton.addComponent<Image>().color = Color::rgba8(60, 140, 255);
    clickButton.addComponent<Button>();
    onClick(clickButton, refOf(sfx), &RenderDemoControls::click);
    label(clickButton, "Click!", 56, Color::white());
    SceneObject& musicButton = uiBox(canvasObj, "MusicButton", {0.5f, 0}, {0, 110}, {380, 130});
    musicButton.addComponent<Image>().color = Color::rgba8(255, 150, 40);
    musicButton.addComponent<Button>();
    onClick(musicButton, refOf(sfx), &RenderDemoControls::toggleMusic);
    sfx.musicLabel = refOf(label(musicButton, "Music", 48, Color::white()));
    SceneObject& locked = uiBox(canvasObj, "LockedButton", {0.5f, 0}, {460, 110}, {380, 130});
    locked.addComponent<Image>().color = Color::rgba8(60, 190, 90);
    locked.addComponent<Button>().interactable = false;
    label(locked, "Locked", 48, Color::white());
}

}  // namespace content
