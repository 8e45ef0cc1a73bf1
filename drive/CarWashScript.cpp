/*
 * Shifts its object by speed times frame time while a is set.
 */
#include "drive/CarWashScript.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"

void CarWashScript::update() {
    if (a) object().translate({speed * time().deltaTime, 0, 0});
}
