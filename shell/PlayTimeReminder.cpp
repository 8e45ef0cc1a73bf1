#include "shell/PlayTimeReminder.h"

#include <algorithm>

#include "engine/Engine.h"

int PlayTimeReminder::minutes(const engine::Prefs& prefs, engine::Log& log) {
    const int stored = prefs.getInt(kMinutesKey, 0);
    if (std::find(kChoices.begin(), kChoices.end(), stored) != kChoices.end()) return stored;
    log.warning(std::string("Settings: \"") + kMinutesKey + "\" holds " + std::to_string(stored) +
                ", which is not a play time (0, 10, 20 or 30); the reminder is off");
    return 0;
}

bool PlayTimeReminder::breakDue(const engine::Prefs& prefs) { return prefs.getInt(kBreakKey, 0) != 0; }

PlayTimeReminder* PlayTimeReminder::find(engine::Context& engine) {
    engine::SceneObject* o = engine.scenes().persistent().find(kObjectName);
    return o ? o->getComponent<PlayTimeReminder>() : nullptr;
}

void PlayTimeReminder::awake() {
    // The start-up scene is loaded again by the home button: the reminder already running keeps its count.
    if (find(engine())) {
        object().setActive(false);
        engine().destroy(object());
        return;
    }
    engine().dontDestroyOnLoad(object());
    limit_ = minutes(prefs(), log());
}

bool PlayTimeReminder::counts(const std::string& scene) const {
    return std::find(NotCounted.begin(), NotCounted.end(), scene) == NotCounted.end();
}

void PlayTimeReminder::update() {
    const engine::Scene* active = scenes().active();
    if (!active || !counts(active->name()) || engine().appState().current != engine::AppState::Foreground) return;
    if (breakDue(prefs())) {
        // Due from before (the game was closed during the break): straight back to it.
        scenes().loadScene(BreakScene);
        return;
    }
    const int limit = limit_;
    if (limit == 0) return;
    // The game's time: it stands still (and this does not run) while a full-screen ad is up.
    played_ += time().deltaTime;
    if (played_ < double(limit) * 60.0) return;
    log().debug("Play time: " + std::to_string(limit) + " minutes played, time for a break");
    prefs().setInt(kBreakKey, 1);
    scenes().loadScene(BreakScene);
}

void PlayTimeReminder::Choose(int newMinutes) {
    prefs().setInt(kMinutesKey, newMinutes);
    limit_ = newMinutes;
    played_ = 0;
}

void PlayTimeReminder::BreakOver() {
    log().debug("Play time: the break is over, the count starts again");
    played_ = 0;
    prefs().deleteKey(kBreakKey);
    scenes().loadScene(HomeScene);
}
