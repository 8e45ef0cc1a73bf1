#pragma once
// The parents' corner's play-time page: no reminder, or a break after 10, 20 or 30 minutes of play.
// A new choice counts from now. The page also says how long the child has played since the last break.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Ui.h"
#include "parents/OptionRow.h"

class PlayTimeChoice : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PlayTimeChoice)
public:
    OptionRow Choices;                      // values: minutes, 0 for no reminder
    engine::Ref<engine::TextLabel> Played;  // the play counted toward the next break

    void start() override;
    void update() override;
    void Choose(int minutes);

private:
    void showPlayed(bool force);

    int shownMinutes_ = -1;
};
