// Finger-drawn lines.
//
//   Append/<points>   one more point on a line that already holds that many (10 or 10,000): the
//                     threshold test, the point list and handing the new point to the line renderer.
//                     The two should cost about the same: only new points are handed over.
//   BoardFrame/0      one frame (engine step and draw list) of a board holding 20 lines of 1,000
//                     points that turn sharply back at every point (the worst case for the round
//                     joins); allocs_per_frame counts heap allocations once warm.
//   BoardFrame/1      the same with lines that curve gently, as a finger's strokes mostly do.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "bench/CountedAllocations.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/render/FrameBuilder.h"
#include "painting/LineStroke.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kAppends = 512;   // timed appends per iteration, so a fresh page of memory is not all one costs

struct Board {
    engine::Engine engine;
    engine::SceneObject* templ = nullptr;
    engine::SceneObject* lines = nullptr;
    Board() {
        engine.scenes().add("Board", [this](engine::Scene& s) {
            auto& cam = s.createRoot("Main Camera");
            cam.setLocalPosition({0, 0, -10});
            cam.addComponent<engine::Camera>();
            templ = &s.createRoot("Line");
            templ->addComponent<engine::LineRenderer>();
            templ->setActive(false);
            lines = &s.createRoot("Lines");
        });
        engine.startScene("Board");
        engine.step(kFrame);
    }
};

engine::Vec3 zigzag(int i) { return {-8 + float(i % 1600) * 0.01f, -4 + float((i / 1600) % 8) + float(i % 2) * 0.3f, 0}; }
// Round and round circles of radius 2, a point every 0.04 units.
engine::Vec3 curve(int i) {
    const float a = float(i) * 0.02f;
    return {-6 + float(i / 1000) * 0.6f + 2 * std::cos(a), 2 * std::sin(a), 0};
}

void Append(benchmark::State& state) {
    Board board;
    const int n = int(state.range(0));
    for (auto _ : state) {
        painting::LineStroke stroke;   // a fresh line of n points, not timed
        stroke.begin(*board.templ, *board.lines, zigzag(0));
        for (int i = 0; i < n; ++i) stroke.add(zigzag(i), 0.001f);
        stroke.update(0.2f, 0.2f);
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = n; i < n + kAppends; ++i)
            if (stroke.add(zigzag(i), 0.001f)) stroke.update(0.2f, 0.2f);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kAppends);
        board.engine.destroy(*stroke.line());
        board.engine.step(kFrame);
    }
}
BENCHMARK(Append)->Arg(10)->Arg(10000)->UseManualTime()->Iterations(3000)->Unit(benchmark::kNanosecond);

void BoardFrame(benchmark::State& state) {
    Board board;
    const auto point = state.range(0) == 0 ? zigzag : curve;
    for (int l = 0; l < 20; ++l) {
        painting::LineStroke stroke;
        stroke.begin(*board.templ, *board.lines, point(l * 1000));
        for (int i = 0; i < 1000; ++i) stroke.add(point(l * 1000 + i), 0.001f);
        stroke.update(0.2f, 0.2f);
    }
    engine::render::FrameBuilder frame(board.engine);
    for (int k = 0; k < 60; ++k) {
        board.engine.step(kFrame);
        frame.build();
    }
    const long before = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        board.engine.step(kFrame);
        benchmark::DoNotOptimize(frame.build());
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(bench::allocations.load() - before) / double(frames);
}
BENCHMARK(BoardFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
