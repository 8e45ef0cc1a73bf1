// Weak handles to objects that have gone, and behaviours whose callbacks throw.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Ui.h"
#include "tests/engine/Probe.h"

namespace {

using namespace engine;
using probe::Calls;
using probe::Probe;

// A handle may outlive its object. Until the frame of the destruction ends it still works; after
// that it tests false, getOrNull gives null and access throws.
TEST(WeakHandles, AHandleToADestroyedObjectThrowsAMissingObjectError) {
    Calls calls;
    Engine e;
    e.scenes().add("A", [&](Scene& s) { probe::addProbe(s.createRoot("Car"), calls); });
    e.startScene("A");
    Ref<SceneObject> car = e.find("Car")->ref();
    // The cast is unchecked and relies on the probe being the object's first component. The handle
    // does not keep the probe alive, as the checks after the destruction show.
    Ref<Probe> behaviour(std::static_pointer_cast<Probe>(car->components()[0]));
    EXPECT_EQ(car->name(), "Car");

    e.destroy(*car);
    EXPECT_TRUE(car.alive());   // until the end of the frame
    e.step(1 / 60.f);

    EXPECT_FALSE(car.alive());
    EXPECT_FALSE(behaviour);
    EXPECT_EQ(car.getOrNull(), nullptr);
    try {
        (void)car->name();
        // Fails the test if the access above did not throw; without it a missing error would pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const MissingObjectError& err) {
        EXPECT_STREQ(err.what(), "missing object: the referenced object was destroyed");
    }
    // The throw comes from the handle's arrow, before invoke could be reached.
    EXPECT_THROW(behaviour->invoke("Tick", 1), MissingObjectError);
    // A handle that was never set says so.
    try {
        Ref<SceneObject>().get();
        FAIL() << "no error";
    } catch (const std::runtime_error& err) {   // catchable as a plain runtime error too
        EXPECT_STREQ(err.what(), "missing object: the reference is not set");
    }
}

// The name serves three times: as the hook to arm, as the text looked for in the log line and as
// the test's name. A null poke means that starting the scene and stepping frames is enough to
// reach the hook.
struct Hook {
    const char* name;
    // Arms `fault` to throw from the hook; `poke` makes it run once the scene has started.
    std::function<void(Probe& fault)> poke;
};

class ThrowingHook : public ::testing::TestWithParam<Hook> {};

TEST_P(ThrowingHook, IsLoggedWithTheObjectsNameAndTheGameGoesOn) {
    const Hook& hook = GetParam();
    Calls calls;
    Engine e;
    // Attached before the scene starts, because awake already throws during the start.
    LogRecorder log(e.log());
    e.scenes().add("A", [&](Scene& s) {
        // Same hooks on both objects, but only the first one's throws; the second shows whether
        // the loop carried on past the failure.
        probe::addProbe(s.createRoot("Faulty"), calls,
                        {{hook.name, [](Probe&) { throw std::runtime_error("the wheel fell off"); }}});
        probe::addProbe(s.createRoot("Healthy"), calls);
    });
    e.startScene("A");
    Probe& fault = *e.find("Faulty")->getComponent<Probe>();
    if (hook.poke) hook.poke(fault);
    // 0.03 s is longer than a 0.02 s fixed step, so fixedUpdate runs within these frames as well.
    for (int i = 0; i < 3; ++i) e.step(0.03f);

    ASSERT_FALSE(log.lines().empty());
    const LogLine& line = log.lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find("'Faulty'"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(hook.name), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("the wheel fell off"), std::string::npos) << line.text;
    // Everyone else kept running, and so did the faulty behaviour's other hooks.
    EXPECT_EQ(probe::count(calls, "Healthy update"), 3);
    // Holds for the update case too: a hook that throws is called again in the next frame, and the
    // probe counts the call although it throws.
    EXPECT_EQ(probe::count(calls, "Faulty update"), 3);
}

INSTANTIATE_TEST_SUITE_P(Engine, ThrowingHook,
                         ::testing::Values(Hook{"awake", nullptr}, Hook{"start", nullptr}, Hook{"update", nullptr},
                                           Hook{"fixedUpdate", nullptr},
                                           Hook{"Tick", [](Probe& p) { p.invoke("Tick", 0); }},
                                           Hook{"Ping", [](Probe& p) { p.sendMessage(p.object(), "Ping"); }},
                                           Hook{"onDisable", [](Probe& p) {
                                                // Switching the object off runs onDisable. It must
                                                // be switched on again, or its updates would be
                                                // missing from the count of three.
                                                p.object().setActive(false);
                                                p.object().setActive(true);
                                            }}),
                         [](const auto& info) { return std::string(info.param.name); });

// UI handlers are game code too: whatever they throw is logged with the element's name, like a hook.
TEST(ThrowingHandler, AButtonOrRelayHandlerThatThrowsAnythingIsLoggedAndTheGameGoesOn) {
    Engine e;
    LogRecorder log(e.log());
    int clicks = 0;
    e.scenes().add("A", [&](Scene& s) {
        SceneObject& canvas = s.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        SceneObject& button = canvas.createChild("Horn");
        button.addComponent<UiRect>().at({0.5f, 0.5f}, {0, 0}, {300, 300});
        button.addComponent<Image>();
        // An int is no std::exception and has no message, hence the "unknown failure" in the log.
        // The second handler on the same button shows that the rest of the list still runs.
        button.addComponent<Button>().click([] { throw 42; }).click([&] { ++clicks; });
        SceneObject& relay = canvas.createChild("Pedal");
        relay.addComponent<UiRect>().at({0, 0}, {200, 200}, {200, 200});
        relay.addComponent<Image>();
        relay.addComponent<EventRelay>().onPointerDown.push_back(
            [](const PointerEvent&) { throw std::runtime_error("stuck"); });
    });
    e.startScene("A");
    // The centres of the button and of the relay. Press and release go into separate frames; the
    // relay's handler throws on the press, while the button needs the whole tap for its click.
    for (Vec2 at : {Vec2{960, 540}, Vec2{200, 200}}) {
        e.input().feed(PointerEventKind::Down, 0, at);
        e.step(1 / 60.f);
        e.input().feed(PointerEventKind::Up, 0, at);
        e.step(1 / 60.f);
    }
    EXPECT_EQ(clicks, 1);   // the next handler still ran
    // Exactly one line per throwing handler, in the order of the taps.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "UI handler on 'Horn' failed: unknown failure");
    EXPECT_EQ(log.lines()[1].text, "UI handler on 'Pedal' failed: stuck");
    EXPECT_EQ(log.lines()[1].level, LogLevel::Error);
}

}  // namespace
