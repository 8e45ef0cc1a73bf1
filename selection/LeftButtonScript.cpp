/*
 * Each press takes the selected-car setting down one slot and saves it back for whichever arrow is
 * pressed next.
 */
#include "selection/LeftButtonScript.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "settings/Keys.h"

namespace {

// A missing animator is skipped, so the step is still saved.
void fire(const engine::Ref<engine::Animator>& animator, const char* trigger) {
    if (auto* a = animator.getOrNull()) a->setTrigger(trigger);
}

}  // namespace

void LeftButtonScript::onPointerDown() {
    const int32_t s = prefs().getInt(keys::kSelectedCar);
    currentcarindex = s - 1;
    if (s == 1) {
        fire(anim1, "trigr2");
        fire(anim2, "trigrcar2");
    }
    // Slot 0 steps to -1 and wraps: with six cars, to 5.
    if (currentcarindex == -1) {
        currentcarindex = int32_t(carModels.size()) - 1;
        fire(anim1, "starttrigr2");
        fire(anim2, "startcartrigr2");
    }
    prefs().setInt(keys::kSelectedCar, currentcarindex);
    log().debug(std::to_string(currentcarindex));
}
