/*
 * Maps between world units and screen pixels with a single scale taken from the screen height,
 * centred on the camera object's position. Attached cameras sit in the context's registry, where
 * main looks for one.
 */
#include "engine/Camera.h"

#include "engine/Context.h"
#include "engine/internal/Registries.h"

namespace engine {

void Camera::attachToEngine() { engine().registries().cameras.push_back(this); }
void Camera::detachFromEngine() { unregisterFrom(engine().registries().cameras, this); }

float Camera::pixelsPerUnit() const { return float(engine().screenHeight()) / (2.0f * orthographicSize); }

Rect Camera::viewRect() const {
    const float halfH = orthographicSize;
    // At 1920 x 1080 with half-height 5.4 this gives 9.6, a view of 19.2 by 10.8 units.
    const float halfW = halfH * float(engine().screenWidth()) / float(engine().screenHeight());
    const Vec3 c = object().position();
    return {c.x - halfW, c.y - halfH, halfW * 2, halfH * 2};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Vec3 c = object().position();
    const float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + engine().screenWidth() * 0.5f, (world.y - c.y) * ppu + engine().screenHeight() * 0.5f,
            world.z - c.z};
}

// Undoes worldToScreen, z included, so a point survives the round trip up to rounding.
Vec3 Camera::screenToWorld(Vec3 screen) const {
    const Vec3 c = object().position();
    const float ppu = pixelsPerUnit();
    return {(screen.x - engine().screenWidth() * 0.5f) / ppu + c.x, (screen.y - engine().screenHeight() * 0.5f) / ppu + c.y,
            c.z + screen.z};
}

// Registry order decides between several candidates; null when none qualifies.
Camera* Camera::main(const Context& engine) {
    for (Camera* c : engine.registries().cameras)
        if (c && c->isMain && c->object().activeInHierarchy()) return c;
    return nullptr;
}

}  // namespace engine
