// One recorded frame that exercises every stage of Engine::step, checked for the order the loop promises.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/ui/Ui.h"
#include "tests/engine/Probe.h"

namespace {

using namespace engine;
using probe::Calls;
using probe::Probe;

TEST(FrameOrder, EveryStageRunsInItsPlaceWithinOneFrame) {
    Calls calls;   // outlives the engine, whose teardown still reports
    std::vector<float> fixedDts, updateDts;
    Engine e;

    e.scenes().add("A", [&](Scene& s) {
        s.createRoot("Camera").addComponent<Camera>();

        // A UI relay on the left and a world press area on the right.
        SceneObject& canvas = s.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        SceneObject& relay = canvas.createChild("Relay");
        relay.addComponent<UiRect>().at({0, 0}, {200, 200}, {200, 200});
        relay.addComponent<Image>();
        relay.addComponent<EventRelay>().onPointerUp.push_back([&](const PointerEvent&) { calls.push_back("ui up"); });

        SceneObject& target = s.createRoot("Target");
        target.setLocalPosition({5, 0, 0});
        target.addComponent<BoxCollider>().size = {2, 2};
        probe::addProbe(target, calls);

        SceneObject& main = s.createRoot("Main");
        probe::addProbe(main, calls,
                        {{"awake", [](Probe& p) { p.invoke("Tick", 0.06f); }},
                         {"fixedUpdate", [&](Probe& p) { fixedDts.push_back(p.time().deltaTime); }},
                         {"update",
                          [&](Probe& p) {
                              updateDts.push_back(p.time().deltaTime);
                              if (p.time().frameCount != 2) return;
                              p.engine().destroy(*p.engine().find("Victim"));
                              p.scenes().loadScene("B");
                          }},
                         {"Tick", [&](Probe& p) { calls.push_back("scene during calls: " + p.scenes().active()->name()); }}});
        // An event 0.07 s into the default clip: it falls in the second frame.
        AnimClip idle;
        idle.name = "idle";
        idle.length = 1;
        idle.event(0.07f, "Ping");
        auto& anim = main.addComponent<Animator>();
        anim.addClip(idle);
        anim.defaultClip = "idle";

        SceneObject& victim = s.createRoot("Victim");
        probe::addProbe(victim, calls);
        probe::addProbe(victim.createChild("VictimChild"), calls);
    });
    e.scenes().add("B", [&](Scene& s) { probe::addProbe(s.createRoot("B"), calls); });
    ASSERT_TRUE(e.startScene("A"));

    // Frame 1: press the relay; a late object joins from the main-thread queue, overlapping Target's
    // press area with a trigger of its own (but not under the pointer of frame 2).
    e.input().feed(PointerEventKind::Down, 0, {200, 200});
    e.mainThread().post([&] {
        SceneObject& late = e.scenes().active()->createRoot("Late");
        late.setLocalPosition({6.5f, 0, 0});
        late.addComponent<BoxCollider>().size = {2, 2};
        probe::addProbe(late, calls);
    });
    e.step(0.05f);
    calls.clear();
    fixedDts.clear();
    updateDts.clear();

    // Frame 2: release over the relay, then press Target (world 4.5, 0 is screen 1410, 540).
    e.input().feed(PointerEventKind::Up, 0, {200, 200});
    e.input().feed(PointerEventKind::Down, 0, {1410, 540});
    e.mainThread().post([&] { calls.push_back("queue in " + e.scenes().active()->name()); });
    e.step(0.05f);

    const std::vector<std::string> order = {
        "Late start",
        "Late fixedUpdate",
        "Late onTriggerEnter Untagged",
        "ui up",
        "Target onPointerDown",
        "Main update",
        "Main Tick",
        "scene during calls: A",
        "Main Ping",
        "queue in A",
        "VictimChild onDisable",
        "Victim onDisable",
        "VictimChild onDestroy",
        "Victim onDestroy",
        "Main onDisable",
        "B awake",
    };
    int last = -1;
    for (auto& call : order) {
        const int at = probe::indexOf(calls, call);
        ASSERT_NE(at, -1) << "missing: " << call;
        EXPECT_GT(at, last) << call << " is out of order";
        last = at;
    }
    // Contacts come after the fixedUpdate of every behaviour in that fixed step.
    EXPECT_LT(probe::indexOf(calls, "Target fixedUpdate"), probe::indexOf(calls, "Late onTriggerEnter Untagged"));

    // 0.01 s left over from frame 1 plus 0.05 s: three fixed steps, each reading the fixed step.
    EXPECT_EQ(fixedDts, std::vector<float>(3, 0.02f));
    EXPECT_EQ(updateDts, std::vector<float>{0.05f});
    EXPECT_EQ(e.scenes().active()->name(), "B");
}

}  // namespace
