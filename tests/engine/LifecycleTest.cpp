// Creation, activation, first frame, enabling, destruction and cloning, as a probe sees them.
#include <gtest/gtest.h>

#include "tests/engine/Probe.h"

namespace {

using namespace engine;
using probe::Calls;
using probe::Probe;

// Each test builds its scene through start, drives the engine by hand with step, and compares the
// list its probes append to. Clearing that list between stages leaves just the hooks of the stage
// under test.
class Lifecycle : public ::testing::Test {
protected:
    // No fixed steps: the lists below show the lifecycle alone.
    Lifecycle() { e.timeSettings().fixedDeltaTime = 1000; }
    // Builds scene "A" with `build` and starts it.
    void start(std::function<void(Scene&)> build) {
        e.scenes().add("A", std::move(build));
        ASSERT_TRUE(e.startScene("A"));
    }
    // Dereferences the result of find, so the path must name an existing object; a child is
    // written as "Shown/OffChild". Inactive objects are found too, which the tests need to switch
    // them back on.
    SceneObject& obj(const char* path) { return *e.find(path); }

    Calls calls;   // outlives the engine, whose teardown still reports
    Engine e;
};

TEST_F(Lifecycle, EnterGoesParentFirstAndExitChildrenFirst) {
    start([&](Scene& s) {
        SceneObject& parent = s.createRoot("Parent");
        probe::addProbe(parent, calls);
        SceneObject& child = parent.createChild("Child");
        probe::addProbe(child, calls);
        probe::addProbe(child.createChild("Grandchild"), calls);
    });
    // Depth first: an object finishes both awake and onEnable before its child begins. No start
    // appears, because no step has run yet.
    EXPECT_EQ(calls, (Calls{"Parent awake", "Parent onEnable", "Child awake", "Child onEnable", "Grandchild awake",
                            "Grandchild onEnable"}));

    calls.clear();
    obj("Parent").setActive(false);
    EXPECT_EQ(calls, (Calls{"Grandchild onDisable", "Child onDisable", "Parent onDisable"}));

    calls.clear();
    // Switching back on runs onEnable alone, parent first; awake does not come a second time.
    obj("Parent").setActive(true);
    EXPECT_EQ(calls, (Calls{"Parent onEnable", "Child onEnable", "Grandchild onEnable"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    start([&](Scene& s) {
        probe::addProbe(s.createRoot("Early"), calls,
                        {{"update", [&](Probe& p) {
                              // Joins mid-frame: no update before its start on the next frame.
                              if (p.time().frameCount == 1) probe::addProbe(p.object().createChild("Late"), calls);
                          }}});
    });
    for (int i = 0; i < 3; ++i) e.step(1 / 60.f);
    // Off and on again between two steps: this gives onDisable and onEnable, but start must not
    // repeat in the step that follows.
    obj("Early").setActive(false);
    obj("Early").setActive(true);
    e.step(1 / 60.f);

    EXPECT_EQ(probe::only(calls, "Early "),
              (Calls{"Early awake", "Early onEnable", "Early start", "Early update", "Early update", "Early update",
                     "Early onDisable", "Early onEnable", "Early update"}));
    // Late joins during frame 1, starts and updates in frame 2 and updates in frame 3, which makes
    // two updates before the toggle. Its hooks around the toggle come from its parent being
    // switched, and frame 4 adds the last update.
    EXPECT_EQ(probe::only(calls, "Late "),
              (Calls{"Late awake", "Late onEnable", "Late start", "Late update", "Late update", "Late onDisable",
                     "Late onEnable", "Late update"}));
}

TEST_F(Lifecycle, ObjectsCreatedInactiveAwakenWhenFirstActivated) {
    start([&](Scene& s) {
        SceneObject& hidden = s.createRoot("Hidden");
        // Switched off before the probe is added, so the probe is never on an active object while
        // the scene is built.
        hidden.setActive(false);
        probe::addProbe(hidden, calls);
        probe::addProbe(hidden.createChild("UnderHidden"), calls);
        SceneObject& shown = s.createRoot("Shown");
        probe::addProbe(shown, calls);
        SceneObject& off = shown.createChild("OffChild");
        off.setActive(false);
        probe::addProbe(off, calls);
    });
    e.step(1 / 60.f);
    // The prefix has no trailing space but still does not match "UnderHidden ...", which begins
    // differently and so gets its own check.
    EXPECT_TRUE(probe::only(calls, "Hidden").empty());
    EXPECT_TRUE(probe::only(calls, "UnderHidden").empty());
    EXPECT_TRUE(probe::only(calls, "OffChild").empty());
    EXPECT_EQ(obj("Hidden").getComponent<Probe>()->awoken(), false);

    calls.clear();
    // UnderHidden was never switched off itself, so activating its parent is enough to awaken it.
    // OffChild is the other case: an inactive object under an active parent.
    obj("Hidden").setActive(true);
    obj("Shown/OffChild").setActive(true);
    EXPECT_EQ(calls, (Calls{"Hidden awake", "Hidden onEnable", "UnderHidden awake", "UnderHidden onEnable",
                            "OffChild awake", "OffChild onEnable"}));
    calls.clear();
    // Activation ran awake and onEnable at once, while start waits for the next step.
    e.step(1 / 60.f);
    EXPECT_EQ(probe::count(calls, "Hidden start"), 1);
    EXPECT_EQ(probe::count(calls, "OffChild start"), 1);
}

TEST_F(Lifecycle, SetEnabledRunsTheEnableHooksOnlyWhileTheObjectIsActive) {
    start([&](Scene& s) { probe::addProbe(s.createRoot("P"), calls); });
    Probe& p = *obj("P").getComponent<Probe>();
    // Gets start and the first update out of the way, so the lists below hold just what the
    // enabling calls cause.
    e.step(1 / 60.f);
    calls.clear();

    p.setEnabled(false);
    e.step(1 / 60.f);
    EXPECT_EQ(calls, Calls{"P onDisable"});   // and no update while disabled

    calls.clear();
    obj("P").setActive(false);
    p.setEnabled(true);                      // inactive object: nothing yet
    EXPECT_TRUE(calls.empty());
    // The probe was enabled while its object was off, so its onEnable comes now, with the
    // activation.
    obj("P").setActive(true);
    e.step(1 / 60.f);
    EXPECT_EQ(calls, (Calls{"P onEnable", "P update"}));

    // A behaviour added disabled still awakens, but is not enabled and never starts.
    calls.clear();
    // Disabled before it is attached. Both probes now write under the name "P", but the first one
    // awoke long ago and adds only an update here, so the counts below speak for the new one.
    auto copy = std::make_shared<Probe>(&calls);
    copy->setEnabled(false);
    obj("P").addComponentPtr(copy);
    e.step(1 / 60.f);
    EXPECT_EQ(probe::count(calls, "P awake"), 1);
    EXPECT_EQ(probe::count(calls, "P onEnable"), 0);
    EXPECT_FALSE(copy->started());
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameChildrenFirst) {
    start([&](Scene& s) {
        // Killer is created before Doomed and updates before it, so the list can show that Doomed
        // still gets its own update in the frame that destroys it.
        probe::addProbe(s.createRoot("Killer"), calls,
                        {{"update", [&](Probe& p) {
                              // Waits for frame 2, so that awake, onEnable and start are over and
                              // cleared from the list.
                              if (p.time().frameCount != 2) return;
                              SceneObject& doomed = *p.engine().find("Doomed");
                              p.engine().destroy(doomed);
                              // Still there for the rest of the frame.
                              calls.push_back(std::string("Doomed live: ") + (doomed.live() ? "yes" : "no"));
                          }}});
        SceneObject& doomed = s.createRoot("Doomed");
        probe::addProbe(doomed, calls);
        probe::addProbe(doomed.createChild("DoomedChild"), calls);
        SceneObject& asleep = doomed.createChild("Asleep");
        asleep.setActive(false);
        probe::addProbe(asleep, calls);   // never awoke: no hooks at all
    });
    e.step(1 / 60.f);
    calls.clear();
    e.step(1 / 60.f);
    // At the end of the frame the whole tree is disabled first and then destroyed, in two passes
    // that each go from child to parent.
    EXPECT_EQ(calls, (Calls{"Killer update", "Doomed live: yes", "Doomed update", "DoomedChild update",
                            "DoomedChild onDisable", "Doomed onDisable", "DoomedChild onDestroy", "Doomed onDestroy"}));
    EXPECT_EQ(e.find("Doomed"), nullptr);
    calls.clear();
    // One more step shows that the destroyed tree has no hooks left to run.
    e.step(1 / 60.f);
    EXPECT_EQ(calls, Calls{"Killer update"});
}

TEST_F(Lifecycle, CloneCopiesTheTreeAndItsConfigurationAndGoesLive) {
    start([&](Scene& s) {
        SceneObject& orig = s.createRoot("Line");
        orig.setTag("stroke");
        orig.setLocalPosition({1, 2, 0});
        orig.setLocalScale({2, 2, 1});
        // The action names the object of the probe it is handed, so a cloned probe running it
        // writes "Line(Clone) acts" rather than "Line acts".
        probe::addProbe(orig, calls).on["update"] = [&](Probe& p) { calls.push_back(p.object().name() + " acts"); };
        probe::addProbe(orig.createChild("Tip"), calls);
        orig.createChild("Off").setActive(false);
    });
    e.step(1 / 60.f);
    calls.clear();

    SceneObject& copy = obj("Line").clone();
    // The hooks run inside clone itself, with no step needed. Only the top of the copied tree gets
    // "(Clone)" added to its name; the child stays "Tip".
    EXPECT_EQ(calls, (Calls{"Line(Clone) awake", "Line(Clone) onEnable", "Tip awake", "Tip onEnable"}));
    EXPECT_EQ(copy.tag(), "stroke");
    EXPECT_EQ(copy.position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(copy.localScale(), (Vec3{2, 2, 1}));
    ASSERT_EQ(copy.childCount(), 2);
    EXPECT_EQ(copy.child(0).name(), "Tip");
    EXPECT_FALSE(copy.child(1).activeSelf());
    EXPECT_EQ(copy.parent(), nullptr);
    // The copy of a root becomes a root of the active scene, next to its original.
    EXPECT_EQ(e.scenes().active()->roots().size(), 2u);

    // The copy has its own behaviours (with the configured action) and outlives its original.
    e.destroy(obj("Line"));
    calls.clear();
    e.step(1 / 60.f);
    // count compares whole strings, so lines of "Line" and "Line(Clone)" do not mix. The single
    // start shows that the copy does not inherit the started state of the original, which had
    // already run a frame.
    EXPECT_EQ(probe::count(calls, "Line(Clone) start"), 1);
    EXPECT_EQ(probe::count(calls, "Line(Clone) acts"), 1);
    EXPECT_EQ(probe::count(calls, "Line onDestroy"), 1);
    EXPECT_EQ(probe::count(calls, "Line(Clone) onDestroy"), 0);
}

}  // namespace
