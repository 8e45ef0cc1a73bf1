// Memory over a long play: the monkey plays 200,000 inputs from the wash bay, headless, in the release
// build, while resident memory is read once a second of game time. The scenes change hundreds of times on
// the way (each quit starts the wash bay again, and the monkey goes everywhere). Prints resident memory at
// the start, after the first full play (the first finished car kept in the garage), at its peak and at
// the end. Targets: a peak of at most 250 MB, and an end within 10% of the level after the first full
// play. What keeping memory down costs in time is printed beside it: what a scene change costs, as the
// first second of play after it against any other second, the pictures it decodes, and what handing the
// allocator's free pages back takes.
// CARWASH_SOAK_INPUTS plays another number of inputs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Monkey.h"
#include "content/Assets.h"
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
            if (afterFirstPlay == 0 && std::all_of(std::begin(kPlay), std::end(kPlay), [&](const char* s) { return seen_.count(s); })) {
                afterFirstPlay = sample();
                atFirstPlay = holding();
            } else if (afterFirstPlay > 0) {
                // The same moment of a later play, for a like-for-like figure.
                atLastKept = sample();
                lastKeptHolding = holding();
            }
        });
        return HeadlessFrontEnd::open(engine, why);
    }
    bool pumpInput() override {
        frameStart_ = Clock::now();
        decodedAtFrameStart_ = content::Assets::bytesDecoded();
        return HeadlessFrontEnd::pumpInput();
    }
    void endFrame() override {
        HeadlessFrontEnd::endFrame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count();
        ++frames;
        bool changed = false;
        if (engine::Scene* s = engine_->scenes().active(); s && !s->roots().empty()) {
            const engine::SceneObject* root = s->roots().front().get();
            if (root != lastRoot_.getOrNull()) {
                changed = frames > 1;
                if (changed) {
                    ++sceneChanges;
                    timeTrim();
                }
                lastRoot_ = engine::Ref<engine::SceneObject>(s->roots().front());
                seen_.insert(s->name());
            }
        }
        timeFrame(changed, ms);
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
        const engine::Scene* s = engine_->scenes().active();
        scene = s ? "in " + s->name() : "between scenes";
        return end;
    }
    static constexpr double kMB = 1024.0 * 1024.0;
    double heapMB = 0, heapInUseMB = 0, mappedMB = 0, picturesMB = 0;
    std::string scene;  // where the reading was taken
    std::string holding() const {
        char line[300];
        std::snprintf(line, sizeof line, "(%s) the allocator's heap %.0f MB (%.0f MB of it in use), its mapped blocks %.0f MB, the "
                      "picture cache's decoded pictures %.0f MB", scene.c_str(), heapMB, heapInUseMB, mappedMB, picturesMB);
        return line;
    }
    std::string atFirstPlay, lastKeptHolding;
    double atLastKept = 0;

    // The first second of play after a scene change (shorter when the next change comes sooner).
    struct Change {
        double ms;
        long frames;
        uint64_t bytesDecoded;
    };
    std::vector<Change> changes;
    double quietMs = 0;  // every other frame
    long quietFrames = 0;

    // What handing the allocator's free pages back to the system costs, as each scene change does: the
    // same call once more after the change's first frame, timed.
    double trimMs = 0, trimWorstMs = 0;
    void timeTrim() {
        const auto from = Clock::now();
        ::malloc_trim(0);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
        trimMs += ms;
        trimWorstMs = std::max(trimWorstMs, ms);
    }

    void finishChange() {
        if (changeFrames_ == 0) return;
        changes.push_back({changeMs_, changeFrames_, content::Assets::bytesDecoded() - changeDecodedFrom_});
        changeFrames_ = 0;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr long kChangeFrames = 60;

    void timeFrame(bool changed, double ms) {
        if (changed) {
            finishChange();
            changeMs_ = 0;
            changeDecodedFrom_ = decodedAtFrameStart_;
            changeLeft_ = kChangeFrames;
        }
        if (changeLeft_ > 0) {
            changeMs_ += ms;
            ++changeFrames_;
            if (--changeLeft_ == 0) finishChange();
        } else {
            quietMs += ms;
            ++quietFrames;
        }
    }
    Clock::time_point frameStart_;
    uint64_t decodedAtFrameStart_ = 0, changeDecodedFrom_ = 0;
    double changeMs_ = 0;
    long changeFrames_ = 0, changeLeft_ = 0;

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
    frontEnd.finishChange();
    const double quietFrameMs = frontEnd.quietFrames > 0 ? frontEnd.quietMs / double(frontEnd.quietFrames) : 0;
    // What a change costs beyond the frames it replaces, apart for the changes that decoded pictures.
    struct Costs {
        std::vector<double> ms;
        double decodedMB = 0;
        void add(double extra, uint64_t bytes) {
            ms.push_back(extra);
            decodedMB += double(bytes) / MeasuringFrontEnd::kMB;
        }
        std::string text() {
            if (ms.empty()) return "none";
            std::sort(ms.begin(), ms.end());
            double mean = 0;
            for (double m : ms) mean += m;
            mean /= double(ms.size());
            char line[200];
            std::snprintf(line, sizeof line, "%zu, %.1f ms on average (median %.1f, worst %.1f), %.2f MB decoded each",
                          ms.size(), mean, ms[ms.size() / 2], ms.back(), decodedMB / double(ms.size()));
            return line;
        }
    } decoding, notDecoding;
    for (const auto& c : frontEnd.changes)
        (c.bytesDecoded > 0 ? decoding : notDecoding).add(c.ms - double(c.frames) * quietFrameMs, c.bytesDecoded);
    std::printf("soak: what a scene change costs, its first second of play against any other (%.3f ms a frame): "
                "changes that decoded pictures %s; changes that decoded none %s; %.0f MB of pictures decoded in all\n",
                quietFrameMs, decoding.text().c_str(), notDecoding.text().c_str(),
                double(content::Assets::bytesDecoded()) / MeasuringFrontEnd::kMB);
    std::printf("soak: handing the allocator's free pages back at a scene change: %.2f ms on average, worst %.2f ms\n",
                frontEnd.sceneChanges > 0 ? frontEnd.trimMs / double(frontEnd.sceneChanges) : 0.0, frontEnd.trimWorstMs);
    std::printf("soak: after the first full play %s\n", frontEnd.atFirstPlay.c_str());
    std::printf("soak: at the end %s\n", frontEnd.holding().c_str());
    std::printf("soak: at the last car kept, the moment of the play the first full play is read at: %.0f MB (%+.1f%% "
                "of the level after the first full play) %s\n", frontEnd.atLastKept,
                frontEnd.afterFirstPlay > 0 ? (frontEnd.atLastKept / frontEnd.afterFirstPlay - 1) * 100 : 0.0,
                frontEnd.lastKeptHolding.c_str());
}

}  // namespace

BENCHMARK(Soak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
