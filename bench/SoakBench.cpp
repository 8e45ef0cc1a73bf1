// Memory over a long play: the monkey plays 200,000 inputs from the wash bay, headless, in the release
// build, while resident memory is read once a second of game time. The scenes change hundreds of times on
// the way (each quit starts the wash bay again, and the monkey goes everywhere). Prints resident memory at
// the start, after the first full play (the first finished car kept in the garage), at its peak and at
// the end. Targets: a peak of at most 250 MB, and an end within 10% of the level after the first full
// play. CARWASH_SOAK_INPUTS plays another number of inputs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Monkey.h"
#include "content/PictureCache.h"
#include "app/Run.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessFrontEnd.h"

namespace {

namespace fs = std::filesystem;

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The headless front end, reading resident memory as the frames go by and counting scene changes.
class MeasuringFrontEnd : public headless::HeadlessFrontEnd {
public:
    using HeadlessFrontEnd::HeadlessFrontEnd;
    double start = 0, afterFirstPlay = 0, halfWay = 0, peak = 0, end = 0;
    long frames = 0, sceneChanges = 0, carsKept = 0;
    long framesExpected = 0;   // for the half-way figure

    bool open(engine::Engine& engine, std::string& why) override {
        engine_ = &engine;
        engine.log().addSink([this](engine::LogLevel, const std::string& text) {
            if (text.rfind("Garage: kept car ", 0) != 0) return;
            ++carsKept;
            if (afterFirstPlay == 0 && std::all_of(std::begin(kPlay), std::end(kPlay), [&](const char* s) { return seen_.count(s); }))
                afterFirstPlay = sample();
        });
        return HeadlessFrontEnd::open(engine, why);
    }
    void endFrame() override {
        HeadlessFrontEnd::endFrame();
        ++frames;
        if (engine::Scene* s = engine_->scenes().active(); s && !s->roots().empty()) {
            const engine::SceneObject* root = s->roots().front().get();
            if (root != lastRoot_.getOrNull()) {
                if (frames > 1) ++sceneChanges;
                lastRoot_ = engine::Ref<engine::SceneObject>(s->roots().front());
                seen_.insert(s->name());
            }
        }
        if (frames % kFramesPerMove == 0) engine_->scenes().loadScene(kPlay[(frames / kFramesPerMove) % std::size(kPlay)]);
        if (frames == 1) start = sample();
        else if (frames % 60 == 0) sample();
        if (frames == framesExpected / 2) halfWay = sample();
    }
    double sample() {
        end = residentMB();
        peak = std::max(peak, end);
        // What the resident memory holds: the allocator's heap and what of it is in use, its mapped
        // blocks, and the decoded pictures the cache holds.
        const struct mallinfo2 m = mallinfo2();
        heapMB = double(m.arena) / kMB;
        heapInUseMB = double(m.uordblks) / kMB;
        mappedMB = double(m.hblkhd) / kMB;
        picturesMB = double(content::PictureCache::shared().cpuBytes()) / kMB;
        return end;
    }
    static constexpr double kMB = 1024.0 * 1024.0;
    double heapMB = 0, heapInUseMB = 0, mappedMB = 0, picturesMB = 0;

private:
    // The play's scenes, in their order.
    static constexpr const char* kPlay[] = {"CarSelectionScene1", "DirtDriveScene", "CarWashingscene", "Lastscene"};
    static constexpr long kFramesPerMove = 15000;
    engine::Engine* engine_ = nullptr;
    engine::Ref<engine::SceneObject> lastRoot_;
    std::set<std::string> seen_;
};

long soakInputs() {
    const char* v = std::getenv("CARWASH_SOAK_INPUTS");
    return v && std::atol(v) > 0 ? std::atol(v) : 200000;
}

void Soak(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("carwash_soak_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    app::Options options;
    options.headless = true;
    options.scene = "CarWashingscene";
    options.monkey = soakInputs();
    options.seed = 1;
    options.prefsFile = (dir / "settings.txt").string();
    if (const char* mb = std::getenv("CARWASH_SOAK_PICTURE_MB"); mb && std::atol(mb) > 0)
        content::PictureCache::shared().setBudget(size_t(std::atol(mb)) << 20);
    MeasuringFrontEnd frontEnd(options.frameTime);
    // A gesture takes some 36 frames on average.
    frontEnd.framesExpected = *options.monkey * 36;
    std::string monkeyLines;
    // The game's log of a long play would bury the figures: it goes nowhere, the monkey's lines are kept.
    std::fflush(stdout);
    const int console = ::dup(1);
    if (const int nowhere = ::open("/dev/null", O_WRONLY); nowhere >= 0) {
        ::dup2(nowhere, 1);
        ::close(nowhere);
    }
    for (auto _ : state)
        app::run(frontEnd, options, [&](const app::Monkey& m) { monkeyLines = m.summary() + "\n" + m.stages() + "\n"; });
    std::fflush(stdout);
    ::dup2(console, 1);
    ::close(console);
    fs::remove_all(dir);

    state.counters["rss_start_MB"] = frontEnd.start;
    state.counters["rss_after_first_play_MB"] = frontEnd.afterFirstPlay;
    state.counters["rss_peak_MB"] = frontEnd.peak;
    state.counters["rss_end_MB"] = frontEnd.end;
    state.counters["scene_changes"] = double(frontEnd.sceneChanges);
    state.counters["cars_kept"] = double(frontEnd.carsKept);
    const double growth = frontEnd.afterFirstPlay > 0 ? (frontEnd.end / frontEnd.afterFirstPlay - 1) * 100 : 0;
    std::printf("%s", monkeyLines.c_str());
    std::printf("soak: %ld inputs, %ld frames, %ld scene changes, %ld cars kept; resident memory %.0f MB at the start, "
                "%.0f MB after the first full play, %.0f MB half-way, %.0f MB at the peak (target <= 250 MB), %.0f MB "
                "at the end (%+.1f%% of the level after the first full play; target within 10%%)\n",
                *options.monkey, frontEnd.frames, frontEnd.sceneChanges, frontEnd.carsKept, frontEnd.start,
                frontEnd.afterFirstPlay, frontEnd.halfWay, frontEnd.peak, frontEnd.end, growth);
    std::printf("soak: the picture cache's budget of idle pictures: %zu MiB\n", content::PictureCache::shared().budget() >> 20);
    std::printf("soak: at the end the allocator's heap %.0f MB (%.0f MB of it in use), its mapped blocks %.0f MB, the "
                "picture cache's decoded pictures %.0f MB\n",
                frontEnd.heapMB, frontEnd.heapInUseMB, frontEnd.mappedMB, frontEnd.picturesMB);
}

}  // namespace

BENCHMARK(Soak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
