// The UI layer's share of the pointer: buttons, event relays, "over UI" and the element clicked last.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/ui/Ui.h"
#include "tests/engine/Probe.h"

namespace {

using namespace engine;
using probe::Calls;

// A 300 x 300 button in the middle of the screen, over a 400 x 400 world press area; an event relay
// around (200, 200).
class UiPointer : public ::testing::Test {
protected:
    // On a screen whose middle is (960, 540), at 100 pixels per world unit, the button spans x 810
    // to 1110 and the world area behind it 760 to 1160. The tests use the strip between those
    // edges to press the world without touching the button.
    UiPointer() {
        e.scenes().add("A", [&](Scene& s) {
            s.createRoot("Camera").addComponent<Camera>();
            SceneObject& behind = s.createRoot("Behind");
            behind.addComponent<BoxCollider>().size = {4, 4};
            probe::addProbe(behind, calls);

            SceneObject& canvas = s.createRoot("Canvas");
            canvas.addComponent<Canvas>();
            SceneObject& button = canvas.createChild("Button");
            button.addComponent<UiRect>().at({0.5f, 0.5f}, {0, 0}, {300, 300});
            button.addComponent<Image>();
            button.addComponent<Button>().click([&] { calls.push_back("click"); });

            SceneObject& relayObj = canvas.createChild("Relay");
            relayObj.addComponent<UiRect>().at({0, 0}, {200, 200}, {200, 200});
            relayObj.addComponent<Image>();
            auto& relay = relayObj.addComponent<EventRelay>();
            // Builds one handler per event kind. The inner lambda copies this and what, since it
            // runs long after the scene builder and its locals are gone.
            auto note = [&](const char* what) {
                return [this, what](const PointerEvent& ev) {
                    calls.push_back(std::string("relay ") + what + " " + std::to_string(int(ev.position.x)));
                };
            };
            relay.onPointerDown.push_back(note("down"));
            relay.onDrag.push_back(note("drag"));
            relay.onPointerUp.push_back(note("up"));
            relay.onClick.push_back(note("click"));
        });
        e.startScene("A");
        // The first frame gets the start-up hooks out of the way before the record is cleared.
        e.step(1 / 60.f);
        calls.clear();
    }
    // Queues one event and runs a frame to deliver it, so consecutive calls land in separate
    // frames. To put two events into one frame, feed the first directly.
    void at(PointerEventKind kind, float x, float y) {
        e.input().feed(kind, 0, {x, y});
        e.step(1 / 60.f);
    }
    // Takes two frames: the press is handled in the first and the release in the second.
    void tap(float x, float y) {
        at(PointerEventKind::Down, x, y);
        at(PointerEventKind::Up, x, y);
    }
    // What happened, without the every-frame hooks.
    Calls events() const {
        Calls out;
        // Both endings are needed: the capital U in "fixedUpdate" keeps it from matching "update".
        for (auto& c : calls)
            if (!c.ends_with("update") && !c.ends_with("fixedUpdate")) out.push_back(c);
        return out;
    }
    SceneObject& obj(const char* path) { return *e.find(path); }

    // Outlives the engine, whose handlers and probes append to it.
    Calls calls;
    Engine e;
};

TEST_F(UiPointer, APressOnAnInteractableButtonClicksItAndDoesNotReachTheWorldBehind) {
    at(PointerEventKind::Move, 960, 540);
    EXPECT_TRUE(e.input().isPointerOverUI());
    tap(960, 540);
    EXPECT_EQ(events(), Calls{"click"});
    // The element is remembered after the release, not just while it is held.
    EXPECT_EQ(e.input().lastClickedUI(), &obj("Canvas/Button"));

    // Beside the button, still over the world press area: the world gets it, and the pointer is not over UI.
    tap(960 + 180, 540);
    // x = 1140 is 30 pixels past the button's right edge and 20 inside the world area.
    EXPECT_FALSE(e.input().isPointerOverUI());
    // The record was not cleared, so the earlier click still leads the list.
    EXPECT_EQ(events(), (Calls{"click", "Behind onPointerDown", "Behind onPointerUp"}));
}

// The element under the press decides who owns the gesture. Leaving the button before the release
// cancels its click, and a press that began on the world does not turn into a click by ending over
// the button.
TEST_F(UiPointer, AClickNeedsTheReleaseOverThePressedElement) {
    at(PointerEventKind::Down, 960, 540);
    at(PointerEventKind::Move, 1500, 900);
    at(PointerEventKind::Up, 1500, 900);
    EXPECT_TRUE(events().empty());   // neither a click nor a world press

    at(PointerEventKind::Down, 960 + 180, 540);
    at(PointerEventKind::Move, 960, 540);
    at(PointerEventKind::Up, 960, 540);
    EXPECT_EQ(probe::count(calls, "click"), 0);
    EXPECT_EQ(probe::count(calls, "Behind onPointerDown"), 1);
}

// The press passes through the whole element, including the Image on the same object, and the
// element does not count as clicked.
TEST_F(UiPointer, ANonInteractableButtonDoesNotClickAndLetsThePressThrough) {
    obj("Canvas/Button").getComponent<Button>()->interactable = false;
    tap(960, 540);
    EXPECT_EQ(events(), (Calls{"Behind onPointerDown", "Behind onPointerUp"}));
    EXPECT_EQ(e.input().lastClickedUI(), nullptr);
}

// A relay gets a drag only in frames where the pointer moved, unlike the world hooks, which get
// one in every held frame.
TEST_F(UiPointer, AnEventRelayForwardsDownDragUpAndClick) {
    at(PointerEventKind::Down, 200, 200);
    at(PointerEventKind::Move, 210, 200);
    e.step(1 / 60.f);   // held still: no drag
    at(PointerEventKind::Move, 220, 200);
    at(PointerEventKind::Up, 220, 200);
    // The release comes before the click, and releasing at the last position adds no further drag.
    EXPECT_EQ(events(), (Calls{"relay down 200", "relay drag 210", "relay drag 220", "relay up 220", "relay click 220"}));
    EXPECT_EQ(e.input().lastClickedUI(), &obj("Canvas/Relay"));

    // Released elsewhere: up, but no click.
    calls.clear();
    at(PointerEventKind::Down, 200, 200);
    at(PointerEventKind::Up, 1500, 900);
    // The relay that took the press also receives the release, with the position where it
    // happened, even far outside its rectangle.
    EXPECT_EQ(events(), (Calls{"relay down 200", "relay up 1500"}));

    // A disabled relay forwards nothing.
    calls.clear();
    obj("Canvas/Relay").getComponent<EventRelay>()->enabled = false;
    tap(200, 200);
    EXPECT_TRUE(events().empty());
}

TEST_F(UiPointer, AReleaseAndANewPressInOneFrameClickTheFirstElementAndPressTheSecond) {
    at(PointerEventKind::Down, 960, 540);
    // Fed without a step, so this release and the next press are handled in the same frame, in the
    // order they were fed.
    e.input().feed(PointerEventKind::Up, 0, {960, 540});
    at(PointerEventKind::Down, 200, 200);
    // An extra frame with the pointer held still must add nothing to the record.
    e.step(1 / 60.f);
    EXPECT_EQ(events(), (Calls{"click", "relay down 200"}));
    // The release has to clear the button's own pressed state even though the pointer is down
    // again by the end of that frame.
    EXPECT_FALSE(obj("Canvas/Button").getComponent<Button>()->pressed());
}

}  // namespace
