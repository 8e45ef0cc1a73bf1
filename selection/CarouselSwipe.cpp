#include "selection/CarouselSwipe.h"

#include <cmath>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"

namespace {

float referencePixels(float screenPixels, int screenHeight) {
    return screenPixels * 1080.0f / float(screenHeight > 0 ? screenHeight : 1080);
}

}  // namespace

bool CarouselSwipe::wasTap(const engine::Input& input, int screenHeight) {
    const engine::Vec2 d = input.pointerPosition() - input.pressPosition();
    return referencePixels(std::sqrt(d.x * d.x + d.y * d.y), screenHeight) < kTap;
}

void CarouselSwipe::update() {
    const engine::Input& in = input();
    if (in.pointerPressed()) {
        // A finger on a button works the button.
        tracking_ = !in.isPointerOverUI();
        from_ = in.pointerPosition();
    }
    if (!in.pointerHeld()) tracking_ = false;
    if (!tracking_) return;
    const engine::Vec2 d = in.pointerPosition() - from_;
    const int h = engine().screenHeight();
    if (referencePixels(std::fabs(d.x), h) < kSwipe || std::fabs(d.x) < 2 * std::fabs(d.y)) return;
    tracking_ = false;   // one step a swipe
    if (engine::SceneObject* arrow = (d.x < 0 ? leftArrow : rightArrow).getOrNull()) press(*arrow);
}

// What a tap on the arrow does: the press and release of its behaviours. A press area switched off (the
// lock after a step) or a hidden arrow (before play starts) takes no tap, so it takes no swipe either.
void CarouselSwipe::press(engine::SceneObject& arrow) {
    if (!arrow.activeInHierarchy()) return;
    const auto* area = arrow.getComponent<engine::Collider>();
    if (!area || !area->isLive()) return;
    if (const auto* picture = arrow.getComponent<engine::SpriteRenderer>(); picture && !picture->visible) return;
    const auto call = [&](void (engine::Behaviour::*hook)(), const char* name) {
        for (engine::Behaviour* b : arrow.getComponents<engine::Behaviour>())
            if (b->isActiveAndEnabled()) b->runHook(name, [&] { (b->*hook)(); });
    };
    call(&engine::Behaviour::onPointerDown, "onPointerDown");
    call(&engine::Behaviour::onPointerUp, "onPointerUp");
}
