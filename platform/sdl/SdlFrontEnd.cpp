/*
 * Runs the game in an SDL window. open() starts SDL, creates the window and its renderer and wraps
 * them in a Window, which does the work of the per-frame calls; those therefore need a successful
 * open() first. In a frame, pumpInput() turns events into input and state flags, frameTime()
 * measures or fixes the frame's length, present() shows the picture and endFrame() waits out the
 * rest. updateState() derives the state the engine is told from the flags, while paused() decides
 * whether frames stop.
 */
#include "platform/sdl/SdlFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "platform/device/DesktopDevice.h"
#include "platform/headless/SilentAudio.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/KeepGlDriverLoaded.h"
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

}  // namespace

// SDL's lifetime: initialised first, shut down last.
struct SdlFrontEnd::Library {
    bool ok;
    Library() {
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#if defined(__linux__) && !defined(__ANDROID__)
        // No session folder means no Wayland: do not let its client library complain on the way.
        if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("XDG_RUNTIME_DIR"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
        // The tests run in this order because the later ones need a started video system. open()
        // puts SDL's error text into its message, which is why onlyVirtual() sets one itself.
        ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 && SDL_GetNumVideoDisplays() > 0 && !onlyVirtual();
    }
    // SDL falls back to drivers that show nothing; they count only when asked for by name.
    static bool onlyVirtual() {
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver != "offscreen" && driver != "dummy") return false;
        // The variable may hold a list, so the driver's name is searched for within it:
        // "x11,dummy" counts as asking for dummy.
        if (asked && std::string(asked).find(driver) != std::string::npos) return false;
        SDL_SetError("no video device");
        return true;
    }
    ~Library() { SDL_Quit(); }
};

namespace {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// A desktop window of the reference shape that fits the screen; the whole screen on phones and tablets.
SDL_Window* openWindow(const WindowSettings& settings) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    int w = 1280, h = 720;
    if (kMobile) {
        flags |= SDL_WINDOW_FULLSCREEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE;
        SDL_Rect usable{};
        if (settings.size) {
            w = settings.size->first;
            h = settings.size->second;
        } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // Takes four fifths of the usable width, at most 1600, in 16:9, then refits by height
            // if that is too tall. On 1920 x 1040 the width 1536 gives a height of 864, over the
            // limit of 832, so the window becomes 1479 x 832.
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

// Falls back to the silent output instead of returning null, so audio() can dereference the result
// without a check.
std::unique_ptr<engine::AudioOut> openAudio(engine::Log& log) {
    std::string why;
    if (auto audio = SdlAudio::open(log, why)) return audio;
    log.warning("no sound device (" + why + "); the game plays on without sound");
    return std::make_unique<headless::SilentAudio>();
}

}  // namespace

// One window running the engine: SDL, the window and its renderer, input, sound, pacing, the app state.
struct SdlFrontEnd::Window {
    // Takes over the window and renderer. Members are initialised in the order they are declared,
    // so renderer_ has to stay declared before pacer_, which is built from its vsync().
    Window(engine::Engine& engine, SDL_Window* window, std::unique_ptr<SdlRenderer> renderer,
           std::optional<float> fixedFrameTime, const std::filesystem::path& gameFolder)
        : engine_(engine),
          window_(window),
          renderer_(std::move(renderer)),
          device_(engine.log(), gameFolder),
          input_(engine.input()),
          pacer_(renderer_->vsync()),
          fixedFrameTime_(fixedFrameTime) {
        SDL_StopTextInput();  // the game types nothing; no on-screen keyboard
        audio_ = openAudio(engine.log());
        syncScreenSize();
    }

    // Returns false when the game stands still and no frame is to be run. The first call after a
    // pause begins still returns true, so that the engine gets one frame in which to handle the
    // state change.
    bool pumpInput() {
        pumpEvents();
        if (paused() && !fixedFrameTime_) {
            // In the background the game stands still; one frame delivers the app-state report.
            if (pauseReported_) {
                // With a null event the wait leaves what arrived in the queue for the next
                // pumpEvents(). It ends after 100 ms at the latest, which keeps the paused loop
                // from spinning. The restart keeps the time spent here out of the next frame's
                // length.
                SDL_WaitEventTimeout(nullptr, 100);
                pacer_.restart();
                return false;
            }
            pauseReported_ = true;
        }
        syncScreenSize();
        return true;
    }

    float frameTime() {
        // Called even when the frame time is fixed and dt goes unused, because endFrame() paces
        // the frame from this start.
        const float dt = pacer_.beginFrame();
        renderer_->beginFrame();
        return fixedFrameTime_ ? *fixedFrameTime_ : dt;
    }

    void present() {
        if (!paused()) renderer_->present();
    }

    void endFrame() {
        syncKeepAwake();
        pacer_.endFrame();
    }

    // Losing the focus alone does not count: the engine is told Background, but frames go on being
    // run and shown while the window may still be visible.
    bool paused() const { return minimised_ || backgrounded_; }

    void syncScreenSize() {
        int w = 0, h = 0;
        renderer_->outputSize(w, h);
        // A size of zero, which outputSize() also gives on failure, is not passed on; the engine
        // keeps its last good size.
        if (w > 0 && h > 0 && (w != engine_.screenWidth() || h != engine_.screenHeight())) engine_.setScreenSize(w, h);
    }

    // SDL keeps the screen awake unless told otherwise; the game decides.
    void syncKeepAwake() {
        // keepAwake_ starts unset, so the first call applies the device's wish whatever it is;
        // later calls reach SDL only on a change.
        if (keepAwake_ && *keepAwake_ == device_.keepScreenOn()) return;
        keepAwake_ = device_.keepScreenOn();
        if (*keepAwake_)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }

    void report(engine::AppState s) {
        // Several events can lead to the same state, such as the two for entering the background;
        // the engine hears of it once.
        if (s == reported_) return;
        reported_ = s;
        // Presses are let go before the engine hears of the change, since their release may happen
        // while the window gets no events.
        if (s == engine::AppState::Background) input_.cancelAll();
        engine_.reportAppState(s);
    }

    void updateState() {
        const bool background = minimised_ || backgrounded_ || !focused_;
        report(background ? engine::AppState::Background : engine::AppState::Foreground);
        // Rearms the single frame that pumpInput() lets through at the start of the next pause.
        if (!paused()) pauseReported_ = false;
    }

    void toggleFullScreen() {
        // The desktop full-screen flag includes the SDL_WINDOW_FULLSCREEN bit, so this test
        // recognises both kinds.
        const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    void pumpEvents() {
        int drawableW = engine_.screenWidth(), drawableH = engine_.screenHeight();
        renderer_->outputSize(drawableW, drawableH);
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
                    // Held-down repeats are kept from toggling back and forth; they fall through
                    // to the input like other keys, as does F11 on mobile.
                    if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat && !kMobile) {
                        toggleFullScreen();
                        break;
                    }
                    [[fallthrough]];
                default:
                    input_.handle(e, window_.get(), drawableW, drawableH);
                    break;
            }
        }
    }

    engine::Engine& engine_;
    // Destroyed in reverse: sound, renderer, then the window.
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<engine::AudioOut> audio_;
    device::DesktopDevice device_;
    SdlInput input_;
    FramePacer pacer_;
    std::optional<float> fixedFrameTime_;
    bool focused_ = true, minimised_ = false, backgrounded_ = false;
    bool pauseReported_ = false;
    std::optional<bool> keepAwake_;
    engine::AppState reported_ = engine::AppState::Foreground;
};

SdlFrontEnd::SdlFrontEnd(WindowSettings settings) : settings_(std::move(settings)) {}

// Defaulted here because the unique_ptr members need Library and Window to be complete types when
// they are destroyed.
SdlFrontEnd::~SdlFrontEnd() = default;

bool SdlFrontEnd::open(engine::Engine& engine, std::string& why) {
    sdl_ = std::make_unique<Library>();
    if (!sdl_->ok) {
        why = std::string("no display to open a window on (") + SDL_GetError() +
              "); to play without one use --headless, with --script FILE or --screenshot-after SECONDS FILE";
        return false;
    }
    SDL_Window* window = openWindow(settings_);
    if (!window) {
        why = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    std::string error;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::create(window, engine, error);
    if (!renderer) {
        // Until Window takes it over, the window is a bare pointer, so this exit must destroy it
        // by hand.
        SDL_DestroyWindow(window);
        why = "cannot draw in the window (" + error + ")";
        return false;
    }
    // Must follow the creation of the renderer: it can only hold on to a driver that is already
    // loaded.
    keepGlDriverLoaded();
    renderer->setSizeCap(!settings_.fullSize);
    window_ = std::make_unique<Window>(engine, window, std::move(renderer), settings_.fixedFrameTime, settings_.gameFolder);
    return true;
}

engine::AudioOut& SdlFrontEnd::audio() { return *window_->audio_; }
engine::Device& SdlFrontEnd::device() { return window_->device_; }
bool SdlFrontEnd::pumpInput() { return window_->pumpInput(); }
float SdlFrontEnd::frameTime() { return window_->frameTime(); }
void SdlFrontEnd::present() { window_->present(); }
void SdlFrontEnd::endFrame() { window_->endFrame(); }
bool SdlFrontEnd::screenshot(const std::string& path, std::string& why) {
    return window_->renderer_->screenshot(path, why);
}
void SdlFrontEnd::setNetwork(bool on) { window_->device_.networkOverride = on; }
// SDL shows a message box before it is started, on whichever desktop there is; with none the console
// line stays the only word. The texts are UTF-8: on X the box draws in the character set of the C
// library's locale, which is plain ASCII until the program sets one, and would end a line at the first
// accented letter.
void SdlFrontEnd::tellUser(const std::string& text) {
    const char* was = std::setlocale(LC_CTYPE, nullptr);
    // Copied because a later setlocale() may overwrite the string it returned; the copy restores
    // the locale at the end.
    const std::string before = was ? was : "C";
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "");
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, kTitle, text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "carwash: cannot show that in a box on the screen (%s)\n", SDL_GetError());
    std::setlocale(LC_CTYPE, before.c_str());
}

}  // namespace sdl
