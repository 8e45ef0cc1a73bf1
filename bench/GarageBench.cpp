// The garage: keeping one finished car (compose its layers, encode both pictures, write the files), the
// game's frames while a car is being kept, on one core, both ways (a worker thread, or a slice a frame
// as the browser build does), and how long the garage scene takes to be ready with a full garage.
//
// Baselines measured in the same run: the screenshot writer (stb's one-shot encoder) on the same picture
// (for the save),
// the frames of the same scene with no save running (for the frame times), an empty garage (for the
// scene).
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "content/Assets.h"
#include "content/BuildList.h"
#include "content/scenes/GarageCar.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/PngFile.h"
#include "garage/CarPortrait.h"
#include "garage/Garage.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/SilentAudio.h"
#include "settings/Keys.h"
#include "shell/AppController.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// This thread's CPU time: on a shared machine a frame's wall time also counts other programs' turns.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The game headless with a garage in a fresh folder, and a real car's layers to keep.
struct Game {
    headless::SilentAudio audio;
    headless::HeadlessDevice device;
    engine::Engine engine;
    fs::path dir;
    std::unique_ptr<garage::Garage> garage;
    garage::CarToKeep car;

    explicit Game(garage::Garage::Saving saving) {
        AppController::resetStatics();
        engine.setAudio(&audio);
        engine.setDevice(&device);
        content::registerScenes(engine.scenes());
        engine.prefs().setInt(keys::kConsentAnswered, 1);
        std::string pattern = (fs::temp_directory_path() / "garage-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir = pattern;
        garage = std::make_unique<garage::Garage>(dir / "garage", engine.log(), engine.mainThread(), saving);
        garage::Garage::shared = garage.get();
        // The car as the wash bay gathers it: a final-drive car with its look layers.
        engine.scenes().add("BenchCar", [](engine::Scene& s) {
            content::Assets art(content::Assets::defaultDir(), s.engine().log());
            content::buildDressedCar(s.createRoot("Holder"), "Car", 3, art, 5);
        });
        engine.startScene("BenchCar");
        if (engine::SceneObject* c = engine.find("Holder/Car")) {
            car.whole = garage::portraitLayers(*c);
            car.look = garage::portraitLayers(c->child(2));
            garage::mergeLayers(car.look, garage::portraitLayers(c->child(1)));
        }
        car.record.car = 3;
    }
    ~Game() {
        garage.reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

void BM_KeepOneCar(benchmark::State& state) {
    Game game(garage::Garage::Saving::OverFrames);
    if (game.car.whole.empty()) {
        state.SkipWithError("no car to keep");
        return;
    }
    for (auto _ : state) {
        game.garage->keep(game.car);
        game.garage->finishSaving();   // on this thread: compose, encode, write
    }
    // Baseline: the same whole picture composed once, then written by the screenshot writer in one go.
    garage::PortraitPainter painter(game.car.whole, {garage::Garage::kPortraitArea, garage::Garage::kPictureWidth,
                                                     garage::Garage::kPictureHeight});
    auto t0 = Clock::now();
    while (!painter.step()) {
    }
    const double composeMs = ms(Clock::now() - t0);
    t0 = Clock::now();
    std::string error;
    engine::render::writePng((game.dir / "plain.png").string(), painter.width(), painter.height(),
                             painter.pixels().data(), error);
    const double stbMs = ms(Clock::now() - t0);
    state.counters["compose_whole_ms"] = composeMs;
    state.counters["screenshot_writer_whole_ms"] = stbMs;
    state.counters["layers"] = double(game.car.whole.size());
    state.counters["kept"] = double(game.garage->cars().size());
}
BENCHMARK(BM_KeepOneCar)->Unit(benchmark::kMillisecond)->Iterations(12);

// Frames of the final drive (where the game is while the car is kept) paced at 60 a second, as the
// window's vsync paces them, with the process held to one core. Reports the longest frame while the
// save runs against the longest of as many frames without it.
void framesDuringSave(benchmark::State& state, garage::Garage::Saving saving) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    cpu_set_t before;
    sched_getaffinity(0, sizeof before, &before);
    sched_setaffinity(0, sizeof one, &one);   // threads made from here on share it
    {
        Game game(saving);
        game.engine.startScene("Lastscene");
        for (int i = 0; i < 60; ++i) game.engine.step(kFrame);
        double cpu = 0;
        auto frame = [&] {
            const auto start = Clock::now();
            const double cpu0 = threadCpuMs();
            game.engine.step(kFrame);
            const auto took = Clock::now() - start;
            cpu = threadCpuMs() - cpu0;
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
            return ms(took);
        };
        double worstSaving = 0, worstPlain = 0, worstSavingCpu = 0, saveMs = 0;
        long savingFrames = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            game.garage->keep(game.car);
            int n = 0;
            for (; game.garage->isSaving() && n < 2000; ++n) {
                worstSaving = std::max(worstSaving, frame());
                worstSavingCpu = std::max(worstSavingCpu, cpu);
            }
            saveMs = ms(Clock::now() - start);
            savingFrames += n;
            for (int i = 0; i < n; ++i) worstPlain = std::max(worstPlain, frame());
        }
        state.counters["worst_frame_saving_ms"] = worstSaving;
        state.counters["worst_frame_plain_ms"] = worstPlain;
        state.counters["worst_frame_saving_cpu_ms"] = worstSavingCpu;
        state.counters["frames_per_save"] = double(savingFrames) / double(state.iterations());
        state.counters["save_wall_ms"] = saveMs;
    }
    sched_setaffinity(0, sizeof before, &before);
}
void BM_FramesDuringSaveOnWorker(benchmark::State& state) { framesDuringSave(state, garage::Garage::Saving::OnWorker); }
void BM_FramesDuringSaveOverFrames(benchmark::State& state) { framesDuringSave(state, garage::Garage::Saving::OverFrames); }
BENCHMARK(BM_FramesDuringSaveOnWorker)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FramesDuringSaveOverFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the title's door to the garage's first frame: the scene built, the cars read and checked, the
// first page's pictures decoded. Arg: the number of kept cars.
void BM_GarageSceneReady(benchmark::State& state) {
    Game game(garage::Garage::Saving::OverFrames);
    for (int i = 0; i < state.range(0); ++i) game.garage->keep(game.car);
    game.garage->finishSaving();
    double first = -1, worst = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        game.engine.startScene("Garage");
        game.engine.step(kFrame);
        const double took = ms(Clock::now() - start);
        if (first < 0) first = took;   // the room's pictures decoded for the first time in this process
        worst = std::max(worst, took);
    }
    state.counters["first_open_ms"] = first;
    state.counters["worst_ms"] = worst;
    state.counters["cars"] = double(game.garage->cars().size());
}
BENCHMARK(BM_GarageSceneReady)->Arg(0)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
