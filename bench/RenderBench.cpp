// Frame time of a scene with 300 sprites and one 1024 x 512 paint texture that takes 300 brush stamps
// a frame: uploading the union of the frame's changed rectangles once, against uploading the whole
// texture after every stamp. The upload is a copy of the changed rows into a device-side copy, the
// work a texture update hands the driver. The second benchmark reports its ratio to the first, measured
// in the same run. Also: writing a 1920 x 1080 screenshot as a PNG file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/PngFile.h"

namespace {

using namespace engine;

// Keeps a copy of every texture and copies changed rows into it.
class CopyingUploader : public render::TextureUploader {
public:
    void createTexture(int slot, const Texture& t) override {
        if (slot >= int(copies_.size())) copies_.resize(size_t(slot) + 1);
        copies_[size_t(slot)].assign(size_t(t.width()) * size_t(t.height()), Rgba8{});
    }
    void updateTexture(int slot, const Texture& t, IntRect r) override {
        Rgba8* dst = copies_[size_t(slot)].data();
        for (int y = r.y; y < r.y + r.h; ++y)
            std::memcpy(dst + size_t(y) * size_t(t.width()) + size_t(r.x), t.row(y) + r.x, size_t(r.w) * sizeof(Rgba8));
        bytes += uint64_t(r.w) * uint64_t(r.h) * sizeof(Rgba8);
    }
    void releaseTexture(int slot) override { copies_[size_t(slot)].clear(); }
    uint64_t bytes = 0;

private:
    std::vector<std::vector<Rgba8>> copies_;
};

TexturePtr solid(int w, int h, Rgba8 p, const char* name) {
    auto t = std::make_shared<Texture>(w, h, name);
    std::fill(t->data(), t->data() + size_t(w) * size_t(h), p);
    t->apply();
    return t;
}

class PaintScene {
public:
    PaintScene() : frame_(engine_) {
        engine_.scenes().add("Paint bench", [this](Scene& scene) {
            scene.createRoot("Camera").addComponent<Camera>();
            std::vector<TexturePtr> looks;
            for (int i = 0; i < 10; ++i) looks.push_back(solid(64, 64, {uint8_t(25 * i), 120, 200, 255}, "look"));
            for (int i = 0; i < 300; ++i) {
                SceneObject& o = scene.createRoot("Sprite");
                o.setLocalPosition({-9 + 18 * float(i % 20) / 19, -5 + 10 * float(i / 20) / 14, 0});
                auto& sr = o.addComponent<SpriteRenderer>();
                sr.sprite = Sprite::create(looks[size_t(i) % looks.size()]);
                sr.sortingOrder = i % 7;
            }
            canvas_ = solid(1024, 512, {255, 255, 255, 255}, "paint");
            auto& paint = scene.createRoot("Paint").addComponent<SpriteRenderer>();
            paint.sprite = Sprite::create(canvas_);
            paint.sortingOrder = 10;
        });
        engine_.startScene("Paint bench");
        frame_.build();
        frame_.syncTextures(uploader_);
        slot_ = 0;
        for (int s = 0; s < frame_.textures().slotCount(); ++s)
            if (frame_.textures().texture(s) == canvas_.get()) slot_ = s;
    }

    // One frame: a stroke of 300 brush stamps, the engine's frame, the draw list and the uploads.
    void frame(bool fullUploadEveryStamp) {
        ++frames_;
        for (int i = 0; i < 300; ++i) {
            const float t = float(frames_) * 0.05f + float(i) * 0.01f;
            stamp(int(512 + 400 * std::sin(t)), int(256 + 200 * std::sin(t * 1.7f)));
            if (fullUploadEveryStamp) {
                uploader_.updateTexture(slot_, *canvas_, {0, 0, 1024, 512});
                canvas_->takeChangedRect();
            }
        }
        engine_.step(1.0f / 60.0f);
        benchmark::DoNotOptimize(frame_.build().triangleCount());
        frame_.syncTextures(uploader_);
    }
    uint64_t uploadedBytes() const { return uploader_.bytes; }

private:
    // A round 24-pixel brush.
    void stamp(int cx, int cy) {
        constexpr int r = 12;
        const Rgba8 c{uint8_t(frames_ * 7), 80, 160, 255};
        for (int y = cy - r; y < cy + r; ++y)
            for (int x = cx - r; x < cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) canvas_->row(y)[x] = c;
        canvas_->markChanged({cx - r, cy - r, 2 * r, 2 * r});
    }

    Engine engine_;
    render::FrameBuilder frame_;
    CopyingUploader uploader_;
    TexturePtr canvas_;
    int slot_ = 0;
    long frames_ = 0;
};

double secondsPerFrame(PaintScene& scene, bool full, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) scene.frame(full);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_FrameUnionUploadOncePerFrame(benchmark::State& state) {
    PaintScene scene;
    const uint64_t before = scene.uploadedBytes();
    for (auto _ : state) scene.frame(false);
    state.counters["upload MB/frame"] = double(scene.uploadedBytes() - before) / 1e6 / double(state.iterations());
}

void BM_FrameFullUploadAfterEveryChange(benchmark::State& state) {
    PaintScene scene;
    const double baseline = secondsPerFrame(scene, false, 30);
    const uint64_t before = scene.uploadedBytes();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.frame(true);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["upload MB/frame"] = double(scene.uploadedBytes() - before) / 1e6 / double(state.iterations());
    state.counters["x union frame"] = total / double(state.iterations()) / baseline;
}

// A screen of the game's kind: a sky gradient, flat hills with outlines, a few bright shapes.
void BM_ScreenshotPng(benchmark::State& state) {
    constexpr int w = 1920, h = 1080;
    std::vector<Rgba8> screen(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float hill = 600 + 80 * std::sin(float(x) * 0.005f);
            Rgba8 c{uint8_t(90 + y / 8), uint8_t(180 + y / 20), 250, 255};
            if (float(y) > hill) c = {110, 200, 90, 255};
            if (std::abs(float(y) - hill) < 4) c = {40, 40, 60, 255};
            if ((x / 240 + y / 240) % 5 == 0 && y > 800) c = {240, 80, 120, 255};
            screen[size_t(y) * w + size_t(x)] = c;
        }
    const std::string path = (std::filesystem::temp_directory_path() / "bench-screenshot.png").string();
    std::string error;
    for (auto _ : state)
        if (!render::writePng(path, w, h, screen.data(), error)) state.SkipWithError(error.c_str());
    state.counters["file KB"] = double(std::filesystem::file_size(path)) / 1024.0;
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameUnionUploadOncePerFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFullUploadAfterEveryChange)->Unit(benchmark::kMillisecond);
