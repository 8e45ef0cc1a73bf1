/*
 * Works out each frame the smallest local x that clears the pedal, then gives it to the active car
 * and all riders. Nothing moves while the pedal is hidden or no active car has a sprite.
 */
#include "drive/KeepCarClear.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"

void KeepCarClear::update() {
    engine::Camera* camera = mainCamera();
    if (!camera || !pedal || !pedal->activeInHierarchy()) return;
    engine::SceneObject* car = nullptr;
    for (auto& c : cars)
        if (c && c->activeSelf()) car = c.get();
    const auto* body = car ? car->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!body) return;
    const engine::Rect button = pedal->require<engine::UiRect>().screenRect();
    // Subtracting the parent's x turns the pedal's edge into the car's local terms.
    const float pedalRight = camera->screenToWorld({button.x + button.w, button.y, 0}).x - car->parent()->position().x;
    // How far the car's picture reaches behind its position, measured where it stands now.
    const float back = car->position().x - body->visibleWorldBounds().x;
    // With the edge at -4, a gap of 0.25 and a back of 2, the car needs -1.75; a spotX of -3 gives
    // way to that.
    const float x = std::max(spotX, pedalRight + kGap + back);
    auto place = [x](engine::SceneObject& o) {
        const engine::Vec3 p = o.localPosition();
        if (p.x != x) o.setLocalPosition({x, p.y, p.z});
    };
    place(*car);
    for (auto& r : riders)
        if (r) place(*r);
}
