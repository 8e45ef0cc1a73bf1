// The leftover toys and the effects showcase: the remote steps through the effects one at a time, the
// fireflies wander inside their area, the flare holder turns, the star in the Demo scene follows a drag
// and says what it touches while the bubbles it touches pop, and the showcase's car winks from its
// animation's events.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "demo/Random_movement.h"
#include "demo/RotateFlareHolder.h"
#include "demo/demo_scene_control.h"
#include "engine/Camera.h"
#include "engine/SoundSource.h"
#include "tests/shell/ShellGame.h"

namespace {

using engine::SceneObject;

class Leftovers : public shelltest::ShellGame {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.02f);
    }
    // A scene of its own for one behaviour: `build` puts objects into it.
    template <class Build>
    void stage(Build build) {
        engine.scenes().add("Stage", [build](engine::Scene& s) { build(s); });
        start("Stage");
        frames(1);
    }
};

TEST_F(Leftovers, TheRemoteShowsOneEffectAtATimeRoundAndRoundWithAChime) {
    stage([](engine::Scene& s) {
        auto& remote = s.createRoot("Remote").addComponent<demo_scene_control>();
        remote.object().addComponent<engine::SoundSource>().clip = "chime";
        for (const char* name : {"Bubbles", "Flares", "Fountain"}) remote.effects.push_back(s.createRoot(name).ref());
    });
    auto& remote = component<demo_scene_control>("Remote");
    auto shown = [&] {
        std::string out;
        for (const char* name : {"Bubbles", "Flares", "Fountain"}) out += object(name).activeSelf() ? name : "";
        return out;
    };
    EXPECT_EQ(shown(), "Bubbles");
    const std::pair<void (demo_scene_control::*)(), const char*> steps[] = {
        {&demo_scene_control::NextEffect, "Flares"},     {&demo_scene_control::NextEffect, "Fountain"},
        {&demo_scene_control::NextEffect, "Bubbles"},    {&demo_scene_control::PreviousEffect, "Fountain"},
        {&demo_scene_control::PreviousEffect, "Flares"},
    };
    for (const auto& [step, expected] : steps) {
        (remote.*step)();
        EXPECT_EQ(shown(), expected);
        EXPECT_TRUE(log.containsExact(std::string("effect : ") + expected));
    }
    EXPECT_EQ(object("Remote").require<engine::SoundSource>().playCount(), 5);
    AppController::isSound = false;
    remote.NextEffect();
    EXPECT_EQ(object("Remote").require<engine::SoundSource>().playCount(), 5);
}

TEST_F(Leftovers, AFireflyWandersToSpotsAllOverItsAreaAndNeverLeavesIt) {
    stage([](engine::Scene& s) {
        auto& fly = s.createRoot("Firefly").addComponent<Random_movement>();
        fly.areaMin = {-2, -1};
        fly.areaMax = {4, 1};
        fly.speed = 3;
    });
    std::set<std::pair<int, int>> cells;   // the area's 1 x 1 cells it passed through
    for (int i = 0; i < 3000; ++i) {
        frames(1);
        const engine::Vec3 p = object("Firefly").localPosition();
        ASSERT_GE(p.x, -2.001f);
        ASSERT_LE(p.x, 4.001f);
        ASSERT_GE(p.y, -1.001f);
        ASSERT_LE(p.y, 1.001f);
        cells.insert({int(std::floor(p.x)), int(std::floor(p.y))});
    }
    EXPECT_GE(cells.size(), 10u) << "of the area's 12 cells";
}

TEST_F(Leftovers, TheFlareHolderTurnsAtItsSpeed) {
    stage([](engine::Scene& s) { s.createRoot("FlareHolder").addComponent<RotateFlareHolder>().speed = 40; });
    const float before = object("FlareHolder").localRotation();
    frames(50);
    EXPECT_NEAR(object("FlareHolder").localRotation() - before, 40, 0.5f);
}

// In the Demo scene: the star follows the drag, says what it touches and leaves, and the bubble it
// touches pops; the others stay.
TEST_F(Leftovers, TheStarFollowsTheDragAndTheBubbleItTouchesPops) {
    start("Demo");
    play("frames 2\n");
    const engine::Vec3 bubble = object("Bubble1").position();
    engine::Camera& camera = *engine.mainCamera();
    const engine::Vec3 at = camera.worldToScreen(bubble);
    // Script points are reference pixels from the bottom left, as the screen's are here.
    play("drag-object Rough " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + " 0.5\nframes 2\n");
    EXPECT_NEAR(object("Rough").position().x, bubble.x, 0.2f);
    EXPECT_NEAR(object("Rough").position().y, bubble.y, 0.2f);
    EXPECT_TRUE(log.containsExact("testingrough : touching Bubble1 (tag Untagged)"));
    EXPECT_TRUE(log.containsExact("test1 : Bubble1 popped by Rough"));
    EXPECT_EQ(engine.find("Bubble1"), nullptr);
    EXPECT_NE(engine.find("Bubble0"), nullptr);
    EXPECT_NE(engine.find("Bubble2"), nullptr);
    EXPECT_TRUE(log.containsExact("testingrough : left Bubble1"));
}

// The showcase's car winks every 4 s: its clip's events switch the open left eye off (the closed eye
// shows) and on again 0.3 s later; each round ends on the reset hook, which does nothing.
TEST_F(Leftovers, TheShowcaseCarWinksFromItsAnimationsEvents) {
    start("EffectsShowcase");
    SceneObject& eye = object("Car/SmileEyeLeft/Open");
    auto sample = [&](double until) {
        while (engine.time().time < until) frames(1);
        return eye.activeSelf();
    };
    EXPECT_TRUE(sample(2.9));
    EXPECT_FALSE(sample(3.15));
    EXPECT_TRUE(sample(3.5));
    EXPECT_FALSE(sample(7.15));
    EXPECT_TRUE(sample(8.5));
    EXPECT_FALSE(log.contains("has no receiver"));
}

}  // namespace
