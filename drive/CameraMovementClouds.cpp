/*
 * Moves by speed times frame time, so drift doesn't depend on frame rate.
 */
#include "drive/CameraMovementClouds.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"

void CameraMovementClouds::update() {
    if (key) object().translate({speed * time().deltaTime, 0, 0});
}
