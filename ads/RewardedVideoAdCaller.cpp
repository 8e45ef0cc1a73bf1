/*
 * Stores the unlock of a locked item when its rewarded video pays out. Watching makes this badge
 * the shared instance and activates AdmobCalling's sureVideo; the reward then sets the parent
 * item's flag, hides the badge, messages the item and clears the instance.
 */
#include "ads/RewardedVideoAdCaller.h"

#include "ads/AdmobCalling.h"
#include "engine/Engine.h"
#include "settings/Keys.h"

engine::Ref<RewardedVideoAdCaller> RewardedVideoAdCaller::instance;

void RewardedVideoAdCaller::WatchRewardedVideo() {
    instance = engine::refOf(*this);
    AdmobCalling::current().sureVideo->setActive(true);
}

// The cancel button sits directly in the panel, so closing the clicked element's parent closes the panel.
void RewardedVideoAdCaller::CancelRewardedVideo() {
    engine::SceneObject* clicked = input().lastClickedUI();
    if (!clicked || !clicked->parent()) throw engine::MissingObjectError("no clicked panel button to cancel with");
    clicked->parent()->setActive(false);
}

void RewardedVideoAdCaller::RewardGiven() {
    log().debug("Tamsor RewardGiven");
    // The parent's object name forms the preference key, so renaming an item loses its stored
    // unlock.
    engine::SceneObject* item = object().parent();
    if (!item) throw engine::MissingObjectError("the lock badge '" + object().name() + "' has no item");
    // Both branches store the flag before messaging the item; they differ in whether the badge is
    // hidden after or before that message.
    if (carSelect) {
        log().debug("Tamsor carSelect");
        prefs().setInt(keys::unlocked(item->name()), 1);
        sendMessage(*item, "SetRewaerd");   // the car's SelectScript clears its isReward
        object().setActive(false);
    } else {
        prefs().setInt(keys::unlocked(item->name()), 1);
        object().setActive(false);
        sendMessage(*item, "SetRewaerd");
    }
    instance.reset();
}
