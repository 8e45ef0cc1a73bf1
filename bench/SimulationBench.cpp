// Headless simulation speed and start-up: how many frames a second the engine steps the real
// car-selection scene (the carousel stepping, ten blinking cars, the UI), against the same engine
// stepping an empty scene in the same run, and how long it takes from nothing to the first frame of the
// game (the build list, the sounds and the start-up, consent and selection scenes' art).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Game.h"
#include "content/BuildList.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/SilentAudio.h"
#include "settings/Keys.h"
#include "shell/AppController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
    headless::SilentAudio audio;
    headless::HeadlessDevice device;
    engine::Engine engine;
    Game() {
        engine.setAudio(&audio);
        engine.setDevice(&device);
        content::registerScenes(engine.scenes());
        engine.prefs().setInt(keys::kConsentAnswered, 1);
    }
};

// Seconds per frame of the same engine stepping an empty scene: the plain baseline.
double emptyFrameSeconds() {
    engine::Engine engine;
    engine.scenes().add("Empty", [](engine::Scene&) {});
    engine.startScene("Empty");
    constexpr int kFrames = 200000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) engine.step(kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

void BM_StepCarSelection(benchmark::State& state) {
    AppController::resetStatics();
    Game game;
    game.engine.startScene("CarSelectionScene1");
    // Past the opening step, so the arrows are free; a left step every 3.5 s keeps the carousel moving.
    for (int i = 0; i < 300; ++i) game.engine.step(kFrame);
    engine::SceneObject* left = game.engine.find("LeftArrow");
    engine::Camera* camera = game.engine.mainCamera();
    if (!left || !camera || !left->getComponent<engine::Collider>()) {
        state.SkipWithError("the car-selection scene has no left arrow to press");
        return;
    }
    const engine::Vec2 c = left->getComponent<engine::Collider>()->worldCenter();
    const engine::Vec3 s = camera->worldToScreen({c.x, c.y, 0});
    const engine::Vec2 press{s.x, s.y};
    long frame = 0;
    for (auto _ : state) {
        if (++frame % 210 == 0) {
            game.engine.input().feed(engine::PointerEventKind::Down, 0, press);
            game.engine.input().feed(engine::PointerEventKind::Up, 0, press);
        }
        game.engine.step(kFrame);
    }
    state.counters["left_steps"] = double(frame / 210);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) game.engine.step(kFrame);
    const double carouselFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 2000;
    const double emptyFrame = emptyFrameSeconds();
    state.counters["empty_frame_ns"] = emptyFrame * 1e9;
    state.counters["carousel_frame_ns"] = carouselFrame * 1e9;
    state.counters["ratio_vs_empty"] = carouselFrame / emptyFrame;
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StepCarSelection);

// From an empty process state to the car-selection scene's first frame, as a player starts the game.
void BM_StartUpToTheCarousel(benchmark::State& state) {
    for (auto _ : state) {
        AppController::resetStatics();
        Game game;
        app::addGameSounds(game.audio);
        game.engine.startScene(0);
        while (game.engine.scenes().active()->name() != "CarSelectionScene1") game.engine.step(kFrame);
        game.engine.step(kFrame);
    }
}
BENCHMARK(BM_StartUpToTheCarousel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
