#pragma once
// The engine context: owns the scenes, the clock, input, the scheduler, the registries the frame
// walks, the preferences store, the log and the random generator, and holds the platform outputs.
// Engine::step is the one place that decides what runs when (see Engine.cpp). The scheduler, the
// registries and what the passes keep between frames are the engine's own (engine/internal/, Engine.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AppState.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Catalogue.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

class Camera;
class Collider;
class SpriteRenderer;
class LineRenderer;
class ParticleEffect;
class Animator;
class Canvas;
class AdNetwork;
class Scheduler;
struct Registries;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Platform outputs; the engine does not own them. Defaults are silent stand-ins.
    void setAudio(AudioOut* audio);
    void setDevice(Device* device);
    AudioOut& audio() { return *audio_; }
    Device& device() { return *device_; }
    // The ads network; without one every load fails with a clear error (see AdNetwork.cpp).
    void setAdNetwork(AdNetwork* network) { adNetwork_ = network; }
    AdNetwork& adNetwork();

    Log& log() { return log_; }
    Prefs& prefs() { return prefs_; }
    // The grown-ups' texts in the player's language (English until the game loads a catalogue).
    Catalogue& catalogue() { return catalogue_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    const Time& time() const { return time_; }
    Time& timeSettings() { return time_; }
    Scenes& scenes() { return scenes_; }
    MainThreadQueue& mainThread() { return queue_; }
    AppStateNotifier& appState() { return appState_; }

    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    void setScreenSize(int w, int h);
    // The screen's edges that are taken (pixels): by notches and rounded corners, and then by what an ad
    // view (the banner) shows at an edge. Buttons, texts and panels keep clear of them, while backgrounds
    // and dimmers still cover the whole screen. Each side is kept below half the screen.
    Insets safeArea() const;
    // The notches and rounded corners alone: where an ad view itself is placed.
    Insets deviceSafeArea() const;
    void setSafeArea(Insets insets) { safeArea_ = insets; }
    // Told of every screen size change (the game's screen-scale conversions follow it).
    std::vector<std::function<void(int, int)>> onScreenResize;

    // Loads a scene at once (before the first frame).
    bool startScene(const std::string& name);
    bool startScene(int buildIndex);

    // One frame of `dt` seconds (clamped to the maximum frame time).
    void step(float dt);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The run goes on after all (the monkey turns a quit into a fresh start).
    void cancelQuit() { quitRequested_ = false; }

    // The front end reports the app's state; listeners run on the main loop.
    void reportAppState(AppState s);

    // A full-screen ad takes the screen as it does on a phone: until it resumes the game, the game's clock
    // stands still (no frame time, fixed steps, scheduled calls, animations, particles or sounds go on) and
    // only the behaviours and UI of `overlay`'s tree run and take the pointer. A press held on the game
    // when it starts is let go. The main-thread queue still runs, so the ad network's answers arrive.
    void pauseGameUnder(SceneObject& overlay);
    // Ends the pause that `overlay` started (another overlay's pause goes on).
    void resumeGame(SceneObject& overlay);
    bool gamePaused() const { return !pauseOverlay_.expired(); }

    // Object lifetime.
    // Marks an object (and its children) for destruction at the end of this frame's steps.
    void destroy(SceneObject& obj);
    // Moves a root object (or the root of the given object's tree) to the persistent scene.
    void dontDestroyOnLoad(SceneObject& obj);
    // Runs `method` on every behaviour of `target` that lists it; logs an error when none does.
    void sendMessage(SceneObject& target, std::string_view method);
    // Finds an object by path in the active scene, then the persistent one.
    SceneObject* find(std::string_view path) const;

    Camera* mainCamera() const;

    // Runs a callback of game code at the engine boundary: a failure of any kind is logged with the
    // object's name and the game goes on. Returns false when it failed. Behaviour hooks, named methods,
    // UI handlers and scene builders all go through this one guard.
    bool guarded(Behaviour& b, const char* hook, const std::function<void()>& fn);
    template <class Fn>
    bool guardedCall(Behaviour& b, const char* hook, Fn&& fn);
    // A UI handler (a button's click, an event relay's handlers) on `obj`.
    template <class Fn>
    bool guardedHandler(SceneObject& obj, Fn&& fn);

    // The engine's own (engine/internal/): scheduled calls, and the lists the frame walks (renderers and
    // colliders register while their object is in a live scene).
    Scheduler& scheduler() { return *scheduler_; }
    using Registries = engine::Registries;
    const Registries& registries() const { return *reg_; }
    Registries& registries() { return *reg_; }
    uint64_t nextDrawSequence() { return drawSeq_++; }

    // Called after each frame's steps: the front end renders here.
    std::function<void()> onFrameEnd;
    // Extra sections of the scenario runner's JSON dump: name -> a function giving a JSON value.
    std::vector<std::pair<std::string, std::function<std::string()>>> dumpSections;

    // The sounds started since the dump last took them, oldest first (the last kStartedSoundsKept only,
    // so a long run without a dump stays small): what a scenario script checks to hear a sound.
    struct StartedSound {
        std::string clip;
        std::string object;   // the path of the sound source's object
    };
    static constexpr size_t kStartedSoundsKept = 256;
    void noteSoundStarted(std::string clip, std::string object);
    std::vector<StartedSound> takeStartedSounds();

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Scenes;

    void registerBehaviour(Behaviour* b);
    void unregisterBehaviour(Behaviour* b);
    void compactRegistries();

    // False for a behaviour outside the overlay while the game is paused.
    bool runsNow(Behaviour& b) const;
    void startPass();
    void fixedPass(int steps);
    void contactsPass();
    void pointerPass();
    void updatePass();
    void animationPass();
    void applyDestroys();
    void applySceneLoad();

    void loadNow(int index);
    void unloadScene(Scene& scene);
    void destroyNow(SceneObject& obj);
    void reportFailure(Behaviour& b, const char* hook, const char* what);
    void reportHandlerFailure(SceneObject& obj, const char* what);
    // Runs `fn`; on any failure hands its message to `report`.
    template <class Fn, class Report>
    static bool runGuarded(Fn&& fn, Report&& report);

    Log log_;
    Prefs prefs_;
    Catalogue catalogue_;
    Random random_;
    Input input_;
    Time time_;
    Scenes scenes_;
    MainThreadQueue queue_;
    AppStateNotifier appState_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Registries> reg_;
    struct PassState;   // what the passes keep from frame to frame (Engine.cpp)
    std::unique_ptr<PassState> pass_;

    std::unique_ptr<AudioOut> silentAudio_;
    std::unique_ptr<Device> nullDevice_;
    AudioOut* audio_;
    Device* device_;
    AdNetwork* adNetwork_ = nullptr;

    int screenW_ = 1920, screenH_ = 1080;
    Insets safeArea_;
    std::weak_ptr<SceneObject> pauseOverlay_;
    std::vector<StartedSound> startedSounds_;
    uint64_t drawSeq_ = 1;
    bool quitRequested_ = false;
};

template <class Fn, class Report>
bool Engine::runGuarded(Fn&& fn, Report&& report) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("unknown failure");
    }
    return false;
}

template <class Fn>
bool Engine::guardedCall(Behaviour& b, const char* hook, Fn&& fn) {
    return runGuarded(fn, [&](const char* what) { reportFailure(b, hook, what); });
}

template <class Fn>
bool Engine::guardedHandler(SceneObject& obj, Fn&& fn) {
    return runGuarded(fn, [&](const char* what) { reportHandlerFailure(obj, what); });
}

}  // namespace engine
