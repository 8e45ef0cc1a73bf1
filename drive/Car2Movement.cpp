#include "drive/Car2Movement.h"

#include "drive/DriveParts.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

void Car2Movement::update() {
    drive::easeTraffic(object(), *cam, vel, time().deltaTime);
    // one more pending jump each frame: the first to fall due jumps and cancels the rest
    invoke("car", kJumpInterval);
}

void Car2Movement::car() {
    drive::jumpAhead(object(), *cam);
    cancelInvoke();
}

