// The texture brush painter: a 124 x 124 round brush on a 1024 x 512 layer in the middle of the
// 1920 x 1080 screen, revealing a picture (the soap foam's mode).
//
//   Scrub/*         sustained painting: the finger moves 16 pixels a frame back and forth over the
//                   layer (17 stamps a frame); stamps per second.
//   FastStroke/*    one frame holding a stroke of 300 stamps; its frame time.
//   CopySameBytes   the memory-bandwidth reference: only copying the bytes those 300 stamps change.
//   Ratios          stroke_ms, stroke_speedup (baseline / painter), stroke_per_copy (painter / copy)
//                   and stamps_per_second_ratio (painter / baseline); run the whole program for them.
//
// "Painter" is the game's newColoring1 in a running engine, with the front end's once-a-frame upload of
// the changed rectangle. "Baseline" is the plain painter of the tests, as costly as the straightforward
// way: colour blocks read and written on every stamp and the whole texture uploaded after every stamp.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/CountedAllocations.h"
#include "tests/painting/PainterLayer.h"
#include "tests/painting/ReferencePainter.h"

namespace {

using engine::Rgba8;
using engine::Vec2;
using Clock = std::chrono::steady_clock;

constexpr int kLayerW = 1024, kLayerH = 512, kBrush = 124, kStrokeStamps = 300, kScrubStep = 16;
constexpr int kScrubStamps = kScrubStep + 1;

// Seconds per iteration of each benchmark's last run, for the ratios.
std::map<std::string, double>& measured() {
    static std::map<std::string, double> m;
    return m;
}

class Stopwatch {
public:
    explicit Stopwatch(benchmark::State& state, std::string name) : state_(state), name_(std::move(name)) {}
    ~Stopwatch() {
        if (state_.iterations() == 0) return;
        const double s = std::chrono::duration<double>(Clock::now() - start_).count();
        measured()[name_] = s / double(state_.iterations());
    }

private:
    benchmark::State& state_;
    std::string name_;
    Clock::time_point start_ = Clock::now();
};

struct Pictures {
    engine::TexturePtr sprite, reveal, brush;
};

const Pictures& pictures() {
    static const Pictures p = [] {
        std::mt19937 rng(5);
        return Pictures{paintertest::noise(kLayerW, kLayerH, rng, "mud"),
                        paintertest::noise(kLayerW, kLayerH, rng, "foam"), paintertest::disc(kBrush, kBrush)};
    }();
    return p;
}

// Stands in for the texture upload: the rows of a rectangle copied out of the texture.
class Upload {
public:
    Upload() : staging_(size_t(kLayerW) * kLayerH) {}
    void rect(const engine::Texture& t, engine::IntRect r) {
        for (int y = r.y; y < r.y + r.h; ++y)
            std::memcpy(staging_.data() + size_t(y) * kLayerW + r.x, t.row(y) + r.x, size_t(r.w) * sizeof(Rgba8));
        benchmark::DoNotOptimize(staging_.data());
    }
    void whole(const engine::Texture& t) { rect(t, {0, 0, t.width(), t.height()}); }

private:
    std::vector<Rgba8> staging_;
};

// The game's painter on its layer, one engine frame at a time.
class Painter {
public:
    explicit Painter(int action) : layer_(setup(action)) { AppController::isReadyToPaint = true; }
    void frame(Vec2 pointer) {
        layer_.frame(pointer, paintertest::Pointer::Drag);
        engine::Texture& t = layer_.working();
        if (t.hasChanges()) upload_.rect(t, t.takeChangedRect());
    }
    // How far the working texture's rows start from the reveal picture's within a page (see Texture.cpp).
    double pageOffset() const {
        const auto working = reinterpret_cast<uintptr_t>(layer_.working().data());
        return double((working - reinterpret_cast<uintptr_t>(pictures().reveal->data())) % 4096);
    }

private:
    static paintertest::LayerSetup setup(int action) {
        AppController::resetStatics();
        paintertest::LayerSetup s;
        s.sprite = pictures().sprite;
        s.reveal = pictures().reveal;
        s.brush = pictures().brush;
        s.action = action;
        s.color = {0.2f, 0.6f, 1, 1};
        return s;
    }
    paintertest::PainterLayer layer_;
    Upload upload_;
};

// The plain painter with an upload of the whole texture after every stamp.
class Baseline {
public:
    Baseline() {
        AppController::resetStatics();
        AppController::isReadyToPaint = true;
        painter_.brushTexture = pictures().brush;
        painter_.originalSpriteTexture = pictures().reveal;
        painter_.action = reference::ReferencePainter::APPEAR;
        painter_.upload = [this](engine::Texture& t) { upload_.whole(t); };
        painter_.CreateDummySprite(*pictures().sprite, {960, 540});
    }
    void frame(Vec2 pointer) { painter_.update(pointer); }

private:
    reference::ReferencePainter painter_;
    Upload upload_;
};

// The finger's path for scrubbing: rows 48 pixels apart, back and forth, keeping whole blocks. (Near
// the right and top edges the round brush's clipped blocks can end inside a changed run; such stamps
// fail and the stroke is drawn again from its last good sample, so their count would not be 17.)
class ScrubPath {
public:
    explicit ScrubPath(Vec2 centre)
        : left_(centre.x - (kLayerW - kBrush) / 2),
          right_(centre.x + (kLayerW - kBrush) / 2),
          bottom_(centre.y - (kLayerH - kBrush) / 2),
          top_(centre.y + (kLayerH - kBrush) / 2),
          at_{left_, bottom_} {}
    // Moves 16 pixels along the path: sideways along a row, or up (or back down) between rows.
    Vec2 next() {
        if (climb_ > 0) {
            climb_ -= kScrubStep;
            at_.y += up_ ? kScrubStep : -kScrubStep;
        } else {
            at_.x += rightwards_ ? kScrubStep : -kScrubStep;
            if (at_.x + kScrubStep > right_ || at_.x - kScrubStep < left_) {
                rightwards_ = !rightwards_;
                climb_ = 3 * kScrubStep;
                if (at_.y + 3 * kScrubStep > top_) up_ = false;
                if (at_.y - 3 * kScrubStep < bottom_) up_ = true;
            }
        }
        return at_;
    }
    Vec2 now() const { return at_; }

private:
    float left_, right_, bottom_, top_;
    Vec2 at_;
    bool rightwards_ = true, up_ = true;
    int climb_ = 0;
};

template <class Rig>
void scrub(benchmark::State& state, Rig& rig, const char* name) {
    ScrubPath path({960, 540});
    rig.frame(path.now());  // the stroke starts
    {
        Stopwatch watch(state, name);
        for (auto _ : state) rig.frame(path.next());
    }
    state.counters["stamps_per_second"] =
        benchmark::Counter(double(kScrubStamps) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void Scrub_Painter(benchmark::State& state) {
    Painter rig(newColoring1::APPEAR);
    scrub(state, rig, "scrub painter");
}

void Scrub_Baseline(benchmark::State& state) {
    Baseline rig;
    scrub(state, rig, "scrub baseline");
}

// One horizontal stroke of 300 stamps, back and forth: every frame strokes the whole way.
template <class Rig>
void fastStroke(benchmark::State& state, Rig& rig, const std::string& name) {
    const Vec2 a{960 - 150.25f, 540.5f}, b = a + Vec2{kStrokeStamps - 1, 0};
    rig.frame(a);
    rig.frame(b);  // the first stroke also works the brush out
    // Heap allocations in a few frames of painting, away from the benchmark's own bookkeeping.
    constexpr int kCountedFrames = 16;
    const long allocatedBefore = bench::allocations.load();
    for (int i = 0; i < kCountedFrames; ++i) rig.frame(i % 2 ? b : a);
    const long allocated = bench::allocations.load() - allocatedBefore;

    bool toB = true;
    {
        Stopwatch watch(state, name);
        for (auto _ : state) {
            rig.frame(toB ? b : a);
            toB = !toB;
        }
    }
    state.counters["allocations_per_frame"] = double(allocated) / kCountedFrames;
    state.counters["stamps_per_second"] =
        benchmark::Counter(double(kStrokeStamps) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void FastStroke_Painter(benchmark::State& state) {
    const int action = int(state.range(0));
    Painter rig(action);
    const char* modes[] = {"APPEAR", "DISAPPEAR", "PAINT", "STYLE"};
    state.SetLabel(modes[action]);
    fastStroke(state, rig, "stroke painter " + std::to_string(action));
    state.counters["page_offset"] = rig.pageOffset();
}

void FastStroke_Baseline(benchmark::State& state) {
    Baseline rig;
    state.SetLabel("APPEAR");
    fastStroke(state, rig, "stroke baseline");
}

// The bytes the stroke's 300 stamps change, copied with memcpy and nothing else: each changed stretch
// of a block row, as the brush's runs of 8 pick them.
void CopySameBytes(benchmark::State& state) {
    const engine::Texture& brush = *pictures().brush;
    struct Stretch {
        int row, x, length;
    };
    std::vector<Stretch> stretches;
    for (int y = 0; y < kBrush; ++y)
        for (int x = 0; x < kBrush; ++x) {
            const int i = y * kBrush + x, run = i - i % 8;
            if (brush.row(run / kBrush)[run % kBrush].a != 255) continue;
            if (!stretches.empty() && stretches.back().row == y && stretches.back().x + stretches.back().length == x)
                ++stretches.back().length;
            else
                stretches.push_back({y, x, 1});
        }
    engine::Texture from(kLayerW, kLayerH), to(kLayerW, kLayerH);
    std::memcpy(static_cast<void*>(from.data()), pictures().reveal->data(), from.byteSize());
    const int left = kLayerW / 2 - 150 - kBrush / 2, bottom = kLayerH / 2 - kBrush / 2;
    {
        Stopwatch watch(state, "copy");
        for (auto _ : state) {
            for (int s = 0; s < kStrokeStamps; ++s)
                for (const Stretch& st : stretches) {
                    const int y = bottom + st.row, x = left + s + st.x;
                    std::memcpy(static_cast<void*>(to.row(y) + x), from.row(y) + x, size_t(st.length) * sizeof(Rgba8));
                }
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        }
    }
    size_t bytes = 0;
    for (const Stretch& st : stretches) bytes += size_t(st.length) * sizeof(Rgba8);
    state.counters["bytes_per_stroke"] = double(bytes) * kStrokeStamps;
}

void Ratios(benchmark::State& state) {
    auto& m = measured();
    for (const char* name : {"scrub painter", "scrub baseline", "stroke painter 0", "stroke baseline", "copy"})
        if (!m.count(name)) {
            state.SkipWithError("run the whole benchmark program for the ratios");
            return;
        }
    for (auto _ : state) benchmark::DoNotOptimize(m.size());
    const double stroke = m["stroke painter 0"];
    state.counters["stroke_ms"] = stroke * 1e3;                        // target: at most 1.5
    state.counters["stroke_speedup"] = m["stroke baseline"] / stroke;  // target: at least 100
    state.counters["stroke_per_copy"] = stroke / m["copy"];            // target: at most 3
    state.counters["stamps_per_second_ratio"] = m["scrub baseline"] / m["scrub painter"];
}

}  // namespace

BENCHMARK(Scrub_Painter)->Unit(benchmark::kMicrosecond);
BENCHMARK(Scrub_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(FastStroke_Painter)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(FastStroke_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopySameBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ratios)->Iterations(1);
