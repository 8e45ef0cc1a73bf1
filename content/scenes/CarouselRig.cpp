/*
 * Builds the parts that the carousel scenes have in common, as free functions that work on a scene
 * and keep no state between calls. Control stays with the scene builder: it can call stage() for
 * the surroundings and the canvas, sixCars() for the ring, and arrow() once per side. The two
 * arrows have to exist before swipeAcross(), which stores refs to them. Depth is settled by
 * sorting order alone, with the backdrop lowest, then one band per car, then the arrows.
 */
#include "content/scenes/CarouselRig.h"

#include <algorithm>

#include "content/ArtNames.h"
#include "content/cars/CarBuilder.h"
#include "content/scenes/ShellLook.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "selection/CarouselSwipe.h"
#include "selection/SelectedCarInRing.h"

namespace content::carousels {

namespace {

using namespace engine;

// Slot n draws from kCars + n * kOrderSpan, so the arrow order is where a seventh car would begin.
// That keeps arrows above slot 5 as long as no car uses more orders than its span.
constexpr int kBackdrop = -100, kCars = 5, kArrow = kCars + kRingSize * cars::kOrderSpan;
constexpr float kArrowX = 6.1f, kArrowY = -0.2f;

SpriteRenderer& drawn(SceneObject& o, SpritePtr s, int order) {
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.sprite = std::move(s);
    sr.sortingOrder = order;
    return sr;
}

AnimClip wiggle() {
    AnimClip c;
    c.name = "wiggle";
    c.loop = true;
    c.length = 0.5f;
    // Scale goes 1, 1.12, 1 over half a second; the first and last keys match, so the loop
    // restarts without a jump.
    for (auto [t, s] : {std::pair{0.0f, 1.0f}, {0.25f, 1.12f}, {0.5f, 1.0f}}) c.key(AnimProperty::Scale, t, {s, s, 1});
    return c;
}

}  // namespace

SceneObject& stage(Scene& scene, Assets& art) {
    scene.createRoot("Ring").addComponent<SelectedCarInRing>().ringSize = kRingSize;
    look::camera(scene, look::kSky);
    // The town with its stage under the cars' wheels, mirrored on both sides for wide screens.
    look::panorama(scene, "Town", art.sprite(art::kSelectionBackground), {0, -0.01f, 0}, 1.1f, kBackdrop);
    SceneObject& canvas = look::canvas(scene);
    look::backDoor(canvas, art, "Playroom");
    return canvas;
}

std::shared_ptr<std::vector<Ref<SceneObject>>> sixCars(Scene& scene, Assets& art,
                                                       const std::array<int, kRingSize>& models) {
    auto ring = std::make_shared<std::vector<Ref<SceneObject>>>();
    for (int slot = 0; slot < kRingSize; ++slot) {
        SceneObject& car = cars::buildSixCarCarouselCar(scene, models[size_t(slot)], art, kCars + slot * cars::kOrderSpan);
        // Slot 0 gets x 0, slot 1 gets -17 and slot 5 gets 17, while slots 2 to 4 all share the
        // off-stage spot at -30. The order of `models` therefore decides which cars can be seen
        // first.
        car.setPosition(slot == 0 ? kMiddle : slot == 1 ? kLeftWait : slot == kRingSize - 1 ? kRightWait : kOffStage);
        ring->push_back(car.ref());
    }
    return ring;
}

SceneObject& arrow(Scene& scene, const std::string& name, bool left, Assets& art) {
    SceneObject& a = scene.createRoot(name);
    a.setPosition({left ? -kArrowX : kArrowX, kArrowY, 0});
    drawn(a, art.sprite(left ? "ui/btn_left" : "ui/btn_right"), kArrow);
    a.addComponent<BoxCollider>().size = {2, 2};
    auto& anim = a.addComponent<Animator>();
    anim.addClip(wiggle());
    anim.defaultClip = "wiggle";
    anim.setEnabled(false);
    return a;
}

void swipeAcross(engine::Scene& scene, engine::SceneObject& left, engine::SceneObject& right) {
    auto& swipe = scene.createRoot("Swipe").addComponent<CarouselSwipe>();
    swipe.leftArrow = left.ref();
    swipe.rightArrow = right.ref();
}

}  // namespace content::carousels
