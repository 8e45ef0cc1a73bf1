// Calls that behaviours schedule on themselves by method name.
#include <gtest/gtest.h>

#include "engine/internal/Scheduler.h"
#include "tests/engine/Probe.h"

namespace {

using namespace engine;
using probe::Calls;
using probe::Probe;

class ScheduledCalls : public ::testing::Test {
protected:
    ScheduledCalls() {
        e.timeSettings().fixedDeltaTime = 1000;   // keep fixed steps out of the lists
        e.timeSettings().maximumDeltaTime = 10;   // long frames gather several due calls in one pass
        e.scenes().add("A", [&](Scene& s) {
            a = &probe::addProbe(s.createRoot("A"), calls);
            b = &probe::addProbe(s.createRoot("B"), calls);
        });
        e.scenes().add("Other", [](Scene&) {});
        e.startScene("A");
        e.step(0.1f);   // everyone has started
        calls.clear();
    }
    // The scheduled calls (Tick, Tock, Ping) in the order they ran.
    Calls scheduled() const {
        Calls out;
        for (auto& c : calls)
            if (c.ends_with(" Tick") || c.ends_with(" Tock") || c.ends_with(" Ping")) out.push_back(c);
        return out;
    }

    Calls calls;
    Engine e;
    LogRecorder log{e.log()};
    Probe* a = nullptr;
    Probe* b = nullptr;
};

TEST_F(ScheduledCalls, DueCallsRunOldestDueTimeFirst) {
    a->invoke("Tock", 0.3f);
    b->invoke("Tick", 0.1f);
    a->invoke("Ping", 0.2f);
    a->invoke("Tick", 0.1f);   // same due time as B's Tick: scheduled later, runs later
    b->invoke("Ping", 0.45f);
    e.step(0.05f);
    EXPECT_TRUE(scheduled().empty());
    e.step(0.35f);
    EXPECT_EQ(scheduled(), (Calls{"B Tick", "A Tick", "A Ping", "A Tock"}));
    e.step(0.1f);
    EXPECT_EQ(scheduled().back(), "B Ping");
}

TEST_F(ScheduledCalls, ACallAddedWhileCallsRunWaitsForTheNextFrame) {
    // Tick schedules itself again with no delay: once per frame, never in a loop within one frame.
    a->on["Tick"] = [](Probe& p) {
        p.invoke("Tick", 0);
        p.invoke("Tock", 0);
    };
    a->invoke("Tick", 0);
    e.step(0.02f);
    EXPECT_EQ(scheduled(), Calls{"A Tick"});
    e.step(0.02f);
    EXPECT_EQ(scheduled(), (Calls{"A Tick", "A Tick", "A Tock"}));
}

TEST_F(ScheduledCalls, TheSameNameMayBePendingManyTimes) {
    // A call scheduled on every frame piles up; each runs at its own due time.
    a->on["update"] = [](Probe& p) {
        if (p.time().frameCount <= 6) p.invoke("Tick", 0.5f);
    };
    for (int i = 0; i < 5; ++i) e.step(0.1f);
    EXPECT_TRUE(a->isInvoking("Tick"));
    EXPECT_EQ(probe::count(calls, "A Tick"), 0);
    e.step(0.1f);   // t = 0.7: the call from frame 2 (t = 0.2) is due
    EXPECT_EQ(probe::count(calls, "A Tick"), 1);
    for (int i = 0; i < 5; ++i) e.step(0.1f);
    EXPECT_EQ(probe::count(calls, "A Tick"), 5);
    EXPECT_FALSE(a->isInvoking("Tick"));
}

TEST_F(ScheduledCalls, CancellingAllCallsDropsUnrelatedOnesOfThatBehaviourOnly) {
    // The first Tick to run cancels everything A has pending, including a Tock due in the same pass.
    a->on["Tick"] = [](Probe& p) { p.cancelInvoke(); };
    a->invoke("Tick", 0.1f);
    a->invoke("Tick", 0.1f);
    a->invoke("Tock", 0.1f);
    a->invoke("Ping", 2.0f);
    b->invoke("Tock", 0.1f);
    b->invoke("Ping", 2.0f);
    for (int i = 0; i < 25; ++i) e.step(0.1f);
    EXPECT_EQ(scheduled(), (Calls{"A Tick", "B Tock", "B Ping"}));

    // By name: only that name goes.
    calls.clear();
    a->on.clear();
    a->invoke("Tick", 0.1f);
    a->invoke("Tock", 0.1f);
    a->cancelInvoke("Tick");
    e.step(0.2f);
    EXPECT_EQ(scheduled(), Calls{"A Tock"});
}

struct Silencer {
    const char* name;
    std::function<void(Probe&)> apply;
};

class ScheduledCallsWhileSilent : public ScheduledCalls, public ::testing::WithParamInterface<Silencer> {};

TEST_P(ScheduledCallsWhileSilent, KeepRunning) {
    a->invokeRepeating("Tick", 0.1f, 0.1f);
    GetParam().apply(*a);
    for (int i = 0; i < 3; ++i) e.step(0.1f);
    EXPECT_EQ(probe::count(calls, "A Tick"), 3);
    EXPECT_EQ(probe::count(calls, "A update"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ScheduledCallsWhileSilent,
    ::testing::Values(Silencer{"BehaviourDisabled", [](Probe& p) { p.setEnabled(false); }},
                      Silencer{"ObjectInactive", [](Probe& p) { p.object().setActive(false); }},
                      Silencer{"ParentInactive",
                               [](Probe& p) {
                                   SceneObject& parent = p.object().scene()->createRoot("Parent");
                                   p.object().setParent(&parent);
                                   parent.setActive(false);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduledCalls, CallsDieWithTheirBehaviour) {
    a->invoke("Tick", 0.2f);
    a->invokeRepeating("Tock", 0.1f, 0.1f);
    b->invoke("Tick", 0.2f);
    e.destroy(a->object());
    e.step(0.1f);   // A goes at the end of this frame; its Tock (due now) still runs
    EXPECT_EQ(scheduled(), Calls{"A Tock"});
    e.step(0.5f);
    EXPECT_EQ(scheduled(), (Calls{"A Tock", "B Tick"}));

    // Unloading the scene drops the calls of all its behaviours.
    b->invokeRepeating("Tock", 0.1f, 0.1f);
    e.scenes().loadScene("Other");
    e.step(0.01f);
    EXPECT_EQ(e.scheduler().size(), 0u);
}

TEST_F(ScheduledCalls, InvokeRepeatingRunsAtItsRateUntilCancelled) {
    std::vector<double> ranAt;
    a->on["Tick"] = [&](Probe& p) { ranAt.push_back(p.time().time); };
    a->invokeRepeating("Tick", 0.25f, 0.5f);   // t = 0.1: due at 0.35, 0.85, 1.35, 1.85 ...
    for (int i = 0; i < 40; ++i) e.step(0.05f);   // to t = 2.1
    ASSERT_EQ(ranAt.size(), 4u);
    for (size_t i = 0; i < ranAt.size(); ++i) EXPECT_NEAR(ranAt[i], 0.35 + 0.5 * double(i), 0.051);
    a->cancelInvoke("Tick");
    calls.clear();
    for (int i = 0; i < 20; ++i) e.step(0.05f);
    EXPECT_TRUE(scheduled().empty());

    // A rate of zero is one call, not a call every frame.
    a->invokeRepeating("Tock", 0.1f, 0);
    for (int i = 0; i < 10; ++i) e.step(0.05f);
    EXPECT_EQ(scheduled(), Calls{"A Tock"});
}

// A name the class does not list does not build through its own invoke; one made at run time reaches
// the engine's, which logs it.
TEST_F(ScheduledCalls, AnUnknownMethodNameIsALoggedErrorNamingClassAndMethod) {
    const std::string made = "Explode";
    a->Behaviour::invoke(made, 1);
    a->Behaviour::invokeRepeating(made, 1, 1);
    EXPECT_FALSE(a->callMethod("Explode"));
    ASSERT_EQ(log.lines().size(), 3u);
    for (auto& line : log.lines()) {
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find("Probe"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("'Explode'"), std::string::npos) << line.text;
    }
    EXPECT_EQ(e.scheduler().size(), 0u);
    e.step(2);   // and the game goes on
    EXPECT_EQ(probe::count(calls, "A update"), 1);
}

}  // namespace
