#include "selection/LeftButton.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "selection/RightButton.h"
#include "selection/SelectScript.h"
#include "settings/Keys.h"

namespace {

bool isLocked(engine::SceneObject& car) {
    auto* select = car.getComponent<SelectScript>();
    return select && select->isReward;
}

}  // namespace

void LeftButton::start() {
    openingSwap();
    prefs().setInt(keys::kSelectedCar, -1);
    basepoint = {0, 0.5f, 0};
    startpoint = {-18, 0.5f, 0};
    endpoint = {18, 0.5f, 0};
    rightbtn->require<RightButton>().carModels = carModels;
}

// A random free car of slots 1 to 9 trades places with the car of slot 1, in the ring and on the stage,
// so the opening step brings a car the player may choose.
void LeftButton::openingSwap() {
    const int n = selection::ringSize(carModels);
    bool anyFree = false;
    for (int slot = 1; slot < n; ++slot) anyFree = anyFree || !isLocked(selection::carAt(carModels, slot));
    if (!anyFree) {
        // Drawing again and again would never end; slot 1 stays as the scene has it.
        log().warning("LeftButton: every car in slots 1 to " + std::to_string(n - 1) +
                      " is locked, the opening keeps slot 1 in place");
        r = 1;
        return;
    }
    do {
        r = random().range(1, n);
    } while (isLocked(selection::carAt(carModels, r)));

    auto& ring = *carModels;
    temp = ring[size_t(r)];
    ring[size_t(r)] = ring[1];
    ring[1] = temp;
    temppos1 = ring[1]->position();
    ring[1]->setPosition(ring[size_t(r)]->position());
    ring[size_t(r)]->setPosition(temppos1);
}

void LeftButton::onPointerDown() {
    const int n = selection::ringSize(carModels);
    object().require<engine::Animator>().setTrigger("leftinout");
    rightbtn->require<engine::Animator>().setTrigger("rightinout");
    selection::setPressArea(object(), false);
    selection::setPressArea(*rightbtn, false);
    invoke("timer", 2.0f);
    currentcarindex = prefs().getInt(keys::kSelectedCar);
    if (currentcarindex == -1) currentcarindex = n - 1;
    log().debug("enter on mousedown");
    a = true;
}

// One frame of a left step: the car of slot v comes to the middle from the right, the car of slot v + 1
// leaves to the left, and the car of slot v - 1 waits on the right for the next left step.
void LeftButton::update() {
    if (!a) return;
    const int n = selection::ringSize(carModels);
    const int v = currentcarindex;
    selection::leftStepFrame(carModels, v, n, basepoint, startpoint, endpoint, 21.0f, 19.4f, time().deltaTime);
    if (!anim) {
        if (v == n - 1) AnimEnd1();
        else AnimEnd();
        anim = true;
        invoke("AnimOn", 1.5f);
    }
    log().debug(v == 4 ? std::string("index =4") : "index = " + std::to_string(v));
    invoke("delaying", 1.5f);
}

void LeftButton::AnimEnd() {
    const int n = selection::ringSize(carModels);
    selection::fireStepWheels(carModels, currentcarindex, n, "BackRotation", false, log());
}

void LeftButton::AnimEnd1() {
    const int n = selection::ringSize(carModels);
    selection::fireStepWheels(carModels, n - 1, n, "BackRotation", false, log());
}

void LeftButton::AnimOn() { anim = false; }

// The first of the calls piled up by the step's frames ends it; the others are dropped.
void LeftButton::delaying() {
    if (!a) return;
    a = false;
    --currentcarindex;
    prefs().setInt(keys::kSelectedCar, currentcarindex);
    cancelInvoke("delaying");
}

void LeftButton::timer() {
    log().debug("endtime");
    invoke("colidr", 1.0f);
}

void LeftButton::colidr() {
    selection::setPressArea(object(), true);
    selection::setPressArea(*rightbtn, true);
}
