// Pointer hooks over colliders in the world: press, drag every frame while held, release wherever it ends.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/SpriteRenderer.h"
#include "tests/engine/Probe.h"

namespace {

using namespace engine;
using probe::Calls;

// Feeds pointer events over colliders in the world and checks which object's hooks run, and in
// which frame. The constructor lays out four probed press areas, two of them stacked on the same
// spot. Unlike a full tap helper, at() only queues an event; the test steps the engine itself and
// so decides which events share a frame. The probes write to the shared calls list, and
// pointerCalls() picks the pointer hooks out of it.
class WorldPointer : public ::testing::Test {
protected:
    WorldPointer() {
        e.scenes().add("A", [&](Scene& s) {
            s.createRoot("Camera").addComponent<Camera>();
            // Each area reaches one unit from its centre: Pad spans x -1 to 1, Other -4 to -2, and
            // Low and High both 2 to 4, so only those two compete for a press.
            pad(s, "Pad", {0, 0}, 0);
            pad(s, "Low", {3, 0}, 1);
            pad(s, "High", {3, 0}, 5);
            pad(s, "Other", {-3, 0}, 0);
        });
        e.startScene("A");
        e.step(1 / 60.f);
        calls.clear();
    }
    // A 2 x 2 press area with a sprite of the given sorting order.
    void pad(Scene& s, const char* name, Vec2 at, int sortingOrder) {
        SceneObject& o = s.createRoot(name);
        o.setLocalPosition(at);
        o.addComponent<BoxCollider>().size = {2, 2};
        o.addComponent<SpriteRenderer>().sortingOrder = sortingOrder;
        probe::addProbe(o, calls);
    }
    // World units to screen pixels: 100 pixels per unit around the screen's middle.
    void at(PointerEventKind kind, Vec2 world) {
        // World {3, 0} becomes pixel (1260, 540).
        e.input().feed(kind, 0, {960 + world.x * 100, 540 + world.y * 100});
    }
    Calls pointerCalls() const {
        Calls out;
        // Probe entries are the object's name, a space and the hook, so the leading space anchors
        // the match at the start of the hook name.
        for (auto& c : calls)
            if (c.find(" onPointer") != std::string::npos) out.push_back(c);
        return out;
    }
    SceneObject& obj(const char* path) { return *e.find(path); }

    Calls calls;
    Engine e;
};

TEST_F(WorldPointer, PressDragEveryFrameWhileHeldAndReleaseAnywhere) {
    at(PointerEventKind::Down, {0.5f, 0.5f});
    e.step(1 / 60.f);
    e.step(1 / 60.f);                      // held still: a drag all the same
    at(PointerEventKind::Move, {8, 4});   // off the collider, and off screen
    e.step(1 / 60.f);
    at(PointerEventKind::Up, {8, 4});
    e.step(1 / 60.f);
    // Four frames give four calls: the frame of the press and the frame of the release add no drag
    // of their own, and Pad keeps the pointer after it has left the collider.
    EXPECT_EQ(pointerCalls(), (Calls{"Pad onPointerDown", "Pad onPointerDrag", "Pad onPointerDrag", "Pad onPointerUp"}));

    calls.clear();
    at(PointerEventKind::Down, {0, 4});   // empty space
    e.step(1 / 60.f);
    // Moving onto Pad with the pointer already down does not hand it the gesture; only the press
    // picks a target.
    at(PointerEventKind::Move, {0, 0});
    e.step(1 / 60.f);
    at(PointerEventKind::Up, {0, 0});
    e.step(1 / 60.f);
    EXPECT_TRUE(pointerCalls().empty());
}

// Low and High cover the same square, so the sprite orders 1 and 5 decide. Press and release in
// one frame are both delivered, with no drag between them.
TEST_F(WorldPointer, TheHighestSortingOrderTakesThePress) {
    at(PointerEventKind::Down, {3, 0});
    at(PointerEventKind::Up, {3, 0});
    e.step(1 / 60.f);
    EXPECT_EQ(pointerCalls(), (Calls{"High onPointerDown", "High onPointerUp"}));
}

TEST_F(WorldPointer, ADisabledColliderOrAnInactiveObjectTakesNothing) {
    // With High's collider off, the press at {3, 0} falls to Low beneath it, while the one at {0,
    // 0} finds nothing because Pad is inactive.
    obj("High").getComponent<BoxCollider>()->enabled = false;
    obj("Pad").setActive(false);
    for (Vec2 p : {Vec2{3, 0}, Vec2{0, 0}}) {
        at(PointerEventKind::Down, p);
        at(PointerEventKind::Up, p);
        e.step(1 / 60.f);
    }
    EXPECT_EQ(pointerCalls(), (Calls{"Low onPointerDown", "Low onPointerUp"}));
}

TEST_F(WorldPointer, AReleaseAndANewPressInOneFrameEndTheOldPressAndStartANewOne) {
    at(PointerEventKind::Down, {0, 0});
    e.step(1 / 60.f);
    at(PointerEventKind::Up, {0, 0});
    at(PointerEventKind::Down, {-3, 0});
    e.step(1 / 60.f);
    e.step(1 / 60.f);
    // The old target gets its release before the new one gets its press. Other's drag comes from
    // the last step, the first full frame in which it is held.
    EXPECT_EQ(pointerCalls(), (Calls{"Pad onPointerDown", "Pad onPointerUp", "Other onPointerDown", "Other onPointerDrag"}));
}

}  // namespace
