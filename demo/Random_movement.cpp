/*
 * Each update moves the object straight toward spot_ by speed times deltaTime, and nextSpot draws
 * a new target on arrival.
 */
#include "demo/Random_movement.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

void Random_movement::start() {
    nextSpot();
}

void Random_movement::update() {
    const engine::Vec3 at = object().localPosition();
    const float dx = spot_.x - at.x, dy = spot_.y - at.y;
    const float left = std::sqrt(dx * dx + dy * dy);
    const float step = speed * time().deltaTime;
    // With speed at 0 or above this also catches left = 0, which would otherwise be a divisor
    // below.
    if (left <= step) {
        object().setLocalPosition({spot_.x, spot_.y, at.z});
        nextSpot();
        return;
    }
    object().setLocalPosition({at.x + dx / left * step, at.y + dy / left * step, at.z});
}

void Random_movement::nextSpot() {
    const float u = random().unit(), v = random().unit();
    spot_ = {areaMin.x + (areaMax.x - areaMin.x) * u, areaMin.y + (areaMax.y - areaMin.y) * v};
}
