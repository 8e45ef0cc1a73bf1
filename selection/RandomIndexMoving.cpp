#include "selection/RandomIndexMoving.h"

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "selection/SmoothDampPositions.h"
#include "settings/Keys.h"

namespace {

std::string text(engine::Vec3 p) {
    char out[64];
    std::snprintf(out, sizeof out, "(%.2f, %.2f, %.2f)", double(p.x), double(p.y), double(p.z));
    return out;
}

}  // namespace

void RandomIndexMoving::start() {
    if (!selection::ringHolds(carModels, kCars, "RandomIndexMoving on '" + object().name() + "'", log())) {
        broken_ = true;
        if (auto* right = rightbtn.getOrNull())   // so the right arrow knows the ring it refuses
            if (auto* mover = right->getComponent<SmoothDampPositions>()) mover->carModels = carModels;
        return;
    }
    log().debug("0");
    // Any car may be the first in the middle: it trades places with slot 0, in the ring and on the stage.
    r = random().range(0, kCars);
    auto& ring = *carModels;
    temp = ring[size_t(r)];
    ring[size_t(r)] = ring[0];
    ring[0] = temp;
    temppos1 = ring[0]->position();
    ring[0]->setPosition(ring[size_t(r)]->position());
    ring[size_t(r)]->setPosition(temppos1);
    log().debug(text(temppos1));
    prefs().setInt(keys::kSelectedCar, -1);
    basepoint = {0, 0, 0};
    startpoint = {-17, 0, 0};
    endpoint = {17, 0, 0};
    rightbtn->require<SmoothDampPositions>().carModels = carModels;
}

void RandomIndexMoving::onPointerDown() {
    if (broken_) return;
    selection::setArrowAnimators(object(), *rightbtn, true);
    selection::setPressArea(object(), false);
    selection::setPressArea(*rightbtn, false);
    invoke("timer", 2.0f);
    currentcarindex = prefs().getInt(keys::kSelectedCar);
    if (currentcarindex == -1) currentcarindex = kCars - 1;
    log().debug("enter on mousedown");
    a = true;
}

// One frame of a left step: the car of slot v comes to the middle from the right, the car of slot v + 1
// leaves to the left, and the car of slot v - 1 waits on the right.
void RandomIndexMoving::update() {
    if (!a || broken_) return;
    const int v = currentcarindex;
    selection::leftStepFrame(carModels, v, kCars, basepoint, startpoint, endpoint, 19.0f, 19.0f, time().deltaTime);
    if (!anim) {
        if (v == kCars - 1) AnimEnd1();
        else AnimEnd();
        anim = true;
        invoke("AnimOn", 1.8f);
    }
    log().debug(v == 4 ? std::string("index =4") : "index = " + std::to_string(v));
    invoke("delaying", 1.8f);
}

void RandomIndexMoving::AnimEnd() {
    selection::fireStepWheels(carModels, currentcarindex, kCars, "BackRotation", true, log());
}

void RandomIndexMoving::AnimEnd1() {
    selection::fireStepWheels(carModels, kCars - 1, kCars, "BackRotation", true, log());
}

void RandomIndexMoving::AnimOn() { anim = false; }

void RandomIndexMoving::delaying() {
    if (!a) return;
    a = false;
    --currentcarindex;
    prefs().setInt(keys::kSelectedCar, currentcarindex);
    cancelInvoke("delaying");
}

void RandomIndexMoving::timer() {
    log().debug("endtime");
    selection::setArrowAnimators(object(), *rightbtn, false);
    invoke("colidr", 1.0f);
}

void RandomIndexMoving::colidr() {
    selection::setPressArea(object(), true);
    selection::setPressArea(*rightbtn, true);
}
