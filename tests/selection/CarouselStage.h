#pragma once
// A bare carousel stage for the selection tests: a camera, ten plain cars (wheels with counting
// animators, a lock badge that records the messages it gets, a sound), the two arrows, a start-button
// stand-in, an accelerator sound and the swipe across the stage. No art: every piece is a plain object with the parts the
// behaviours expect.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "selection/CarouselSwipe.h"
#include "selection/LeftButton.h"
#include "selection/RightButton.h"
#include "selection/SelectScript.h"
#include "selection/StartBtnScript.h"
#include "settings/Keys.h"
#include "shell/AppController.h"

namespace selection_test {

inline constexpr engine::Vec3 kMiddle{0, 0.5f, 0};
inline constexpr engine::Vec3 kLeftWait{-18, 0.5f, 0};
inline constexpr engine::Vec3 kRightWait{18, 0.5f, 0};      // where a left step parks a car
inline constexpr engine::Vec3 kRightGone{18, 0.6f, 0};      // where a right step sends a car
inline constexpr engine::Vec3 kLeftArrowAt{-8, -3.5f, 0};
inline constexpr engine::Vec3 kRightArrowAt{8, -3.5f, 0};

// Counts the wheel turns its animator starts (the clips' events call these).
class WheelProbe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(WheelProbe, Forward, Backward)
public:
    int forward = 0, backward = 0;
    void Forward() { ++forward; }
    void Backward() { ++backward; }
};

// Stands in for the lock badge's own behaviour, which comes with the advertising code.
class BadgeProbe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BadgeProbe, WatchRewardedVideo)
public:
    int offers = 0;
    void WatchRewardedVideo() { ++offers; }
};

struct Stage {
    std::vector<engine::SceneObject*> cars;   // in the scene's order: car i starts in slot i
    engine::SceneObject* left = nullptr;
    engine::SceneObject* right = nullptr;
    engine::SceneObject* startButton = nullptr;
    engine::SceneObject* accelerator = nullptr;
    LeftButton* leftButton = nullptr;
    RightButton* rightButton = nullptr;

    SelectScript& select(int car) const { return *cars[size_t(car)]->getComponent<SelectScript>(); }
    WheelProbe& wheel(const engine::SceneObject& car, int k) const {
        return *car.child(k).child(0).getComponent<WheelProbe>();
    }
    engine::SceneObject& badge(int car) const { return cars[size_t(car)]->child(4); }
    // The car in ring slot `slot`, as the arrows see it now.
    engine::SceneObject& slot(int slot) const { return *(*leftButton->carModels)[size_t(slot)].get(); }
};

inline engine::AnimClip clip(std::string name, float length) {
    engine::AnimClip c;
    c.name = std::move(name);
    c.length = length;
    return c;
}

inline engine::Ref<engine::SceneObject> refTo(engine::SceneObject* o) { return o->ref(); }

// `configure` may change each car's SelectScript before the scene goes live (locks, names ...).
inline void buildStage(engine::Scene& scene, Stage& st, const std::function<void(int, SelectScript&)>& configure) {
    using namespace engine;
    SceneObject& cam = scene.createRoot("Main Camera");
    cam.setLocalPosition({0, 0, -10});
    cam.addComponent<Camera>();

    st = Stage{};
    st.startButton = &scene.createRoot("StartButton");
    st.startButton->setActive(false);
    st.accelerator = &scene.createRoot("Accelerator");
    st.accelerator->addComponent<SoundSource>().clip = "accelerate";

    auto ring = std::make_shared<std::vector<Ref<SceneObject>>>();
    for (int i = 0; i < 10; ++i) {
        SceneObject& car = scene.createRoot("Car" + std::to_string(i));
        // The ring arrangement of a fresh scene; the cars not next to the middle wait further off.
        car.setPosition(i == 0 ? kMiddle : i == 1 ? kLeftWait : i == 9 ? kRightWait : Vec3{-30, 0.5f, 0});
        car.addComponent<BoxCollider>().size = {6, 3};
        car.addComponent<SoundSource>().clip = "horn";
        for (int k = 0; k < 4; ++k) {
            SceneObject& tyre = car.createChild("Wheel" + std::to_string(k)).createChild("Tyre");
            auto& anim = tyre.addComponent<Animator>();
            AnimClip forward = clip("front", 1.5f);
            forward.event(0, "Forward");
            AnimClip backward = clip("back", 1.5f);
            backward.event(0, "Backward");
            anim.addClip(forward).addClip(backward).on("FrontRotation", "front").on("BackRotation", "back");
            tyre.addComponent<WheelProbe>();
        }
        SceneObject& badge = car.createChild("Lock");
        badge.setActive(false);
        badge.addComponent<BadgeProbe>();
        st.cars.push_back(&car);
        ring->push_back(car.ref());
    }

    st.left = &scene.createRoot("LeftArrow");
    st.right = &scene.createRoot("RightArrow");
    for (auto [arrow, at] : {std::pair{st.left, kLeftArrowAt}, std::pair{st.right, kRightArrowAt}}) {
        arrow->setPosition(at);
        arrow->addComponent<BoxCollider>().size = {2, 2};
        arrow->addComponent<SpriteRenderer>().sortingOrder = 10;
        auto& anim = arrow->addComponent<Animator>();
        anim.addClip(clip("bounce", 0.4f)).on("leftinout", "bounce").on("rightinout", "bounce");
        anim.setEnabled(false);
    }
    auto& lb = st.left->addComponent<LeftButton>();
    lb.rightbtn = refTo(st.right);
    lb.carModels = ring;
    auto& rb = st.right->addComponent<RightButton>();
    rb.leftbtn = refTo(st.left);
    // The scene's own copy of the ring: the same cars, in the same order.
    rb.carModels = std::make_shared<std::vector<Ref<SceneObject>>>(*ring);
    st.leftButton = &lb;
    st.rightButton = &rb;
    auto& swipe = scene.createRoot("Swipe").addComponent<CarouselSwipe>();
    swipe.leftArrow = refTo(st.left);
    swipe.rightArrow = refTo(st.right);

    for (int i = 0; i < 10; ++i) {
        auto& sel = st.cars[size_t(i)]->addComponent<SelectScript>();
        sel.IndexNumber = i;
        sel.sceneName = "Next";
        sel.startbtn = refTo(st.startButton);
        sel.rightbtn = refTo(st.right);
        sel.leftbtn = refTo(st.left);
        sel.AcceleratorSound = refTo(st.accelerator);
        if (configure) configure(i, sel);
    }
}

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppController::resetStatics();
        StartBtnScript::startGame = false;
        engine_.scenes().add("Stage", [this](engine::Scene& s) { buildStage(s, stage_, configure_); });
        engine_.scenes().add("Next", [](engine::Scene& s) { s.createRoot("Road"); });
    }
    void TearDown() override {
        AppController::resetStatics();
        StartBtnScript::startGame = false;
    }

    // Loads the stage and runs its first frame (the opening swap).
    void open(std::function<void(int, SelectScript&)> configure = {}) {
        configure_ = std::move(configure);
        ASSERT_TRUE(engine_.startScene("Stage"));
        frame();
    }
    void frame() { engine_.step(dt_); }
    void run(float seconds) {
        for (int i = 0, n = int(seconds / dt_ + 0.5f); i < n; ++i) frame();
    }
    // A tap at a world point, as the player would make it: press in one frame, release in the next.
    void tap(engine::Vec3 world) {
        const engine::Vec3 s = engine_.mainCamera()->worldToScreen(world);
        engine_.input().feed(engine::PointerEventKind::Down, 0, {s.x, s.y});
        frame();
        engine_.input().feed(engine::PointerEventKind::Up, 0, {s.x, s.y});
        frame();
    }
    int selectedCar() { return engine_.prefs().getInt(keys::kSelectedCar); }
    // Puts the cars where the ring arrangement for `s` has them.
    void arrange(int s) {
        engine_.prefs().setInt(keys::kSelectedCar, s);
        const int atRight = s < 0 ? 9 : s;
        for (int i = 0; i < 10; ++i) stage_.slot(i).setPosition({-30, 0.5f, 0});
        stage_.slot(atRight).setPosition(kRightWait);
        stage_.slot((atRight + 1) % 10).setPosition(kMiddle);
        stage_.slot((atRight + 2) % 10).setPosition(kLeftWait);
    }

    engine::Engine engine_;
    engine::LogRecorder log_{engine_.log()};
    Stage stage_;
    std::function<void(int, SelectScript&)> configure_;
    float dt_ = 1.0f / 60.0f;
};

inline float distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).magnitude(); }

}  // namespace selection_test
