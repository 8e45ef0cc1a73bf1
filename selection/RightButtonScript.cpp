/*
 * Each press reads the selected-car setting afresh, since the left arrow writes it too, and saves
 * the slot above.
 */
#include "selection/RightButtonScript.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "settings/Keys.h"

namespace {

void fire(const engine::Ref<engine::Animator>& animator, const char* trigger) {
    if (auto* a = animator.getOrNull()) a->setTrigger(trigger);
}

}  // namespace

void RightButtonScript::onPointerDown() {
    const int32_t s = prefs().getInt(keys::kSelectedCar);
    currentcarindex = s + 1;
    if (s == 0) {
        fire(anim1, "starttrigr1");
        fire(anim2, "startcartrigr1");
    }
    // With six cars, slot 5 steps to 6, the size, and wraps to 0; in a one-car ring both trigger
    // pairs fire.
    if (currentcarindex == int32_t(carModels.size())) {
        currentcarindex = 0;
        fire(anim1, "trigr1");
        fire(anim2, "trigrcar1");
    }
    prefs().setInt(keys::kSelectedCar, currentcarindex);
    log().debug(std::to_string(currentcarindex));
}
