#include "painting/AssigningStyle.h"

#include "engine/Prefs.h"
#include "engine/ui/Ui.h"
#include "painting/newColoring1.h"
#include "settings/Keys.h"
#include "shell/AppController.h"

// A locked button whose video was watched in an earlier run (its flag, keyed by the button's object
// name, is non-zero) is free; one still locked shows its badge.
void AssigningStyle::start() {
    if (!isReward) return;
    if (prefs().getInt(keys::unlocked(object().name())) != 0) isReward = false;
    else object().child(0).setActive(true);
}

// What was stamped stays; the new picture shows only where the sticker tool goes from now on.
void AssigningStyle::AssignStyle() {
    if (isReward) {  // a locked button only offers its video, through the badge at child 0
        sendMessage(object().child(0), "WatchRewardedVideo");
        return;
    }
    engine::SceneObject& styleLayer = Outerlayer->child(AppController::CarsIndex).child(1);
    styleLayer.setActive(true);
    Rimsbtn->require<engine::Button>().interactable = true;
    Rimsbtn->require<engine::EventRelay>().enabled = true;
    hand2->setActive(true);
    styleLayer.require<newColoring1>().originalSpriteTexture = textr1;
    object().parent()->setActive(false);
}

void AssigningStyle::SetRewaerd() { isReward = false; }
