// The mask painter: a 124 x 124 round brush on a 960 x 540 picture in the middle of the 1920 x 1080
// screen.
//
//   Stamp/<mode>    one stamp (EatIt) at a moving point; its time is the time per stamp.
//   DragFrame       one frame of a drag over the picture (the finger moves 16 pixels a frame, one stamp
//                   a frame) in a running engine, with the upload at most every 0.1 s; the counter
//                   allocs_per_frame counts heap allocations over the timed frames.
#include <benchmark/benchmark.h>


#include "bench/CountedAllocations.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "painting/MaskAndColor.h"
#include "shell/AppController.h"

namespace {

constexpr int kW = 960, kH = 540, kBrush = 124;
constexpr float kFrame = 1.0f / 60;

engine::TexturePtr picture(engine::Rgba8 c) {
    auto t = std::make_shared<engine::Texture>(kW, kH);
    for (int i = 0; i < kW * kH; ++i) t->data()[i] = c;
    return t;
}

engine::TexturePtr roundBrush() {
    auto t = std::make_shared<engine::Texture>(kBrush, kBrush);
    const float r = kBrush / 2.0f;
    for (int y = 0; y < kBrush; ++y)
        for (int x = 0; x < kBrush; ++x) {
            const float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
            t->row(y)[x] = dx * dx + dy * dy <= r * r ? engine::Rgba8{255, 255, 255, 255} : engine::Rgba8{};
        }
    return t;
}

struct Board {
    engine::Engine engine;
    MaskAndColor* painter = nullptr;
    explicit Board(MaskAndColor::ACTION action) {
        AppController::resetStatics();
        engine.scenes().add("Mask", [this, action](engine::Scene& s) {
            auto& cam = s.createRoot("Main Camera");
            cam.setLocalPosition({0, 0, -10});
            cam.addComponent<engine::Camera>();
            auto& o = s.createRoot("Picture");
            o.addComponent<engine::SpriteRenderer>().sprite = engine::Sprite::create(picture({40, 90, 220, 255}));
            o.addComponent<engine::BoxCollider>().size = {kW / 100.0f, kH / 100.0f};
            auto& p = o.addComponent<MaskAndColor>();
            p.action = action;
            p.dummyTexture = roundBrush();
            p.glitter = picture({250, 210, 60, 255});
            p.colorPixel = {1, 0.3f, 0.5f, 1};
            painter = &p;
        });
        engine.startScene("Mask");
        engine.step(kFrame);
        AppController::isReadyToPaint = true;
    }
};

// The screen point whose stamp lands at texture pixel x along the middle row, back and forth.
engine::Vec2 pointer(int k) {
    const int span = kW - kBrush, x = kBrush / 2 + (k * 16) % (2 * span);
    const int along = x < kBrush / 2 + span ? x : 2 * (kBrush / 2 + span) - x;
    return {960 - kW / 2.0f + float(along) - MaskAndColor::kPointerOffset.x, 540.0f - MaskAndColor::kPointerOffset.y};
}

void Stamp(benchmark::State& state) {
    Board board(MaskAndColor::ACTION(state.range(0)));
    int k = 0;
    for (auto _ : state) {
        board.painter->EatIt(pointer(k++));
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) == 0 ? "APPEAR" : state.range(0) == 1 ? "DISAPPEAR" : state.range(0) == 2 ? "PAINT" : "STYLE");
}
BENCHMARK(Stamp)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void DragFrame(benchmark::State& state) {
    Board board(MaskAndColor::APPEAR);
    engine::Input& in = board.engine.input();
    in.feed(engine::PointerEventKind::Down, 0, {960, 540});
    board.engine.step(kFrame);
    int k = 0;
    for (; k < 120; ++k) {   // warm: every queue and vector has its size
        in.feed(engine::PointerEventKind::Move, 0, pointer(k));
        board.engine.step(kFrame);
    }
    const long before = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        in.feed(engine::PointerEventKind::Move, 0, pointer(k++));
        board.engine.step(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(bench::allocations.load() - before) / double(frames);
}
BENCHMARK(DragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
