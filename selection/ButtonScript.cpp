/*
 * Each press runs one step of a three-step cycle and moves the counter on, so the animators are
 * switched on before the first triggers are fired.
 */
#include "selection/ButtonScript.h"

#include "engine/Animator.h"
#include "engine/Engine.h"

namespace {

// An empty reference is skipped, so the other vehicle still gets its trigger.
void fire(const engine::Ref<engine::Animator>& animator, const char* trigger) {
    if (auto* a = animator.getOrNull()) a->setTrigger(trigger);
}

}  // namespace

void ButtonScript::onPointerDown() {
    switch (a) {
        case 0:
            for (auto* v : {vehicle1.getOrNull(), vehicle2.getOrNull()})
                if (auto* animator = v ? v->getComponent<engine::Animator>() : nullptr) animator->setEnabled(true);
            break;
        case 1:
            fire(anim1, "trigr1");
            fire(anim2, "trigrcar1");
            break;
        case 2:
            fire(anim1, "trigr2");
            fire(anim2, "trigrcar2");
            break;
    }
    a = (a + 1) % 3;
}
