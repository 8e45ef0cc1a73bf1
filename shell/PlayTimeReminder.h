#pragma once
// The play-time reminder a grown-up sets in the parents' corner: off, or a break after 10, 20 or 30
// minutes of play ("Play time minutes"). Only play in front counts: not while the app is in the
// background or a full-screen ad holds the game still, and not on the start-up and splash screens, in
// the parents' corner or during the break.
// When the time is up the break scene comes (the car yawns, drives into its garage and goes to sleep)
// and stays, across a restart too ("Play time break" is 1), until a grown-up passes the gate there;
// then the count starts again from nothing. Choosing another time starts it again too.
// One lives for the whole run, on an object the start-up scene keeps across loads.
#include <array>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Log;
class Prefs;
}  // namespace engine

class PlayTimeReminder : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PlayTimeReminder)
public:
    static constexpr const char* kMinutesKey = "Play time minutes";
    static constexpr const char* kBreakKey = "Play time break";
    static constexpr const char* kObjectName = "PlayTimeReminder";
    // The choices, in minutes; 0 is off.
    static constexpr std::array<int, 4> kChoices{0, 10, 20, 30};

    std::string BreakScene = "TimeForABreak";
    std::string HomeScene = "CarSelectionScene1";   // where play goes on after the break
    std::vector<std::string> NotCounted;            // scenes whose time is not play

    // The stored choice; anything else than a choice (a damaged or foreign file) is logged and reads off.
    static int minutes(const engine::Prefs& prefs, engine::Log& log);
    static bool breakDue(const engine::Prefs& prefs);

    // The live reminder of this run, or null (a scene started on its own has none).
    static PlayTimeReminder* find(engine::Context& engine);

    void awake() override;
    void update() override;

    // A grown-up chose another time: it counts from now.
    void Choose(int newMinutes);
    // A grown-up passed the gate on the break screen: the count starts again and play goes on.
    void BreakOver();
    // Seconds of play counted toward the next break, and the minutes it is due at (0: never).
    double played() const { return played_; }
    int limit() const { return limit_; }

private:
    bool counts(const std::string& scene) const;

    int limit_ = 0;   // minutes, read once
    double played_ = 0;
};
