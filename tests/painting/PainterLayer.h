#pragma once
// A headless engine holding one painter layer: a camera, the layer object with its sprite, a press area
// over the whole screen (so every release reaches the layer) and its newColoring1. Plus the textures the
// painter tests use.
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "painting/newColoring1.h"
#include "shell/AppController.h"

namespace paintertest {

struct LayerSetup {
    int screenWidth = 1920, screenHeight = 1080;
    engine::TexturePtr sprite;  // what the layer shows before its first frame
    engine::TexturePtr reveal;
    engine::TexturePtr brush;
    int32_t action = newColoring1::PAINT;
    int32_t stepSize = 1;
    engine::Color color = {1, 0, 0, 1};
    engine::Vec3 position;  // world units
    engine::Vec2 scale{1, 1};
    bool camera = true;
};

enum class Pointer { Hover, Press, Drag, Release };

class PainterLayer {
public:
    explicit PainterLayer(const LayerSetup& setup) {
        engine.onScreenResize.push_back(AppController::setScreenSize);
        engine.setScreenSize(setup.screenWidth, setup.screenHeight);
        engine.scenes().add("Paint", [this, setup](engine::Scene& scene) {
            if (setup.camera) {
                engine::SceneObject& cam = scene.createRoot("Main Camera");
                cam.setLocalPosition({0, 0, -10});
                cam.addComponent<engine::Camera>();
            }
            engine::SceneObject& obj = scene.createRoot("Layer");
            obj.setLocalPosition(setup.position);
            obj.setLocalScale({setup.scale.x, setup.scale.y, 1});
            obj.addComponent<engine::SpriteRenderer>().sprite = engine::Sprite::create(setup.sprite);
            obj.addComponent<engine::BoxCollider>().size = {100000, 100000};
            auto& p = obj.addComponent<newColoring1>();
            p.brushTexture = setup.brush;
            p.originalSpriteTexture = setup.reveal;
            p.action = newColoring1::ACTION(setup.action);
            p.stepSize = setup.stepSize;
            p.color = setup.color;
            layer = &obj;
            painter = &p;
        });
        engine.scenes().add("Empty", [](engine::Scene&) {});
        engine.startScene("Paint");
    }

    // One frame with the pointer at `at` (screen pixels).
    void frame(engine::Vec2 at, Pointer kind = Pointer::Hover) {
        using K = engine::PointerEventKind;
        const K k = kind == Pointer::Press ? K::Down : kind == Pointer::Release ? K::Up : K::Move;
        engine.input().feed(k, 0, at);
        painter->followTouch(at);   // as the dragged tool hands it on
        engine.step(1.0f / 60.0f);
    }

    // Where the layer's centre is on the screen, as the painter sees it on its first frame.
    engine::Vec2 screenCentre() const { return engine.mainCamera()->worldToScreen(layer->localPosition()).xy(); }
    engine::Texture& working() const { return *painter->maskedSpriteTexture; }

    engine::Engine engine;
    engine::SceneObject* layer = nullptr;
    newColoring1* painter = nullptr;
};

// Textures.
inline engine::TexturePtr solid(int w, int h, engine::Rgba8 p, const std::string& name = "solid") {
    auto t = std::make_shared<engine::Texture>(w, h, name);
    for (int i = 0; i < w * h; ++i) t->data()[i] = p;
    t->apply();
    return t;
}

// Random colours; alpha is mostly fully opaque or fully clear, since those are the values stamps test.
inline engine::TexturePtr noise(int w, int h, std::mt19937& rng, const std::string& name = "noise") {
    auto t = std::make_shared<engine::Texture>(w, h, name);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 3);
    for (int i = 0; i < w * h; ++i) {
        const int a = pick(rng);
        t->data()[i] = {uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng)),
                        uint8_t(a == 0   ? 0
                                : a == 1 ? byte(rng)
                                         : 255)};
    }
    t->apply();
    return t;
}

// A round brush: opaque inside the circle, soft (not quite opaque) on its rim, clear outside.
inline engine::TexturePtr disc(int w, int h) {
    auto t = std::make_shared<engine::Texture>(w, h, "disc");
    const float rx = w * 0.5f, ry = h * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f - rx) / rx, dy = (y + 0.5f - ry) / ry, d = dx * dx + dy * dy;
            t->row(y)[x] = {255, 255, 255, uint8_t(d < 0.8f ? 255 : d < 1.0f ? 254 : 0)};
        }
    t->apply();
    return t;
}

// Brush alpha drawn from {0, 254, 255}: runs that change, that almost change, and that do not.
inline engine::TexturePtr speckled(int w, int h, std::mt19937& rng) {
    auto t = std::make_shared<engine::Texture>(w, h, "speckled");
    std::uniform_int_distribution<int> pick(0, 2);
    for (int i = 0; i < w * h; ++i) t->data()[i] = {255, 255, 255, uint8_t(pick(rng) == 0 ? 0 : pick(rng) ? 255 : 254)};
    t->apply();
    return t;
}

}  // namespace paintertest
