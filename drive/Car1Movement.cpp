#include "drive/Car1Movement.h"

#include "drive/DriveParts.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

void Car1Movement::start() { invoke("Car2", kSecondCarAfter); }

void Car1Movement::update() {
    drive::easeTraffic(object(), *cam, vel, time().deltaTime);
    // one more pending jump each frame: the first to fall due jumps and cancels the rest
    invoke("car", kJumpInterval);
}

void Car1Movement::car() {
    drive::jumpAhead(object(), *cam);
    cancelInvoke();
}

void Car1Movement::Car2() { car2->setActive(true); }
