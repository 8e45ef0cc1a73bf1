// Start-up cost of the art and sound kit: synthesising every sound, and loading the pictures of one
// scene (each scene kind, for car 0). Targets: all of it within 1 s on one core, and under 128 MiB of
// texture memory for a scene. The plain baseline is reading the same files' bytes from disk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/sound/Sounds.h"
#include "engine/Log.h"

namespace {

using content::art::SceneKind;

double secondsToReadFiles(const std::vector<std::string>& names) {
    const auto dir = content::Assets::defaultDir() / "art";
    const auto start = std::chrono::steady_clock::now();
    size_t bytes = 0;
    for (const auto& n : names) {
        std::ifstream in(dir / (n + ".png"), std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes += data.size();
    }
    benchmark::DoNotOptimize(bytes);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SynthesiseSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::synthesiseSounds());
}
BENCHMARK(BM_SynthesiseSounds)->Unit(benchmark::kMillisecond);

void BM_LoadSceneArt(benchmark::State& state) {
    const auto kind = SceneKind(state.range(0));
    const auto names = content::art::sceneArt(kind, 0);
    const double baseline = secondsToReadFiles(names);
    engine::Log log;
    size_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        content::Assets assets(content::Assets::defaultDir(), log);
        for (const auto& n : names) benchmark::DoNotOptimize(assets.texture(n));
        bytes = assets.textureBytes();
    }
    const double perLoad =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
    state.counters["pictures"] = double(names.size());
    state.counters["texture_MiB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["x_raw_read"] = perLoad / baseline;
}
BENCHMARK(BM_LoadSceneArt)
    ->ArgName("scene")   // 0 selection, 1 dirt drive, 2 washing, 3 final drive
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);

// What has to be ready before the heaviest scene can show: every sound plus the washing scene's art.
void BM_StartupSoundsAndWashingArt(benchmark::State& state) {
    const auto names = content::art::sceneArt(SceneKind::Washing, 0);
    engine::Log log;
    for (auto _ : state) {
        benchmark::DoNotOptimize(content::synthesiseSounds());
        content::Assets assets(content::Assets::defaultDir(), log);
        for (const auto& n : names) benchmark::DoNotOptimize(assets.texture(n));
    }
}
BENCHMARK(BM_StartupSoundsAndWashingArt)->Unit(benchmark::kMillisecond);

}  // namespace
