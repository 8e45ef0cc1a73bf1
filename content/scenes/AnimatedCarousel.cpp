// "AnimatedCarousel": the arrows (LeftButtonScript, RightButtonScript) step "selected car" round a ring
// of six cars and fire their animators' triggers at the ring's turning points; the stage shows the car
// of the current ring position. The big button in the street (ButtonScript) wakes the two delivery vans
// and sends them driving, then hopping, in turn; the arrows' turning points send them too.
#include <cmath>
#include <string>
#include <vector>

#include "content/ArtNames.h"
#include "content/scenes/CarouselRig.h"
#include "content/scenes/Scenes.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "selection/ButtonScript.h"
#include "selection/LeftButtonScript.h"
#include "selection/RightButtonScript.h"
#include "settings/Keys.h"

namespace content {

namespace {

using namespace engine;

// Shows the car of the ring position in the middle, with a little pop when it changes.
class AnimatedCarouselStage : public Behaviour {
    ENGINE_BEHAVIOUR(AnimatedCarouselStage)
public:
    std::vector<Ref<SceneObject>> cars;

    void update() override {
        const int n = int(cars.size());
        if (n == 0) return;
        const int s = ((prefs().getInt(keys::kSelectedCar) % n) + n) % n;
        if (s != shown_) {
            for (int i = 0; i < n; ++i)
                if (auto* car = cars[size_t(i)].getOrNull()) car->setActive(i == s);
            shown_ = s;
            pop_ = 0;
        }
        if (pop_ < kPop) {
            pop_ = std::min(kPop, pop_ + time().deltaTime);
            const float k = 1 + 0.18f * std::sin(3.14159265f * pop_ / kPop);
            if (auto* car = cars[size_t(s)].getOrNull()) car->setLocalScale({k, k, 1});
        }
    }

private:
    static constexpr float kPop = 0.35f;
    int shown_ = -1;
    float pop_ = kPop;
};

AnimClip keys(std::string name, float length, bool loop, AnimProperty p, std::initializer_list<std::pair<float, Vec3>> ks) {
    AnimClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    for (auto [t, v] : ks) c.key(p, t, v);
    return c;
}

// A van that idles with a bounce once woken, drives across the street and back on its "1" triggers and
// hops on its "2" triggers; `dir` is the way it faces.
SceneObject& van(Scene& scene, const std::string& name, const char* picture, Vec3 at, float dir, bool second, Assets& art) {
    SceneObject& v = scene.createRoot(name);
    v.setPosition(at);
    const float s = 0.55f;
    v.setLocalScale({s, s, 1});
    auto& sr = v.addComponent<SpriteRenderer>();
    sr.sprite = art.sprite(picture);
    sr.sortingOrder = 200;
    sr.flipX = dir < 0;
    auto& anim = v.addComponent<Animator>();
    anim.addClip(keys("idle", 0.6f, true, AnimProperty::Scale, {{0, {s, s, 1}}, {0.3f, {s * 1.04f, s * 0.96f, 1}}, {0.6f, {s, s, 1}}}));
    const Vec3 far{at.x + dir * 11, at.y, 0};
    anim.addClip(keys("drive", 2.4f, false, AnimProperty::Position, {{0, at}, {1.1f, far}, {1.3f, far}, {2.4f, at}}));
    anim.addClip(keys("hop", 0.9f, false, AnimProperty::Position,
                      {{0, at}, {0.2f, at + Vec3{0, 1.2f, 0}}, {0.45f, at}, {0.6f, at + Vec3{0, 0.6f, 0}}, {0.9f, at}}));
    anim.defaultClip = "idle";
    // The first van answers "trigr1" ..., the second "trigrcar1" ...: the 1s drive, the 2s hop, and the
    // ring's wrap-arounds ("start..." triggers) do the other.
    const std::string car = second ? "car" : "";
    anim.on("trigr" + car + "1", "drive").on("trigr" + car + "2", "hop");
    anim.on("start" + car + "trigr1", "hop").on("start" + car + "trigr2", "drive");
    anim.setEnabled(false);
    return v;
}

}  // namespace

void buildAnimatedCarousel(Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    carousels::stage(scene, art);
    auto ring = carousels::sixCars(scene, art, {6, 9, 5, 7, 3, 0});
    std::vector<Ref<SceneObject>> cars = *ring;
    for (auto& car : cars) car->setPosition(carousels::kMiddle);
    scene.createRoot("Stage").addComponent<AnimatedCarouselStage>().cars = cars;

    SceneObject& van1 = van(scene, "Van1", art::kTraffic[1], {-6.6f, -4.1f, 0}, 1, false, art);
    SceneObject& van2 = van(scene, "Van2", art::kTraffic[0], {6.6f, -4.1f, 0}, -1, true, art);
    auto& anim1 = van1.require<Animator>();
    auto& anim2 = van2.require<Animator>();

    SceneObject& left = carousels::arrow(scene, "LeftArrow", true, art);
    SceneObject& right = carousels::arrow(scene, "RightArrow", false, art);
    auto& l = left.addComponent<LeftButtonScript>();
    auto& r = right.addComponent<RightButtonScript>();
    l.carModels = r.carModels = cars;
    l.anim1 = r.anim1 = refOf(anim1);
    l.anim2 = r.anim2 = refOf(anim2);
    carousels::swipeAcross(scene, left, right);

    SceneObject& horn = scene.createRoot("VanButton");
    horn.setPosition({0, -4.1f, 0});
    horn.setLocalScale({0.75f, 0.75f, 1});
    auto& hornPicture = horn.addComponent<SpriteRenderer>();
    hornPicture.sprite = art.sprite("ui/btn_vans");
    hornPicture.sortingOrder = 210;
    horn.addComponent<CircleCollider>().radius = 1.0f;
    auto& vans = horn.addComponent<ButtonScript>();
    vans.vehicle1 = van1.ref();
    vans.vehicle2 = van2.ref();
    vans.anim1 = refOf(anim1);
    vans.anim2 = refOf(anim2);
}

}  // namespace content
