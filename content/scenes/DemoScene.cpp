// A small scene that exercises the engine before the game's own scenes exist: a camera, a few sprites,
// a draggable collider, a button that counts its clicks, and a scheduled blink; and the toys for trying
// contacts by hand: a star that follows a drag and says what it touches (testingrough), and bubbles that
// pop when anything touches them (test1).
#include <string>

#include "content/Assets.h"
#include "content/scenes/Scenes.h"
#include "demo/test1.h"
#include "demo/testingrough.h"
#include "engine/Game.h"
#include "settings/Keys.h"

namespace content {

namespace {

// Converts the colour once, writes it to all w * h pixels, and calls apply() only after the last
// one is in place.
engine::TexturePtr solidTexture(int w, int h, engine::Color c, const std::string& name) {
    auto t = std::make_shared<engine::Texture>(w, h, name);
    const engine::Rgba8 p = engine::toRgba8(c);
    for (int i = 0; i < w * h; ++i) t->data()[i] = p;
    t->apply();
    return t;
}

// Follows the pointer while pressed; logs the press and the release.
class DemoDraggable : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DemoDraggable)
public:
    void onPointerDown() override { log().debug("demo: picked up " + object().name()); }
    // The pointer is in screen coordinates, so it goes through the camera first. Only x and y are
    // kept: z is set to 0 so the object stays on the plane of the other sprites. No grab offset is
    // remembered, so the object's origin jumps to the pointer. Without a main camera the object
    // stays where it is.
    void onPointerDrag() override {
        engine::Vec2 p = input().pointerPosition();
        if (auto* cam = mainCamera()) {
            engine::Vec3 w = cam->screenToWorld({p.x, p.y, 0});
            object().setPosition({w.x, w.y, 0});
        }
    }
    void onPointerUp() override { log().debug("demo: dropped " + object().name()); }
};

// Blinks its object every second with a repeating scheduled call.
class DemoBlinker : public engine::Behaviour {
    // Blink is scheduled by its name as a string in start(), so the method, this list and that
    // string have to be renamed together.
    ENGINE_BEHAVIOUR(DemoBlinker, Blink)
public:
    void start() override { invokeRepeating("Blink", 1.0f, 1.0f); }
    void Blink() {
        auto* sr = object().getComponent<engine::SpriteRenderer>();
        // Toggles the renderer's flag and leaves the object itself active. With a call each
        // second, a full on and off cycle takes two seconds. If there is no renderer, nothing
        // toggles and the log says "off".
        if (sr) sr->visible = !sr->visible;
        log().debug(std::string("demo: blink ") + (sr && sr->visible ? "on" : "off"));
    }
};

// Counts clicks of its button in the preferences store.
class DemoCounter : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DemoCounter)
public:
    // Filled in by buildDemoScene after this component has been added. While it is empty, show()
    // does nothing and clicks are still counted.
    engine::Ref<engine::TextLabel> label;
    void start() override { show(); }
    // The count lives only in the preferences, with no copy in a member, so the log and the label
    // read the same stored number. With 4 stored, a click writes 5 and the label becomes "Taps:
    // <b>5</b>". start() shows the stored count before the first click.
    void Click() {
        prefs().setInt(keys::kDemoClicks, prefs().getInt(keys::kDemoClicks) + 1);
        log().debug("demo: clicked " + std::to_string(prefs().getInt(keys::kDemoClicks)));
        show();
    }

private:
    void show() {
        if (auto* l = label.getOrNull()) l->text = "Taps: <b>" + std::to_string(prefs().getInt(keys::kDemoClicks)) + "</b>";
    }
};

}  // namespace

// Sets up the world objects first and the canvas last. Sorting orders layer the sprites: ground 0,
// lamp and bubbles 1, ball 2, star 3, so the star passes in front of whatever it is dragged
// across.
void buildDemoScene(engine::Scene& scene) {
    using namespace engine;
    SceneObject& cam = scene.createRoot("Main Camera");
    cam.setLocalPosition({0, 0, -10});
    cam.addComponent<Camera>();

    SceneObject& ground = scene.createRoot("Ground");
    ground.setLocalPosition({0, -4.4f, 0});
    auto& gsr = ground.addComponent<SpriteRenderer>();
    gsr.sprite = Sprite::create(solidTexture(1920, 200, Color::rgba8(90, 200, 90), "ground"));
    gsr.sortingOrder = 0;

    SceneObject& ball = scene.createRoot("Ball");
    ball.setLocalPosition({-3, 0, 0});
    auto& bsr = ball.addComponent<SpriteRenderer>();
    bsr.sprite = Sprite::create(solidTexture(150, 150, Color::rgba8(255, 120, 40), "ball"));
    bsr.sortingOrder = 2;
    ball.addComponent<CircleCollider>().radius = 0.75f;
    ball.addComponent<DemoDraggable>();

    SceneObject& lamp = scene.createRoot("Lamp");
    lamp.setLocalPosition({4, 2, 0});
    auto& lsr = lamp.addComponent<SpriteRenderer>();
    lsr.sprite = Sprite::create(solidTexture(100, 100, Color::rgba8(255, 230, 60), "lamp"));
    lsr.sortingOrder = 1;
    lamp.addComponent<DemoBlinker>();

    // Only the star and the bubbles load sprites from the art directory; ground, ball and lamp use
    // textures generated above.
    Assets art(Assets::defaultDir(), scene.engine().log());
    SceneObject& rough = scene.createRoot("Rough");
    rough.setTag("Star");
    rough.setLocalPosition({-6, -2.2f, 0});
    rough.setLocalScale({1.6f, 1.6f, 1});
    auto& roughLook = rough.addComponent<SpriteRenderer>();
    roughLook.sprite = art.sprite("particles/star");
    roughLook.color = Color::rgba8(255, 217, 59);
    roughLook.sortingOrder = 3;
    auto& roughBody = rough.addComponent<CircleCollider>();
    roughBody.radius = 0.4f;
    roughBody.isTrigger = true;
    rough.addComponent<testingrough>();
    for (int i = 0; i < 3; ++i) {
        SceneObject& bubble = scene.createRoot("Bubble" + std::to_string(i));
        // Puts the bubbles in a row at x -1.5, 1 and 3.5, well above the star's starting point, so
        // none of them begins in contact with it.
        bubble.setLocalPosition({-1.5f + 2.5f * float(i), 3, 0});
        bubble.setLocalScale({2, 2, 1});
        auto& look = bubble.addComponent<SpriteRenderer>();
        look.sprite = art.sprite("particles/bubble");
        look.sortingOrder = 1;
        auto& body = bubble.addComponent<CircleCollider>();
        body.radius = 0.35f;
        body.isTrigger = true;
        bubble.addComponent<test1>();
    }

    SceneObject& canvas = scene.createRoot("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& button = canvas.createChild("CountButton");
    button.addComponent<UiRect>().at({0.5f, 0}, {0, 140}, {420, 160});
    button.addComponent<Image>().color = Color::rgba8(60, 140, 255);
    // Added before onClick() below, which needs a ref to the counter to bind Click to.
    auto& counter = button.addComponent<DemoCounter>();
    button.addComponent<Button>();
    onClick(button, refOf(counter), &DemoCounter::Click);
    SceneObject& text = button.createChild("Label");
    text.addComponent<UiRect>().stretch();
    auto& label = text.addComponent<TextLabel>();
    label.color = Color::white();
    label.fontSize = 64;
    // The label is created after the counter, so the link is made here at the end. It has to be
    // set before the counter's start() runs, or the stored count would not appear until the first
    // click.
    counter.label = refOf(label);
}

}  // namespace content
