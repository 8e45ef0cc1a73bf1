#include "parents/PlayTimeChoice.h"

#include <algorithm>

#include "engine/Engine.h"
#include "shell/PlayTimeReminder.h"

void PlayTimeChoice::start() {
    Choices.show(PlayTimeReminder::minutes(prefs(), log()));
    showPlayed(true);
}

void PlayTimeChoice::update() { showPlayed(false); }

void PlayTimeChoice::Choose(int minutes) {
    const auto& choices = PlayTimeReminder::kChoices;
    if (std::find(choices.begin(), choices.end(), minutes) == choices.end()) return;
    // The running reminder counts from now; a corner opened on its own (no reminder) only stores it.
    if (PlayTimeReminder* reminder = PlayTimeReminder::find(engine())) reminder->Choose(minutes);
    else prefs().setInt(PlayTimeReminder::kMinutesKey, minutes);
    Choices.show(minutes);
    log().debug(minutes ? "Parents' corner: a break after " + std::to_string(minutes) + " minutes of play"
                        : std::string("Parents' corner: no play-time reminder"));
    showPlayed(true);
}

// Written again only when the whole minutes change: the label is not rebuilt every frame.
void PlayTimeChoice::showPlayed(bool force) {
    const PlayTimeReminder* reminder = PlayTimeReminder::find(engine());
    const int minutes = reminder ? int(reminder->played() / 60.0) : 0;
    if (!force && minutes == shownMinutes_) return;
    shownMinutes_ = minutes;
    const engine::Catalogue& tr = engine().catalogue();
    if (PlayTimeReminder::minutes(prefs(), log()) == 0) Played->text = tr("No reminder is set.");
    else Played->text = tr.format("Played since the last break: {minutes} minutes", {{"minutes", std::to_string(minutes)}});
}
