#pragma once
// The engine context: what a scene's objects, components and behaviours reach while they live. It owns the
// services (the log, the preferences store, the grown-ups' texts, randomness, input, the clock, the build
// list, the main-thread queue, the app's state), holds the platform outputs, knows the screen, and keeps
// the engine's own lists (the scheduler and the registries the frame walks). It stands above the object
// tree and below the behaviours and components; Engine (engine/Engine.h) adds the frame on top of it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AppState.h"
#include "engine/Audio.h"
#include "engine/Catalogue.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Math.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

class AdNetwork;
class Scheduler;
struct Registries;

class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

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
    const Scenes& scenes() const { return scenes_; }
    MainThreadQueue& mainThread() { return queue_; }
    AppStateNotifier& appState() { return appState_; }

    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    void setScreenSize(int w, int h);
    // The notches and rounded corners (pixels), each side kept below half the screen: where an ad view
    // itself is placed. What the game keeps clear of adds the ad views' strips (safeArea in engine/ui/Ui.h).
    Insets deviceSafeArea() const;
    void setSafeArea(Insets insets) { safeArea_ = insets; }
    // Told of every screen size change (the game's screen-scale conversions follow it).
    std::vector<std::function<void(int, int)>> onScreenResize;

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
    // False for an object outside the overlay while the game is paused.
    bool runsNow(const SceneObject& obj) const;

    // Object lifetime.
    // Marks an object (and its children) for destruction at the end of this frame's steps.
    void destroy(SceneObject& obj);
    // Moves a root object (or the root of the given object's tree) to the persistent scene.
    void dontDestroyOnLoad(SceneObject& obj);
    // Finds an object by path in the active scene, then the persistent one.
    SceneObject* find(std::string_view path) const { return scenes_.find(path); }

    // Runs `fn` (game code) at the engine boundary; on any failure hands its message to `report`. Returns
    // false when it failed.
    template <class Fn, class Report>
    static bool runGuarded(Fn&& fn, Report&& report);

    // The engine's own (engine/internal/): scheduled calls, and the lists the frame walks (renderers and
    // colliders register while their object is in a live scene).
    Scheduler& scheduler() { return *scheduler_; }
    using Registries = engine::Registries;
    const Registries& registries() const { return *reg_; }
    Registries& registries() { return *reg_; }
    uint64_t nextDrawSequence() { return drawSeq_++; }

    // The sounds started since the dump last took them, oldest first (the last kStartedSoundsKept only,
    // so a long run without a dump stays small): what a scenario script checks to hear a sound.
    struct StartedSound {
        std::string clip;
        std::string object;   // the path of the sound source's object
    };
    static constexpr size_t kStartedSoundsKept = 256;
    void noteSoundStarted(std::string clip, std::string object);
    std::vector<StartedSound> takeStartedSounds();

protected:
    // The destroys requested this frame, applied by the frame (Engine::step) at its end.
    std::vector<std::weak_ptr<SceneObject>> pendingDestroys_;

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
    std::weak_ptr<SceneObject> pauseOverlay_;

private:
    std::unique_ptr<AudioOut> silentAudio_;
    std::unique_ptr<Device> nullDevice_;
    AudioOut* audio_;
    Device* device_;
    AdNetwork* adNetwork_ = nullptr;

    int screenW_ = 1920, screenH_ = 1080;
    Insets safeArea_;
    std::vector<StartedSound> startedSounds_;
    uint64_t drawSeq_ = 1;
    bool quitRequested_ = false;
};

template <class Fn, class Report>
bool Context::runGuarded(Fn&& fn, Report&& report) {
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

}  // namespace engine
