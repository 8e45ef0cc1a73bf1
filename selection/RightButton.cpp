#include "selection/RightButton.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "settings/Keys.h"

void RightButton::awake() {
    basepoint = {0, 0.5f, 0};
    startpoint = {-18, 0.5f, 0};
    // A little higher than where a left step parks a car; the next drive to the middle brings it back down.
    endpoint = {18, 0.6f, 0};
    selection::carAt(carModels, 0).setActive(false);
    invoke("Delay", 4.0f);
}

void RightButton::Delay() { selection::carAt(carModels, 0).setActive(true); }

void RightButton::onPointerDown() {
    const int n = selection::ringSize(carModels);   // a broken ring is reported before anything changes
    selection::setPressArea(object(), false);
    selection::setPressArea(*leftbtn, false);
    object().require<engine::Animator>().setTrigger("rightinout");
    leftbtn->require<engine::Animator>().setTrigger("leftinout");
    beginStep(n);
}

void RightButton::StartBtn() {
    const int n = selection::ringSize(carModels);
    selection::setPressArea(object(), false);
    selection::setPressArea(*leftbtn, false);
    object().require<engine::Animator>().setEnabled(true);
    leftbtn->require<engine::Animator>().setEnabled(true);
    beginStep(n);
}

// A step that begins drops what is left of the one before: a leftover `delaying` of the opening step
// falls due just after the arrows unlock and would stop a step begun in that frame.
void RightButton::beginStep(int ringSize) {
    cancelInvoke("delaying");
    invoke("timer", 2.0f);
    currentcarindex = prefs().getInt(keys::kSelectedCar) + 1;
    if (currentcarindex == ringSize) currentcarindex = 0;
    prefs().setInt(keys::kSelectedCar, currentcarindex);
    a = true;
}

// One frame of a right step: the car of slot i leaves to the right, the car of slot i + 1 comes to the
// middle from the left, and the car of slot i + 2 waits on the left for the next right step.
void RightButton::update() {
    if (!a) return;
    const int n = selection::ringSize(carModels);
    const int i = currentcarindex;
    selection::rightStepFrame(carModels, i, n, basepoint, endpoint, startpoint, 22.0f, 20.2f, time().deltaTime);
    if (!anim) {
        if (i == n - 1) AnimEnd1();
        else AnimEnd();
        anim = true;
        invoke("AnimOn", 1.5f);
    }
    if (i >= n - 2) log().debug("right index = " + std::to_string(i));
    invoke("delaying", 1.5f);
}

void RightButton::AnimEnd() {
    const int n = selection::ringSize(carModels);
    selection::fireStepWheels(carModels, currentcarindex, n, "FrontRotation", false, log());
}

void RightButton::AnimEnd1() {
    const int n = selection::ringSize(carModels);
    selection::fireStepWheels(carModels, n - 1, n, "FrontRotation", false, log());
}

void RightButton::AnimOn() { anim = false; }

// Every call piled up by the step's frames lands here; the first ends the step, the rest find it ended.
void RightButton::delaying() { a = false; }

void RightButton::timer() { invoke("colidr", 1.0f); }

void RightButton::colidr() {
    selection::setPressArea(object(), true);
    selection::setPressArea(*leftbtn, true);
    log().debug("enter colidr func");
}
