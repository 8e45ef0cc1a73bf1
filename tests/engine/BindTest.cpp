// Handlers bound to behaviour methods through a weak handle: they call the method while the behaviour
// lives, and once it has gone they report the missing object instead of calling into freed memory.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/ui/Bind.h"
#include "tests/engine/Probe.h"

namespace {

using namespace engine;
using probe::Calls;
using probe::Probe;

// A button and an event relay on the canvas, both bound to a probe that lives on another object.
TEST(BoundHandlers, CallTheMethodWhileTheBehaviourLivesAndReportItsLossAfter) {
    Calls calls;
    Engine e;
    LogRecorder log(e.log());
    e.scenes().add("A", [&](Scene& s) {
        s.createRoot("Camera").addComponent<Camera>();
        Probe& target = probe::addProbe(s.createRoot("Target"), calls);
        SceneObject& canvas = s.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        SceneObject& button = canvas.createChild("Button");
        button.addComponent<UiRect>().at({0.5f, 0.5f}, {0, 0}, {300, 300});
        button.addComponent<Image>();
        button.addComponent<Button>();
        onClick(button, refOf(target), &Probe::Tick);
        SceneObject& relay = canvas.createChild("Relay");
        relay.addComponent<UiRect>().at({0, 0}, {200, 200}, {200, 200});
        relay.addComponent<Image>();
        relay.addComponent<EventRelay>();
        onPointerDown(relay, refOf(target), &Probe::Tock);
        onPointerUp(relay, refOf(target), &Probe::Ping);
    });
    e.startScene("A");
    auto tap = [&](float x, float y) {
        e.input().feed(PointerEventKind::Down, 0, {x, y});
        e.step(1 / 60.f);
        e.input().feed(PointerEventKind::Up, 0, {x, y});
        e.step(1 / 60.f);
    };
    tap(960, 540);
    tap(200, 200);
    EXPECT_EQ(probe::only(calls, "Target T"), (Calls{"Target Tick", "Target Tock"}));
    EXPECT_EQ(probe::only(calls, "Target P"), (Calls{"Target Ping"}));

    e.destroy(*e.find("Target"));
    e.step(1 / 60.f);
    log.clear();
    tap(960, 540);
    tap(200, 200);
    // One line per handler that found its behaviour gone, naming the element; the game goes on.
    int missing = 0;
    for (const LogLine& l : log.lines())
        if (l.level == LogLevel::Error && l.text.find("missing object") != std::string::npos) ++missing;
    EXPECT_EQ(missing, 3);
    EXPECT_TRUE(log.contains("Button")) << (log.lines().empty() ? "" : log.lines()[0].text);
}

}  // namespace
