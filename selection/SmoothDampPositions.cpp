#include "selection/SmoothDampPositions.h"

#include <string>

#include "engine/Engine.h"
#include "settings/Keys.h"

void SmoothDampPositions::start() {
    basepoint = {0, 0, 0};
    startpoint = {-17, 0, 0};
    endpoint = {17, 0, 0};
}

// The ring arrives from the left arrow's first frame, so it is checked at the first press.
bool SmoothDampPositions::ready() {
    if (!checked_) {
        checked_ = true;
        broken_ = !selection::ringHolds(carModels, kCars, "SmoothDampPositions on '" + object().name() + "'", log());
    }
    return !broken_;
}

void SmoothDampPositions::onPointerDown() {
    if (!ready()) return;
    selection::setPressArea(object(), false);
    selection::setPressArea(*leftbtn, false);
    selection::setArrowAnimators(object(), *leftbtn, true);
    cancelInvoke("delaying");   // leftovers of the step before
    invoke("timer", 2.0f);
    currentcarindex = prefs().getInt(keys::kSelectedCar) + 1;
    if (currentcarindex == kCars) currentcarindex = 0;
    prefs().setInt(keys::kSelectedCar, currentcarindex);
    a = true;
}

// One frame of a right step: the car of slot i leaves to the right, the car of slot i + 1 comes to the
// middle from the left, and the car of slot i + 2 waits on the left.
void SmoothDampPositions::update() {
    if (!a || broken_) return;
    const int i = currentcarindex;
    selection::rightStepFrame(carModels, i, kCars, basepoint, endpoint, startpoint, 19.0f, 19.0f, time().deltaTime);
    if (!anim) {
        if (i == kCars - 1) AnimEnd1();
        else AnimEnd();
        anim = true;
        invoke("AnimOn", 1.5f);
    }
    if (i == 4) log().debug("index =4");
    else if (i == 5) log().debug("index = 5");
    invoke("delaying", 1.5f);
}

void SmoothDampPositions::AnimEnd() {
    log().debug("animend");
    selection::fireStepWheels(carModels, currentcarindex, kCars, "FrontRotation", true, log());
}

void SmoothDampPositions::AnimEnd1() {
    selection::fireStepWheels(carModels, kCars - 1, kCars, "FrontRotation", true, log());
}

void SmoothDampPositions::AnimOn() { anim = false; }

void SmoothDampPositions::delaying() { a = false; }

void SmoothDampPositions::timer() {
    selection::setArrowAnimators(object(), *leftbtn, false);
    invoke("colidr", 1.0f);
}

void SmoothDampPositions::colidr() {
    selection::setPressArea(object(), true);
    selection::setPressArea(*leftbtn, true);
    log().debug("enter colidr func");
}
