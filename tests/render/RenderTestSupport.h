#pragma once
// A fresh engine running one scene, drawn by the offscreen renderer, and pixel checks in world and
// screen coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "platform/headless/OffscreenRenderer.h"

namespace rendertest {

using engine::Rgba8;

inline ::testing::AssertionResult colourNear(Rgba8 actual, Rgba8 expected, int tolerance = 3) {
    const int d =
        std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ") is not near (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
}

// A PNG file's pixels, rows top-down; empty when it cannot be read.
struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    Rgba8 screenPixel(int x, int y) const {  // origin bottom-left
        const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};
Png readPng(const std::string& path);

inline bool fontsInstalled() {
    return std::filesystem::exists(engine::render::FontFiles::system().regular);
}

class RenderedScene {
public:
    explicit RenderedScene(std::function<void(engine::Scene&)> build, int width = 1920, int height = 1080) {
        engine.setScreenSize(width, height);
        engine.scenes().add("Under test", std::move(build));
        engine.startScene("Under test");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60.0f);
    }
    // Steps one frame and draws it.
    void render() {
        frames(1);
        offscreen.render();
    }
    Rgba8 atWorld(float x, float y) const {
        const engine::Vec3 s = engine.mainCamera()->worldToScreen({x, y, 0});
        return offscreen.screenPixel(int(std::floor(s.x)), int(std::floor(s.y)));
    }
    // The world position of the named object plus an offset.
    Rgba8 atObject(const std::string& path, float dx = 0, float dy = 0) const {
        engine::SceneObject* o = engine.find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        const engine::Vec3 p = o->position();
        return atWorld(p.x + dx, p.y + dy);
    }
    Rgba8 atScreen(float x, float y) const { return offscreen.screenPixel(int(std::floor(x)), int(std::floor(y))); }

    engine::Engine engine;
    headless::OffscreenRenderer offscreen{engine};
};

}  // namespace rendertest
