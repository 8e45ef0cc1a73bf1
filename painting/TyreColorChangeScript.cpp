#include "painting/TyreColorChangeScript.h"

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "settings/Keys.h"
#include "shell/AppController.h"

// A locked button whose video was watched in an earlier run (its flag, keyed by the button's object
// name, is non-zero) is free; one still locked shows its badge.
void TyreColorChangeScript::start() {
    spritee = object().require<engine::Image>().sprite;
    if (!isReward) return;
    if (prefs().getInt(keys::unlocked(object().name())) != 0) isReward = false;
    else object().child(object().childCount() - 1).setActive(true);
}

void TyreColorChangeScript::colorchange() {
    if (isReward) {  // a locked button only offers its video, through the badge at child 0
        sendMessage(object().child(0), "WatchRewardedVideo");
        return;
    }
    engine::SceneObject& car = *AllCars.at(size_t(AppController::CarsIndex));
    engine::SceneObject* tyres[2] = {&car.child(0).child(0), &car.child(1).child(0)};
    if (AppController::isSound) tyresound->require<engine::SoundSource>().play();
    Nxtbtn2->setActive(true);
    for (auto* t : tyres) t->require<engine::Animator>().resetToDefaultPose();
    for (auto* t : tyres) t->require<engine::Animator>().setEnabled(true);
    for (auto* t : tyres) t->require<engine::Animator>().setTrigger("tyrechange");
    object().parent()->setActive(false);
    hand2->setActive(false);
    log().debug("color");
    for (auto* t : tyres) t->require<engine::SpriteRenderer>().sprite = spritee;
}

void TyreColorChangeScript::SetRewaerd() { isReward = false; }
