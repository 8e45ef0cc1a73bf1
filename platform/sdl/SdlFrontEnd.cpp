#include "platform/sdl/SdlFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/Game.h"
#include "app/Scenario.h"
#include "engine/Engine.h"
#include "platform/adnet/HouseAdNetwork.h"
#include "platform/device/DesktopDevice.h"
#include "platform/headless/SilentAudio.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

namespace sdl {

namespace {

#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr bool kMobile = true;
#else
constexpr bool kMobile = false;
#endif

constexpr const char* kTitle = "Bubble Car Wash";

// SDL's lifetime: initialised first, shut down last.
struct SdlLibrary {
    bool ok;
    SdlLibrary() {
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#if defined(__linux__) && !defined(__ANDROID__)
        // No session folder means no Wayland: do not let its client library complain on the way.
        if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("XDG_RUNTIME_DIR"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
        ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 && SDL_GetNumVideoDisplays() > 0 && !onlyVirtual();
    }
    // SDL falls back to drivers that show nothing; they count only when asked for by name.
    static bool onlyVirtual() {
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver != "offscreen" && driver != "dummy") return false;
        if (asked && std::string(asked).find(driver) != std::string::npos) return false;
        SDL_SetError("no video device");
        return true;
    }
    ~SdlLibrary() {
        SDL_Quit();
    }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// A desktop window of the reference shape that fits the screen; the whole screen on phones and tablets.
SDL_Window* openWindow(const app::Options& options) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    int w = 1280, h = 720;
    if (kMobile) {
        flags |= SDL_WINDOW_FULLSCREEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE;
        SDL_Rect usable{};
        if (options.screenSet) {
            w = options.screenWidth;
            h = options.screenHeight;
        } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            w = std::min(1600, usable.w * 4 / 5);
            h = w * 9 / 16;
            if (h > usable.h * 4 / 5) {
                h = usable.h * 4 / 5;
                w = h * 16 / 9;
            }
        }
    }
    return SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
}

// One window running the engine: events, the frame and its pacing, the app state.
class WindowedGame {
public:
    WindowedGame(engine::Engine& engine, SDL_Window* window, SdlRenderer& renderer, device::DesktopDevice& device,
                 bool scripted)
        : engine_(engine),
          window_(window),
          renderer_(renderer),
          device_(device),
          input_(engine.input()),
          pacer_(renderer.vsync()),
          scripted_(scripted) {
        SDL_StopTextInput();  // the game types nothing; no on-screen keyboard
        engine_.onFrameEnd = [this] {
            if (!paused()) renderer_.present();
        };
        syncScreenSize();
    }
    ~WindowedGame() { engine_.onFrameEnd = nullptr; }

    // One frame of real time (or of `fixedDt` for scripts, so they run as they do headless).
    void frame(std::optional<float> fixedDt = std::nullopt) {
        pumpEvents();
        if (paused() && !scripted_) {
            // In the background the game stands still; one frame delivers the app-state report.
            if (pauseReported_) {
                SDL_WaitEventTimeout(nullptr, 100);
                pacer_.restart();
                return;
            }
            pauseReported_ = true;
        }
        const float dt = pacer_.beginFrame();
        syncScreenSize();
        engine_.step(fixedDt ? *fixedDt : dt);
        syncKeepAwake();
        pacer_.endFrame();
    }

    bool screenshot(const std::string& path, std::string& why) { return renderer_.screenshot(path, why); }

private:
    bool paused() const { return minimised_ || backgrounded_; }

    void syncScreenSize() {
        int w = 0, h = 0;
        renderer_.outputSize(w, h);
        if (w > 0 && h > 0 && (w != engine_.screenWidth() || h != engine_.screenHeight())) engine_.setScreenSize(w, h);
    }

    // SDL keeps the screen awake unless told otherwise; the game decides.
    void syncKeepAwake() {
        if (keepAwake_ && *keepAwake_ == device_.keepScreenOn()) return;
        keepAwake_ = device_.keepScreenOn();
        if (*keepAwake_)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }

    void report(engine::AppState s) {
        if (s == reported_) return;
        reported_ = s;
        if (s == engine::AppState::Background) input_.cancelAll();
        engine_.reportAppState(s);
    }

    void updateState() {
        const bool background = minimised_ || backgrounded_ || !focused_;
        report(background ? engine::AppState::Background : engine::AppState::Foreground);
        if (!paused()) pauseReported_ = false;
    }

    void toggleFullScreen() {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    void pumpEvents() {
        int drawableW = engine_.screenWidth(), drawableH = engine_.screenHeight();
        renderer_.outputSize(drawableW, drawableH);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                case SDL_APP_TERMINATING:
                    engine_.quit();
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                case SDL_APP_DIDENTERBACKGROUND:
                    backgrounded_ = true;
                    updateState();
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    backgrounded_ = false;
                    updateState();
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            focused_ = false;
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            focused_ = true;
                            break;
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_HIDDEN:
                            minimised_ = true;
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_SHOWN:
                        case SDL_WINDOWEVENT_MAXIMIZED:
                            minimised_ = false;
                            break;
                        default:
                            break;
                    }
                    updateState();
                    break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat && !kMobile) {
                        toggleFullScreen();
                        break;
                    }
                    [[fallthrough]];
                default:
                    input_.handle(e, window_, drawableW, drawableH);
                    break;
            }
        }
    }

    engine::Engine& engine_;
    SDL_Window* window_;
    SdlRenderer& renderer_;
    device::DesktopDevice& device_;
    SdlInput input_;
    FramePacer pacer_;
    bool scripted_;
    bool focused_ = true, minimised_ = false, backgrounded_ = false;
    bool pauseReported_ = false;
    std::optional<bool> keepAwake_;
    engine::AppState reported_ = engine::AppState::Foreground;
};

std::unique_ptr<engine::AudioOut> openAudio(engine::Log& log) {
    std::string why;
    if (auto audio = SdlAudio::open(log, why)) return audio;
    log.warning("no sound device (" + why + "); the game plays on without sound");
    return std::make_unique<headless::SilentAudio>();
}

}  // namespace

int runWindowed(const app::Options& options) {
    SdlLibrary sdl;
    if (!sdl.ok) {
        std::fprintf(stderr,
                     "carwash: no display to open a window on (%s); to play without one use --headless, with "
                     "--script FILE or --screenshot-after SECONDS FILE\n",
                     SDL_GetError());
        return 2;
    }
    // The outputs outlive the engine: unloading the last scene still stops its sounds.
    std::unique_ptr<engine::AudioOut> audio;
    std::unique_ptr<device::DesktopDevice> device;
    engine::Engine engine;
    device = std::make_unique<device::DesktopDevice>(engine.log());
    engine.setDevice(device.get());
    // House ads answer after a short wait on a worker thread, as a real network would.
    adnet::HouseAdSettings adSettings;
    adSettings.latency = 0.4;
    adSettings.useWorkerThread = true;
    adnet::HouseAdNetwork ads(engine, adSettings);
    engine.setAdNetwork(&ads);
    std::string message;
    if (!app::configureGame(engine, options, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    }

    std::unique_ptr<SDL_Window, WindowDeleter> window(openWindow(options));
    if (!window) {
        std::fprintf(stderr, "carwash: cannot open a window (%s)\n", SDL_GetError());
        return 2;
    }
    std::string why;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::create(window.get(), engine, why);
    if (!renderer) {
        std::fprintf(stderr, "carwash: cannot draw in the window (%s)\n", why.c_str());
        return 2;
    }
    audio = openAudio(engine.log());
    engine.setAudio(audio.get());
    app::addGameSounds(*audio);

    const bool scripted = !options.script.empty();
    WindowedGame game(engine, window.get(), *renderer, *device, scripted);

    std::optional<std::pair<double, std::string>> shotAfter = options.screenshotAfter;
    bool shotFailed = false;
    const auto takeShotWhenDue = [&] {
        if (!shotAfter || engine.time().time + 1e-9 < shotAfter->first) return;
        std::string error;
        if (!game.screenshot(shotAfter->second, error)) {
            std::fprintf(stderr, "carwash: %s\n", error.c_str());
            shotFailed = true;
        }
        shotAfter.reset();
        if (!scripted) engine.quit();  // the picture was what this run was for
    };

    app::ScenarioHost host;
    host.engine = &engine;
    host.frameTime = options.frameTime;
    host.stepFrame = [&] {
        game.frame(options.frameTime);
        takeShotWhenDue();
    };
    host.setNetwork = [&](bool on) { device->networkOverride = on; };
    host.screenshot = [&](const std::string& path, std::string& error) { return game.screenshot(path, error); };
    app::ScenarioRunner runner(host);  // before the first scene, so expect-log sees every line

    if (!app::startFirstScene(engine, options, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    }
    if (scripted) {
        if (!runner.runFile(options.script)) {
            std::fprintf(stderr, "scenario failed: %s\n", runner.error().c_str());
            return 1;
        }
        std::printf("scenario passed: %s\n", options.script.c_str());
        return shotFailed ? 1 : 0;
    }
    while (!engine.quitRequested()) {
        game.frame();
        takeShotWhenDue();
    }
    return shotFailed ? 1 : 0;
}

}  // namespace sdl
