#include "engine/Context.h"

#include <algorithm>
#include <utility>

#include "engine/internal/Registries.h"
#include "engine/internal/Scheduler.h"

namespace engine {

namespace {

// Stand-ins until the front end wires real outputs.
class NoAudio : public AudioOut {
public:
    void addClip(AudioClipPtr) override {}
    bool hasClip(const std::string&) const override { return false; }
    // Negative means no voice, which SoundSource takes as nothing to stop.
    int play(const std::string&, bool, float) override { return -1; }
    void stop(int) override {}
    bool isPlaying(int) const override { return false; }
};

class NoDevice : public Device {
public:
    bool openLink(const std::string&) override { return false; }
    bool isNetworkReachable() override { return true; }
    void setKeepScreenOn(bool) override {}
    SavedPicture savePicture(const std::string&, const std::string&) override { return {false, "no device"}; }
};

}  // namespace

Context::Context()
    : prefs_(log_),
      scenes_(log_),
      scheduler_(std::make_unique<Scheduler>()),
      reg_(std::make_unique<Registries>()),
      silentAudio_(std::make_unique<NoAudio>()),
      nullDevice_(std::make_unique<NoDevice>()),
      audio_(silentAudio_.get()),
      device_(nullDevice_.get()) {
    prefs_.openInMemory();
    scenes_.persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    scenes_.persistent_->top_.live = true;
}

// Defined here because the header just forward-declares Scheduler and Registries, and unique_ptr
// needs the full types to delete them.
Context::~Context() = default;

void Context::setAudio(AudioOut* audio) { audio_ = audio ? audio : silentAudio_.get(); }
void Context::setDevice(Device* device) { device_ = device ? device : nullDevice_.get(); }
void Context::setScreenSize(int w, int h) {
    // At least 1, since Camera divides by the screen height.
    screenW_ = std::max(1, w);
    screenH_ = std::max(1, h);
    for (auto& f : onScreenResize) f(screenW_, screenH_);
}

Insets Context::deviceSafeArea() const {
    // At 45% a side, opposite insets leave at least a tenth of the screen: 1920 wide allows 864
    // each.
    const float w = float(screenW_) * 0.45f, h = float(screenH_) * 0.45f;
    return {std::clamp(safeArea_.left, 0.0f, w), std::clamp(safeArea_.top, 0.0f, h),
            std::clamp(safeArea_.right, 0.0f, w), std::clamp(safeArea_.bottom, 0.0f, h)};
}

void Context::reportAppState(AppState s) {
    // Queued rather than run at once; the state is updated before the listeners hear of it.
    queue_.post([this, s] {
        appState_.current = s;
        appState_.notify(s);
    });
}

void Context::pauseGameUnder(SceneObject& overlay) {
    // A second overlay takes over the pause without pausing the sound again.
    if (!gamePaused()) audio_->setPaused(true);
    pauseOverlay_ = overlay.weak_from_this();
}

void Context::resumeGame(SceneObject& overlay) {
    auto current = pauseOverlay_.lock();
    // An overlay that has since gone does not block this, so the sound can still be resumed.
    if (current && current.get() != &overlay) return;
    pauseOverlay_.reset();
    audio_->setPaused(false);
}

bool Context::runsNow(const SceneObject& obj) const {
    auto overlay = pauseOverlay_.lock();
    if (!overlay) return true;
    // Walks up the parents, so the overlay itself and its whole tree count as running.
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (o == overlay.get()) return true;
    return false;
}

void Context::destroy(SceneObject& obj) {
    // The flag keeps an object from being queued twice.
    if (obj.destroyRequested_) return;
    obj.destroyRequested_ = true;
    pendingDestroys_.push_back(obj.weak_from_this());
}

void Context::dontDestroyOnLoad(SceneObject& obj) {
    SceneObject* root = &obj;
    while (root->parent()) root = root->parent();
    if (root != &obj) log_.warning("dontDestroyOnLoad works on root objects; keeping the root '" + root->name() + "'");
    Scene* from = root->scene();
    if (from == scenes_.persistent_.get()) return;
    auto p = from->releaseRoot(root);
    if (p) scenes_.persistent_->adoptRoot(std::move(p));
}

void Context::noteSoundStarted(std::string clip, std::string object) {
    // Drops the oldest entry once 256 are held.
    if (startedSounds_.size() >= kStartedSoundsKept) startedSounds_.erase(startedSounds_.begin());
    startedSounds_.push_back({std::move(clip), std::move(object)});
}

// Hands the list over and leaves an empty one.
std::vector<Context::StartedSound> Context::takeStartedSounds() { return std::exchange(startedSounds_, {}); }

}  // namespace engine
