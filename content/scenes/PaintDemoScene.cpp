// "PaintDemo": the texture brush painter to try by hand before the wash bay exists. Four car-sized
// layers, one per painter mode: the soap revealing foam over the dirt, the shower washing foam off, paint
// kept on the body by its mask, and a sticker that shows only where it has been stamped. Holding the
// pointer raises the painting flag, as dragging a tool does in the wash bay, and a press picks the layer
// that paints, as the wash bay's tools enable their layer's painter.
#include <string>
#include <vector>

#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "engine/Game.h"
#include "painting/newColoring1.h"
#include "shell/AppController.h"

namespace content {

namespace {

using engine::Vec2;

// The layers are shrunk a little so the four fit the reference screen with a gap between them.
constexpr float kLayerScale = 0.8f;
constexpr Vec2 kLayerSize{9.6f, 5.4f};  // world units: the art kit's 960 x 540 layer pictures

// Raises the painting flag while the pointer is held and hands the painters the finger; a press enables
// the painter of the layer under it and disables the others. (All painters see the one flag: without this, a stroke on one layer would
// leave the others' strokes open, and their next stroke would start from where this one ended.) It is
// made before the layers, so it runs first in each frame and the painters see this frame's flag.
class PaintDemoFlag : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PaintDemoFlag)
public:
    std::vector<engine::Ref<newColoring1>> painters;

    void update() override {
        if (input().pointerPressed()) pickLayer();
        AppController::isReadyToPaint = input().pointerHeld();
        for (auto& ref : painters)
            if (newColoring1* painter = ref.getOrNull()) painter->followTouch(input().pointerPosition());
    }
    void onDisable() override { AppController::isReadyToPaint = false; }

private:
    void pickLayer() {
        engine::Camera* camera = mainCamera();
        if (!camera) return;
        const Vec2 at = camera->screenToWorld(engine::Vec3(input().pressPosition())).xy();
        for (auto& ref : painters) {
            newColoring1* painter = ref.getOrNull();
            if (!painter) continue;
            auto* area = painter->object().getComponent<engine::Collider>();
            painter->setEnabled(area && area->containsPoint(at));
        }
    }
};

struct Mode {
    newColoring1::ACTION action;
    int car;
    const char* caption;
    Vec2 centre;  // world units
};

constexpr Mode kModes[] = {
    {newColoring1::APPEAR, 3, "APPEAR: soap on the dirt", {-4.8f, 2.5f}},
    {newColoring1::DISAPPEAR, 1, "DISAPPEAR: the shower washes", {4.8f, 2.5f}},
    {newColoring1::PAINT, 0, "PAINT: colour on the body", {-4.8f, -2.5f}},
    {newColoring1::STYLE, 4, "STYLE: a sticker appears", {4.8f, -2.5f}},
};

engine::SceneObject& picture(engine::Scene& scene, const std::string& name, Vec2 at, engine::SpritePtr sprite,
                             int order) {
    auto& o = scene.createRoot(name);
    o.setLocalPosition({at.x, at.y, 0});
    o.setLocalScale({kLayerScale, kLayerScale, 1});
    auto& sr = o.addComponent<engine::SpriteRenderer>();
    sr.sprite = std::move(sprite);
    sr.sortingOrder = order;
    return o;
}

newColoring1& paintLayer(engine::Scene& scene, const Mode& mode, Assets& art, engine::TexturePtr brush) {
    using art::CarLayer;
    const int car = mode.car;
    const std::string name = std::string("Layer ") + std::to_string(int(mode.action));

    // What the layer shows to begin with, what it reveals, and what lies under and over it.
    std::string shown = art::kBlankLayer, reveal = art::kBlankLayer;
    bool linesAbove = false;
    switch (mode.action) {
        case newColoring1::APPEAR:
            shown = art::carLayer(car, CarLayer::Dirt);
            reveal = art::carLayer(car, CarLayer::Foam);
            break;
        case newColoring1::DISAPPEAR:
            shown = reveal = art::carLayer(car, CarLayer::Foam);
            break;
        case newColoring1::PAINT:
            linesAbove = true;
            break;
        case newColoring1::STYLE:
            reveal = art::carSticker(car, 2);
            linesAbove = true;
            break;
    }
    picture(scene, name + " body", mode.centre, art.sprite(art::carLayer(car, CarLayer::Body)), 0);
    if (linesAbove) picture(scene, name + " lines", mode.centre, art.sprite(art::carLayer(car, CarLayer::Lines)), 3);

    auto& layer = picture(scene, name, mode.centre, art.sprite(shown), mode.action == newColoring1::PAINT ? 1 : 2);
    if (mode.action == newColoring1::PAINT)
        layer.getComponent<engine::SpriteRenderer>()->mask = art.sprite(art::carLayer(car, CarLayer::Mask));
    layer.addComponent<engine::BoxCollider>().size = kLayerSize;  // the release on the layer ends a stroke
    auto& painter = layer.addComponent<newColoring1>();
    painter.action = mode.action;
    painter.brushTexture = std::move(brush);
    painter.originalSpriteTexture = art.texture(reveal);
    painter.color = art::paintColour(2);
    return painter;
}

}  // namespace

void buildPaintDemoScene(engine::Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    look::camera(scene, look::kSky);
    auto& flag = scene.createRoot("Painting flag").addComponent<PaintDemoFlag>();

    const engine::TexturePtr brush = art.texture(art::kRoundBrush);
    for (const Mode& mode : kModes) flag.painters.push_back(engine::refOf(paintLayer(scene, mode, art, brush)));

    auto& canvas = look::canvas(scene);
    for (const Mode& mode : kModes) {
        // Captions above each layer (world units are 100 reference pixels from the screen's centre).
        const Vec2 at{960 + mode.centre.x * 100, 540 + (mode.centre.y + kLayerSize.y * kLayerScale * 0.5f) * 100 + 26};
        auto& caption =
            look::label(canvas, mode.caption, std::string("<b>") + mode.caption + "</b>", 40, {0, 0}, at, {820, 52});
        caption.raycastTarget = false;
    }
}

}  // namespace content
