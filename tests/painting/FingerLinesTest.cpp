// Finger-drawn lines: the dragged drawing tool inside its area (leaving, coming back, the border), a
// cancelled touch, touches over the buttons, the point threshold; and the crayon that draws under the
// pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/ui/Ui.h"
#include "painting/DragDrop2D.h"
#include "painting/DrawLine.h"

namespace {

using engine::PointerEventKind;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60;

class FingerLines : public ::testing::Test {
protected:
    // The draw area spans -3..3 x -2..2 world units around the middle; a button sits bottom-left.
    void build(bool withCamera = true) {
        engine_.scenes().add("Board", [this, withCamera](engine::Scene& s) {
            if (withCamera) {
                auto& cam = s.createRoot("Main Camera");
                cam.setLocalPosition({0, 0, -10});
                cam.addComponent<engine::Camera>();
            }
            auto& area = s.createRoot("Area");
            area.createChild("BL").setLocalPosition({-3, -2, 0});
            area.createChild("TR").setLocalPosition({3, 2, 0});
            auto& templ = s.createRoot("LineTemplate");
            templ.addComponent<engine::LineRenderer>();
            templ.setActive(false);
            lines_ = &s.createRoot("Lines");
            auto& tool = s.createRoot("Tool");
            tool.createChild("Tip").setLocalPosition({0, 0.5f, 0});
            auto& fx = tool.createChild("Sparkles").addComponent<engine::ParticleEffect>();
            fx.playOnAwake = false;
            auto& drag = tool.addComponent<DragDrop2D>();
            drag.pa = engine::refOf(fx);
            drag.line = templ.ref();
            drag.lineParent = lines_->ref();
            drag.startingPoint = tool.child(0).ref();
            drag.lineDrawArea = area.ref();
            drag.threshold = 0.05f;
            tool_ = &drag;
            fx_ = &fx;
            auto& canvas = s.createRoot("Canvas");
            canvas.addComponent<engine::Canvas>();
            auto& button = canvas.createChild("Button");
            button.addComponent<engine::UiRect>().at({0, 0}, {100, 100}, {200, 200});
            button.addComponent<engine::Image>();
        });
        ASSERT_TRUE(engine_.startScene("Board"));
        engine_.step(kFrame);
    }
    static Vec2 screenOf(float x, float y) { return {960 + x * 100, 540 + y * 100}; }
    void feed(PointerEventKind k, Vec2 at, int finger = 0) {
        engine_.input().feed(k, finger, at);
        engine_.step(kFrame);
    }
    // Press at world (x0, y0), then move through the points, one per frame.
    void stroke(std::vector<Vec2> world, bool lift = true) {
        feed(PointerEventKind::Down, screenOf(world[0].x, world[0].y));
        for (size_t i = 1; i < world.size(); ++i) feed(PointerEventKind::Move, screenOf(world[i].x, world[i].y));
        if (lift) feed(PointerEventKind::Up, screenOf(world.back().x, world.back().y));
    }
    int lineCount() {
        engine_.step(kFrame);   // removals land at the end of a frame
        return int(lines_->childCount());
    }
    int pointsOf(int line) { return lines_->child(line).require<engine::LineRenderer>().positionCount(); }

    engine::Engine engine_;
    engine::LogRecorder log_{engine_.log()};
    engine::SceneObject* lines_ = nullptr;
    DragDrop2D* tool_ = nullptr;
    engine::ParticleEffect* fx_ = nullptr;
};

struct Path {
    const char* name;
    std::vector<Vec2> points;   // world positions of the finger (the tool's tip), press first
    std::vector<int> lines;     // points of each line left on the board
};

class ToolPaths : public FingerLines, public ::testing::WithParamInterface<Path> {};

TEST_P(ToolPaths, LeaveOneLinePerEntryIntoTheArea) {
    build();
    stroke(GetParam().points);
    ASSERT_EQ(lineCount(), int(GetParam().lines.size()));
    for (size_t i = 0; i < GetParam().lines.size(); ++i) EXPECT_EQ(pointsOf(int(i)), GetParam().lines[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Drags, ToolPaths,
    ::testing::Values(Path{"Inside", {{0, 0}, {0.5f, 0}, {1, 0}, {1.5f, 0}}, {3}},
                      Path{"LeaveAndComeBack", {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {2, 1}, {1, 1}}, {2, 2}},
                      // x = 3 is the area's border: outside, so the line ends there
                      Path{"OntoTheBorder", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2.5f, 0}, {2, 0}}, {2, 2}},
                      // moves shorter than the threshold add no point; a one-point line goes
                      Path{"BelowTheThreshold", {{0, 0}, {1, 0}, {1.01f, 0}, {1.02f, 0}, {1.5f, 0}}, {2}},
                      Path{"SinglePoint", {{0, 0}, {1, 0}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FingerLines, TheParticlesPlayWhileTouchedAndACancelEndsTheStrokeLikeALift) {
    build();
    stroke({{0, 0}, {1, 0}, {1.5f, 0}}, false);
    EXPECT_TRUE(fx_->isEmitting());
    feed(PointerEventKind::Cancel, screenOf(1.5f, 0));
    EXPECT_FALSE(fx_->isEmitting());
    EXPECT_TRUE(tool_->stroke().points().empty());
    stroke({{1.5f, 1}, {2, 1}, {2.5f, 1}});
    EXPECT_EQ(lineCount(), 2) << "the next touch starts a new line";
    EXPECT_TRUE(log_.containsExact("mouse up"));
    EXPECT_GE(log_.count("update"), 8);
}

TEST_F(FingerLines, ATouchOnAButtonDoesNothing) {
    build();
    const Vec2 onButton{100, 100};
    feed(PointerEventKind::Down, onButton);
    feed(PointerEventKind::Move, {150, 150});
    EXPECT_FALSE(fx_->isEmitting());
    EXPECT_EQ(lineCount(), 0);
    EXPECT_FALSE(log_.containsExact("mouse down"));
}

TEST_F(FingerLines, TheStrokeFollowsTheFingerThatBeganIt) {
    build();
    feed(PointerEventKind::Down, screenOf(0, 0), 1);
    feed(PointerEventKind::Move, screenOf(1, 0), 1);
    feed(PointerEventKind::Down, screenOf(-2, -1), 2);   // a second finger lands and moves
    feed(PointerEventKind::Move, screenOf(-2.5f, -1.5f), 2);
    feed(PointerEventKind::Move, screenOf(1.5f, 0), 1);
    EXPECT_NEAR(tool_->object().position().x, 1.5f, 1e-4f);
    feed(PointerEventKind::Up, screenOf(1.5f, 0), 1);
    EXPECT_EQ(lineCount(), 1);
    EXPECT_EQ(pointsOf(0), 2);
}

// Wherever the touch lands, the tip comes under the finger and the line is drawn there; on a narrower
// screen the tool at rest is brought back inside.
TEST_F(FingerLines, TheLineIsDrawnUnderTheFingerAndTheToolStaysOnTheScreen) {
    build();
    stroke({{2, 1}, {2.5f, 1}, {2.5f, 1.5f}}, false);
    const engine::Vec3 tip = engine_.find("Tool")->child(0).position();
    EXPECT_NEAR(tip.x, 2.5f, 1e-4f);
    EXPECT_NEAR(tip.y, 1.5f, 1e-4f);
    ASSERT_EQ(lineCount(), 1);
    const auto& line = lines_->child(0).require<engine::LineRenderer>();
    EXPECT_NEAR(line.getPosition(0).x, 2.5f, 1e-4f) << "the line starts under the finger";
    EXPECT_NEAR(line.getPosition(line.positionCount() - 1).y, 1.5f, 1e-4f);
    feed(PointerEventKind::Move, screenOf(9.5f, 1.5f));   // at the right edge of a 16:9 screen
    feed(PointerEventKind::Up, screenOf(9.5f, 1.5f));
    engine_.setScreenSize(1440, 1080);   // 4:3 shows -7.2..7.2
    engine_.step(kFrame);
    EXPECT_LE(engine_.find("Tool")->child(0).position().x, 7.2f + 1e-4f);
}

// The crayon: a line per press under the pointer, none from a press on a button, none without a camera.
class Crayon : public FingerLines {
protected:
    void addCrayon() {
        auto& c = engine_.find("Tool")->addComponent<DrawLine>();
        c.ClearImage = engine_.find("LineTemplate")->ref();
        c.dustImage = lines_->ref();
        c.threshold = 0.05f;
        tool_->setEnabled(false);
        engine_.step(kFrame);
    }
};

TEST_F(Crayon, DrawsALinePerPressAndNothingFromAButton) {
    build();
    addCrayon();
    stroke({{0, 0}, {1, 0}, {2, 1}});
    stroke({{-1, 0}, {-1, 1}});
    feed(PointerEventKind::Down, {100, 100});   // on the button
    feed(PointerEventKind::Move, {300, 300});
    feed(PointerEventKind::Up, {300, 300});
    feed(PointerEventKind::Down, screenOf(1, 1));   // a tap leaves no dot
    feed(PointerEventKind::Up, screenOf(1, 1));
    ASSERT_EQ(lineCount(), 2);
    EXPECT_EQ(pointsOf(0), 3);
    EXPECT_EQ(pointsOf(1), 2);
    EXPECT_NEAR(lines_->child(0).require<engine::LineRenderer>().getPosition(2).x, 2, 1e-4f);
}

TEST_F(Crayon, WithoutACameraSaysSoOnceAndDrawsNothing) {
    build(false);
    addCrayon();
    stroke({{0, 0}, {1, 0}, {2, 1}});
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(log_.count("DrawLine on 'Tool': no main camera, the crayon draws nothing"), 1);
}

}  // namespace
