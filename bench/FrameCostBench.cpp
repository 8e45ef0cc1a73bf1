// Frame cost of the real renderer: each scene of the play runs a fixed number of frames in an SDL window
// (vsync off, no frame cap) and reports frames per second and CPU milliseconds per frame (every thread
// of the process, the GL driver's too), beside an empty scene measured in the same run; the overdraw of
// its draw lists (device-free); the time from a scene load to that scene's first frame on screen, for a
// scene visited before; and the process's peak memory. Run it through bench/frame-cost.sh, which gives
// it a private X server with software GL on two cores; it prints the targets met or not.
#include <SDL.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "content/BuildList.h"
#include "content/PictureCache.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/render/Overdraw.h"
#include "platform/adnet/HouseAdNetwork.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/SilentAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "settings/Keys.h"
#include "shell/AppController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 600;
// Targets on a weak device (two cores of software GL at 1920 x 1080).
constexpr double kTargetFps = 60, kTargetOverdraw = 2.5, kTargetBlended = 1.5, kTargetSceneChangeMs = 20,
                 kTargetMemoryMiB = 200;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Resident memory of the process, from the kernel: "VmHWM:" its peak, "VmRSS:" now.
double memoryMiB(const char* which = "VmHWM:") {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == which) {
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

struct Play {
    const char* label;
    const char* scene;
    const char* setUp;     // scenario lines run before the measure
    const char* measured;  // scenario lines of the measured frames (kFrames of them)
};

// The soap scrubbed across the car, back and forth, for 600 frames, then let go (a finger held on
// into the next scene would keep its taps from landing).
const char* const kScrubbingThenLetGo = [] {
    static std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "move " + std::to_string(600 + 680 * (i % 2)) + " " + std::to_string(300 + 40 * (i % 7)) + "\nframes 10\n";
    lines += "release\n";
    return lines.c_str();
}();

// The scenes of the play, each in its busiest moment.
const Play kPlays[] = {
    {"empty scene", "Empty", "frames 2", "frames 600"},
    {"car carousel", "CarSelectionScene1", "wait 0.5\ntap-object Canvas/StartButton\nwait 4",
     "tap-object LeftArrow\nframes 298\ntap-object RightArrow\nframes 298"},
    {"dirt drive, racing", "DirtDriveScene", "wait 0.3\npress 230 230\nwait 1", "frames 600\nrelease"},
    {"wash bay, soap painting", "CarWashingscene",
     "wait 2.5\ntap-object Canvas/UiButtons/Soapbtn\nwait 0.5\npress-object Tools/Soap\nmove 700 420\nwait 0.2",
     kScrubbingThenLetGo},
    {"final drive, racing", "Lastscene", "wait 0.3\npress 230 230\nwait 1", "frames 600"},
};

struct Figures {
    double fps = 0, cpuMs = 0, overdraw = 0, blended = 0;
    int frames = 0;
    engine::render::DrawingSizeCap::Size drawnAt{0, 0};  // at the end of the scene's frames
};

const char* verdict(bool met) {
    return met ? "met" : "NOT met";
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1920, height = 1080;
    bool fullSize = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--full-size") {
            fullSize = true;
        } else if (std::sscanf(argv[i], "%dx%d", &width, &height) != 2) {
            std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT] [--full-size]\n", argv[0]);
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // the measure wants every frame the device can draw
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_framecost: no display (%s); run it through bench/frame-cost.sh\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("frame cost", 0, 0, width, height, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "bench_framecost: cannot open a window (%s)\n", SDL_GetError());
        return 2;
    }
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() / "bench-framecost-prefs.txt";
    std::filesystem::remove(prefs);
    int exitCode = 0;
    {
        headless::SilentAudio audio;
        headless::HeadlessDevice device;
        engine::Engine engine;
        engine.setAudio(&audio);
        engine.setDevice(&device);
        adnet::HouseAdNetwork ads(engine);
        engine.setAdNetwork(&ads);
        AppController::resetStatics();
        engine.onScreenResize.push_back(AppController::setScreenSize);
        engine.prefs().open(prefs);
        engine.prefs().setInt(keys::kConsentAnswered, 1);
        content::registerScenes(engine.scenes());
        engine.scenes().add("Empty", [](engine::Scene& scene) { scene.createRoot("Camera").addComponent<engine::Camera>(); });

        std::string why;
        auto renderer = sdl::SdlRenderer::create(window, engine, why);
        if (!renderer) {
            std::fprintf(stderr, "bench_framecost: cannot draw in the window (%s)\n", why.c_str());
            return 2;
        }
        renderer->setSizeCap(!fullSize);
        int w = 0, h = 0;
        renderer->outputSize(w, h);
        engine.setScreenSize(w, h);

        Figures now;
        bool measuring = false;
        engine.onFrameEnd = [&] {
            renderer->present();
            if (!measuring) return;
            const engine::render::Overdraw o = engine::render::measureOverdraw(renderer->frame().drawList());
            now.overdraw += o.drawn;
            now.blended += o.blended;
            ++now.frames;
        };
        app::ScenarioHost host;
        host.engine = &engine;
        host.frameTime = kFrame;
        host.stepFrame = [&] {
            SDL_PumpEvents();
            renderer->beginFrame();
            engine.step(kFrame);
        };
        app::ScenarioRunner runner(host);

        std::printf("frame cost at %d x %d, %d frames a scene, renderer %s, %s\n\n", w, h, kFrames,
                    renderer->description().c_str(),
                    renderer->sizeCapped() ? "drawing smaller and scaling up (at the size each scene ends at)"
                                           : "drawing at full size");
        std::printf("%-26s %8s %10s %10s %9s %12s %s\n", "scene", "fps", "CPU ms", "overdraw", "blended", "drawn at",
                    "  MiB now / peak");
        std::vector<std::pair<const Play*, Figures>> results;
        double emptySceneMemory = 0;  // the window, SDL and the GL driver with nothing to draw
        for (const Play& play : kPlays) {
            if (!engine.startScene(play.scene) || !runner.runText(play.setUp, play.label)) {
                std::fprintf(stderr, "bench_framecost: %s: %s\n", play.label, runner.error().c_str());
                return 1;
            }
            now = {};
            measuring = true;
            const double wall0 = wallSeconds(), cpu0 = cpuSeconds();
            const bool ok = runner.runText(play.measured, play.label);
            const double wall = wallSeconds() - wall0, cpu = cpuSeconds() - cpu0;
            measuring = false;
            if (!ok || now.frames == 0) {
                std::fprintf(stderr, "bench_framecost: %s: %s\n", play.label, runner.error().c_str());
                return 1;
            }
            now.fps = now.frames / wall;
            now.cpuMs = cpu * 1000.0 / now.frames;
            now.overdraw /= now.frames;
            now.blended /= now.frames;
            now.drawnAt = renderer->drawnAt();
            std::printf("%-26s %8.1f %10.2f %9.2fx %8.2fx %12s %6.0f / %.0f\n", play.label, now.fps, now.cpuMs,
                        now.overdraw, now.blended,
                        (std::to_string(now.drawnAt.width) + " x " + std::to_string(now.drawnAt.height)).c_str(),
                        memoryMiB("VmRSS:"), memoryMiB());
            std::fflush(stdout);
            results.push_back({&play, now});
            if (results.size() == 1) emptySceneMemory = memoryMiB("VmRSS:");
        }

        // Scene changes: each scene of the play loaded once before (above), then again from another one.
        // The frames after it show what of the change is the drawing of one frame.
        std::printf("\n%-26s %18s %16s %12s\n", "scene change", "load to first frame", "a later frame", "the change");
        double worstChangeMs = 0;
        const char* order[] = {"CarSelectionScene1", "DirtDriveScene", "CarWashingscene", "Lastscene", "CarSelectionScene1"};
        for (size_t i = 1; i < std::size(order); ++i) {
            const double t0 = wallSeconds();
            engine.scenes().loadScene(order[i]);
            host.stepFrame();  // the load runs at the end of this frame's steps; the frame shows the new scene
            const double ms = (wallSeconds() - t0) * 1000.0;
            worstChangeMs = std::max(worstChangeMs, ms);
            const double settle0 = wallSeconds();
            runner.runText("frames 30", "settle");
            const double frameMs = (wallSeconds() - settle0) * 1000.0 / 30;
            std::printf("%-26s %15.1f ms %13.1f ms %9.1f ms\n", (std::string("to ") + order[i]).c_str(), ms, frameMs,
                        ms - frameMs);
        }
        const double memory = memoryMiB();
        const content::PictureCache& pictures = content::PictureCache::shared();
        std::printf("\npeak memory of the process: %.0f MiB; with the empty scene: %.0f MiB (the window, SDL and "
                    "the GL driver); pictures decoded: %.0f MiB, of which %.0f MiB are on the CPU, the rest in the "
                    "renderer's copy only\n",
                    memory, emptySceneMemory, double(pictures.bytes()) / 1048576.0,
                    double(pictures.cpuBytes()) / 1048576.0);

        std::printf("\ntargets\n");
        const Figures& empty = results.front().second;
        for (size_t i = 1; i < results.size(); ++i) {
            const Figures& f = results[i].second;
            const bool met = f.fps >= kTargetFps && f.overdraw <= kTargetOverdraw && f.blended <= kTargetBlended;
            if (!met) exitCode = 1;
            std::printf("  %-24s %5.1f fps (>= %.0f; empty scene %.0f), overdraw %.2fx (<= %.1f), blended %.2fx "
                        "(<= %.1f): %s\n",
                        results[i].first->label, f.fps, kTargetFps, empty.fps, f.overdraw, kTargetOverdraw, f.blended,
                        kTargetBlended, verdict(met));
        }
        std::printf("  %-24s %5.1f ms (<= %.0f): %s\n", "scene change", worstChangeMs, kTargetSceneChangeMs,
                    verdict(worstChangeMs <= kTargetSceneChangeMs));
        std::printf("  %-24s %5.0f MiB (<= %.0f): %s\n", "memory", memory, kTargetMemoryMiB,
                    verdict(memory <= kTargetMemoryMiB));
        if (worstChangeMs > kTargetSceneChangeMs || memory > kTargetMemoryMiB) exitCode = 1;
        engine.onFrameEnd = nullptr;
    }
    std::filesystem::remove(prefs);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}
