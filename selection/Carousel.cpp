/*
 * Moves a ring of cars one step left or right and fires the animations that go with it. The
 * functions keep no state: the caller holds the slot index and calls a step function once per
 * frame with that frame's dt. Broken rings are met in two ways, by throwing from the size check
 * and car lookup, or by logging and carrying on where a log is passed in.
 */
#include "selection/Carousel.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Smoothing.h"

namespace selection {

// A null ring counts as size 0 and throws as well. A step places three slots at once, hence the
// minimum of 3.
int ringSize(const CarArray& ring) {
    const size_t n = ring ? ring->size() : 0;
    if (n < 3) throw engine::MissingObjectError("the carousel needs its ten cars, it has " + std::to_string(n));
    return int(n);
}

engine::SceneObject& carAt(const CarArray& ring, int slot) {
    if (!ring) throw engine::MissingObjectError("the carousel has no cars");
    return *ring->at(size_t(slot)).get();
}

// Expects the animators one level down, on the first child of children 0 to 3. A missing one is
// logged and the remaining wheels still fire.
void fireWheels(engine::SceneObject& car, const std::string& trigger, engine::Log& log) {
    for (int k = 0; k < 4; ++k) {
        engine::Animator* animator = nullptr;
        if (k < car.childCount() && car.child(k).childCount() > 0)
            animator = car.child(k).child(0).getComponent<engine::Animator>();
        if (animator) animator->setTrigger(trigger);
        else log.error("'" + car.name() + "' has no wheel animator under child " + std::to_string(k));
    }
}

void setPressArea(engine::SceneObject& arrow, bool on) {
    for (auto* collider : arrow.getComponents<engine::Collider>()) collider->enabled = on;
}

// The variant for cars whose animators sit directly on children 0 and 1.
void fireOwnWheels(engine::SceneObject& car, const std::string& trigger, engine::Log& log) {
    for (int k = 0; k < 2; ++k) {
        engine::Animator* animator = k < car.childCount() ? car.child(k).getComponent<engine::Animator>() : nullptr;
        if (animator) animator->setTrigger(trigger);
        else log.error("'" + car.name() + "' has no wheel animator on child " + std::to_string(k));
    }
}

bool ringHolds(const CarArray& ring, int want, const std::string& who, engine::Log& log) {
    const size_t n = ring ? ring->size() : 0;
    bool complete = n == size_t(want);
    // Runs only when the size is right and stops at the first empty entry.
    for (size_t i = 0; complete && i < n; ++i) complete = (*ring)[i].getOrNull() != nullptr;
    if (!complete)
        log.error(who + ": the carousel needs " + std::to_string(want) + " cars, it has " + std::to_string(n) +
                  (n == size_t(want) ? " with one missing" : ""));
    return complete;
}

void setArrowAnimators(engine::SceneObject& one, engine::SceneObject& other, bool on) {
    for (engine::SceneObject* arrow : {&one, &other}) {
        auto* animator = arrow->getComponent<engine::Animator>();
        if (!animator) continue;
        animator->setEnabled(on);
        // Without the reset a switched-off arrow would stay frozen in whatever pose its animation
        // had reached.
        if (!on) animator->resetToDefaultPose();
    }
}

// With v = 4 in a ring of ten, car 4 moves to the middle, car 5 moves off to the left, and car 3
// is put straight at the right-hand wait, ready to come in on the next left step.
void leftStepFrame(const CarArray& ring, int v, int n, engine::Vec3 middle, engine::Vec3 leftOff,
                   engine::Vec3 rightWait, float comingSpeed, float leavingSpeed, float dt) {
    engine::SceneObject& coming = carAt(ring, v);
    engine::SceneObject& leaving = carAt(ring, ringNext(v, n));
    // Fresh on every call, so no speed carries over from one frame to the next.
    engine::Vec3 velocity{};
    coming.setPosition(engine::smoothDamp(coming.position(), middle, velocity, dt, comingSpeed, dt));
    carAt(ring, ringPrev(v, n)).setPosition(rightWait);
    leaving.setPosition(engine::smoothDamp(leaving.position(), leftOff, velocity, dt, leavingSpeed, dt));
}

// Here `i` is the car that leaves: with i = 4, car 4 goes off right, car 5 comes to the middle and
// car 6 is placed at the left-hand wait.
void rightStepFrame(const CarArray& ring, int i, int n, engine::Vec3 middle, engine::Vec3 rightOff,
                    engine::Vec3 leftWait, float leavingSpeed, float comingSpeed, float dt) {
    engine::SceneObject& leaving = carAt(ring, i);
    engine::SceneObject& coming = carAt(ring, ringNext(i, n));
    engine::Vec3 velocity{};
    leaving.setPosition(engine::smoothDamp(leaving.position(), rightOff, velocity, dt, leavingSpeed, dt));
    coming.setPosition(engine::smoothDamp(coming.position(), middle, velocity, dt, comingSpeed, dt));
    carAt(ring, ringNext(ringNext(i, n), n)).setPosition(leftWait);
}

void fireStepWheels(const CarArray& ring, int slot, int n, const std::string& trigger, bool ownWheels,
                    engine::Log& log) {
    // These are the two cars in motion in either direction, given the same index as the step
    // function: the slot itself and the one after it.
    for (int s : {slot, ringNext(slot, n)}) {
        if (ownWheels) fireOwnWheels(carAt(ring, s), trigger, log);
        else fireWheels(carAt(ring, s), trigger, log);
    }
}

}  // namespace selection
