// Animators: triggers start clips, reset returns to the default pose, enabling restarts, clip events
// call named methods on the animator's object or a child.
#include "engine/Animator.h"

#include <gtest/gtest.h>

#include "tests/engine/Probe.h"

namespace {

using namespace engine;
using probe::Calls;

// A wheel whose "FrontRotation" clip turns it a full circle in 1 s, moves it up and hides its "Mud" child,
// with an event halfway.
class Animators : public ::testing::Test {
protected:
    Animators() {
        e.timeSettings().fixedDeltaTime = 1000;
        e.scenes().add("A", [&](Scene& s) {
            SceneObject& wheel = s.createRoot("Wheel");
            wheel.setLocalPosition({1, 1, 0});
            wheel.setLocalRotation(10);
            wheel.createChild("Mud");
            probe::addProbe(wheel, calls);
            probe::addProbe(wheel.createChild("Hub"), calls);
            AnimClip spin;
            spin.name = "spin";
            spin.length = 1;
            spin.key(AnimProperty::Rotation, 0, {0, 0, 0})
                .key(AnimProperty::Rotation, 1, {-360, 0, 0})
                .key(AnimProperty::Position, 0, {1, 1, 0})
                .key(AnimProperty::Position, 1, {1, 3, 0})
                .active(0, false, "Mud")
                .event(0.5f, "Ping");
            AnimClip idle;
            idle.name = "idle";
            idle.length = 1;
            idle.loop = true;
            auto& anim = wheel.addComponent<Animator>();
            anim.addClip(idle).addClip(spin).on("FrontRotation", "spin");
            anim.defaultClip = "idle";
        });
        e.startScene("A");
        e.step(0.1f);
        calls.clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.step(0.1f);
    }
    SceneObject& wheel() { return *e.find("Wheel"); }
    Animator& anim() { return *wheel().getComponent<Animator>(); }

    // Declared before the engine and so destroyed after it: the probes may still write here during
    // teardown.
    Calls calls;
    Engine e;
    LogRecorder log{e.log()};
};

TEST_F(Animators, ATriggerStartsItsClipAndAnUnknownOneDoesNothing) {
    anim().setTrigger("BackRotation");
    frames(2);
    EXPECT_EQ(anim().currentClip(), "idle");
    EXPECT_EQ(wheel().localRotation(), 10);

    anim().setTrigger("FrontRotation");
    // No frame has been stepped since the trigger: setTrigger itself changes the clip and hides
    // the child keyed at time 0.
    EXPECT_EQ(anim().currentClip(), "spin");
    EXPECT_FALSE(wheel().child(0).activeSelf());
    // 0.5 s is half the clip: rotation 0 to -360 gives -180, y 1 to 3 gives 2.
    frames(5);
    EXPECT_NEAR(wheel().localRotation(), -180, 1e-3);
    EXPECT_NEAR(wheel().localPosition().y, 2, 1e-5);
    frames(10);   // a clip without a follower holds its last pose
    EXPECT_NEAR(wheel().localRotation(), -360, 1e-3);
    EXPECT_NEAR(wheel().localPosition().y, 3, 1e-5);
}

TEST_F(Animators, ResetPutsTheDefaultPoseBack) {
    anim().setTrigger("FrontRotation");
    // At 0.3 s the clip has turned the wheel to about -108 and raised y to 1.6, with the child
    // hidden; the reset must undo all three.
    frames(3);
    anim().resetToDefaultPose();
    EXPECT_EQ(wheel().localRotation(), 10);
    EXPECT_EQ(wheel().localPosition(), (Vec3{1, 1, 0}));
    EXPECT_TRUE(wheel().child(0).activeSelf());
    EXPECT_EQ(anim().currentClip(), "idle");
}

TEST_F(Animators, ADisabledAnimatorHoldsAndEnablingRestartsFromTheDefaultClip) {
    anim().setTrigger("FrontRotation");
    frames(2);
    anim().setEnabled(false);
    const float held = wheel().localRotation();
    frames(3);
    EXPECT_EQ(wheel().localRotation(), held);
    anim().setEnabled(true);
    EXPECT_EQ(anim().currentClip(), "idle");
    EXPECT_EQ(anim().clipTime(), 0);
}

TEST_F(Animators, ClipEventsCallNamedMethodsOnceAsTheyArePassed) {
    anim().setTrigger("FrontRotation");
    frames(4);
    EXPECT_EQ(probe::count(calls, "Wheel Ping"), 0);
    frames(1);
    EXPECT_EQ(probe::count(calls, "Wheel Ping"), 1);
    frames(10);
    EXPECT_EQ(probe::count(calls, "Wheel Ping"), 1);

    // An event naming a method nobody has is an error line, not a crash.
    AnimClip bad;
    bad.name = "bad";
    bad.event(0.05f, "Vanish");
    anim().addClip(bad).on("Bad", "bad");
    anim().setTrigger("Bad");
    frames(1);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, LogLevel::Error);
    EXPECT_NE(log.lines().back().text.find("Vanish"), std::string::npos);

    // An event may call a child's behaviours by its path; a path to nothing is an error line too.
    AnimClip aimed;
    aimed.name = "aimed";
    aimed.event(0.05f, "Ping", "Hub").event(0.05f, "Ping", "Rim");
    anim().addClip(aimed).on("Aimed", "aimed");
    anim().setTrigger("Aimed");
    frames(1);
    EXPECT_EQ(probe::count(calls, "Hub Ping"), 1);
    EXPECT_EQ(probe::count(calls, "Wheel Ping"), 1);
    EXPECT_NE(log.lines().back().text.find("no object 'Rim'"), std::string::npos);
}

}  // namespace
