/*
 * Moves the object to the pointer's world position during a drag, and logs trigger contacts as
 * they begin and end.
 */
#include "demo/testingrough.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"

// Under the finger, at the depth it already has.
void testingrough::onPointerDrag() {
    engine::Camera* camera = mainCamera();
    // Without a main camera the pointer can't be turned into a world position, so the object stays
    // put.
    if (!camera) return;
    const engine::Vec2 p = input().pointerPosition();
    const engine::Vec3 world = camera->screenToWorld({p.x, p.y, 0});
    object().setPosition({world.x, world.y, object().position().z});
}

void testingrough::onTriggerEnter(const engine::Contact& contact) {
    log().debug("testingrough : touching " + contact.otherName + " (tag " + contact.otherTag + ")");
}

void testingrough::onTriggerExit(const engine::Contact& contact) {
    log().debug("testingrough : left " + contact.otherName);
}
