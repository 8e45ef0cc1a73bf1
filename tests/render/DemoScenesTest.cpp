// The demo scenes drawn headless: known pixels of each (a sprite's colour where it stands, the sorting
// order, tint and alpha, the mask, rotation, mirroring, line strips, the UI over the world), and the same
// frame written as a PNG by the game binary's `screenshot` command and --screenshot-after.
#include <sys/wait.h>

#include <cmath>
#include <fstream>

#include "content/scenes/Scenes.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Rgba8;
using rendertest::colourNear;
using rendertest::Png;
using rendertest::readPng;
using rendertest::RenderedScene;

const Rgba8 kDemoSky{120, 200, 255, 255};
const Rgba8 kRenderDemoSky{150, 215, 250, 255};

TEST(DemoScene, SpritesGroundAndButtonWhereTheScenePutsThem) {
    RenderedScene s(content::buildDemoScene);
    s.render();
    EXPECT_TRUE(colourNear(s.atObject("Ball"), {255, 120, 40, 255}, 0));
    EXPECT_TRUE(colourNear(s.atObject("Ball", 0.7f, 0.7f), {255, 120, 40, 255}, 0));  // 150 px: 0.75 units each way
    EXPECT_TRUE(colourNear(s.atObject("Ball", 0.8f, 0), kDemoSky, 0));
    EXPECT_TRUE(colourNear(s.atObject("Lamp"), {255, 230, 60, 255}, 0));
    EXPECT_TRUE(colourNear(s.atObject("Ground", -9, 0), {90, 200, 90, 255}, 0));
    EXPECT_TRUE(colourNear(s.atWorld(0, 0), kDemoSky, 0));
    // The button is drawn over the ground, its edge clear of the label.
    const engine::Rect button = s.engine.find("Canvas/CountButton")->getComponent<engine::UiRect>()->screenRect();
    EXPECT_TRUE(colourNear(s.atScreen(button.x + 10, button.y + 10), {60, 140, 255, 255}, 0));
    EXPECT_TRUE(colourNear(s.atScreen(button.x - 10, button.y + 10), {90, 200, 90, 255}, 0));
}

class RenderDemoScene : public ::testing::Test {
protected:
    RenderDemoScene() : s(content::buildRenderDemoScene) { s.render(); }
    RenderedScene s;
};

TEST_F(RenderDemoScene, SortingOrderPutsHigherOrdersOnTopAndTiesKeepCreationOrder) {
    struct Case {
        const char* what;
        float x, y;  // relative to the stack or the tie pair
        const char* root;
        Rgba8 colour;
    };
    const Case cases[] = {
        {"red alone", -0.8f, 0.8f, "Stack", {230, 60, 60, 255}},
        {"blue (2) over red (1)", -0.4f, 0.4f, "Stack", {60, 110, 230, 255}},
        {"green (3) over blue and red", 0, 0, "Stack", {60, 190, 80, 255}},
        {"green (3) over blue (2)", 0.4f, -0.4f, "Stack", {60, 190, 80, 255}},
        {"first of a tie, alone", -0.7f, 0, "Tie", {250, 200, 40, 255}},
        {"the later of a tie on top", 0, 0, "Tie", {160, 80, 200, 255}},
    };
    for (const Case& c : cases) EXPECT_TRUE(colourNear(s.atObject(c.root, c.x, c.y), c.colour, 0)) << c.what;
}

TEST_F(RenderDemoScene, TintMultipliesAndAlphaBlendsOverWhatIsBehind) {
    EXPECT_TRUE(colourNear(s.atObject("Tinted"), {255, 60, 200, 255}, 0));
    // Half-transparent white over the sky: halfway to white.
    EXPECT_TRUE(colourNear(s.atObject("Ghost"), {203, 235, 253, 255}, 2));
}

TEST_F(RenderDemoScene, PaintShowsOnlyInsideTheCarBody) {
    // Texture pixels of the 400 x 200 paint, centred on the car, 100 pixels per unit.
    const auto paintAt = [&](float px, float py) { return s.atObject("Car", (px - 200) / 100, (py - 100) / 100); };
    const auto stripe = [](int x, int y) {
        return ((x + y) / 40) % 2 ? Rgba8{255, 210, 60, 255} : Rgba8{255, 140, 40, 255};
    };
    EXPECT_TRUE(colourNear(paintAt(330.5f, 100.5f), stripe(330, 100), 2)) << "inside the body";
    EXPECT_TRUE(colourNear(paintAt(150.5f, 160.5f), stripe(150, 160), 2)) << "inside the cabin";
    EXPECT_TRUE(colourNear(paintAt(20.5f, 180.5f), kRenderDemoSky, 0)) << "outside: the sky behind";
    EXPECT_TRUE(colourNear(paintAt(200.5f, 32.5f), {50, 50, 70, 255}, 2)) << "the body's outline is outside the mask";
    EXPECT_TRUE(colourNear(s.atObject("Car/WheelBack"), {40, 40, 50, 255}, 0)) << "wheels above the paint";
}

TEST_F(RenderDemoScene, RotationScaleAndMirroring) {
    const float c = std::cos(30 * 3.14159265f / 180), n = std::sin(30 * 3.14159265f / 180);
    const Rgba8 purple{120, 60, 200, 255};
    // The bar is 3 units long after its 1.5 stretch, turned 30 degrees.
    EXPECT_TRUE(colourNear(s.atObject("Tilted", 1.3f * c, 1.3f * n), purple, 2)) << "along the turned axis";
    EXPECT_TRUE(colourNear(s.atObject("Tilted", -1.3f * c, -1.3f * n), purple, 2));
    EXPECT_TRUE(colourNear(s.atObject("Tilted", 1.3f, 0), kRenderDemoSky, 0)) << "where it would be unturned";
    EXPECT_TRUE(colourNear(s.atObject("Tilted", -0.9f * n, 0.9f * c), kRenderDemoSky, 0)) << "across the bar";
    // Red left, blue right in the texture: mirrored, blue is on the left.
    EXPECT_TRUE(colourNear(s.atObject("Mirrored", -0.5f, 0), {40, 90, 230, 255}, 0));
    EXPECT_TRUE(colourNear(s.atObject("Mirrored", 0.5f, 0), {230, 50, 50, 255}, 0));
}

TEST_F(RenderDemoScene, TheWaveIsDrawnInTheColourOfItsPlaceAlongTheStrip) {
    // The middle of the strip passes through (0, -2.8), half way from red to blue.
    const Rgba8 mid = s.atWorld(0, -2.8f);
    EXPECT_TRUE(colourNear(mid, {145, 65, 145, 255}, 12));
    EXPECT_TRUE(colourNear(s.atWorld(0, -2.2f), kRenderDemoSky, 0));
}

TEST_F(RenderDemoScene, UiIsOnTopAndALockedButtonIsTinted) {
    const auto rectOf = [&](const char* path) {
        return s.engine.find(path)->getComponent<engine::UiRect>()->screenRect();
    };
    const engine::Rect click = rectOf("Canvas/ClickButton"), locked = rectOf("Canvas/LockedButton");
    EXPECT_TRUE(colourNear(s.atScreen(click.x + 8, click.y + 8), {60, 140, 255, 255}, 0));
    // (60, 190, 90) times the disabled tint (0.75 grey, 0.8 alpha), over the ground (120, 205, 110).
    EXPECT_TRUE(colourNear(s.atScreen(locked.x + 8, locked.y + 8), {60, 155, 76, 255}, 2));
}

// --- the game binary ----------------------------------------------------------------------------------

class GameBinaryScreenshots : public ::testing::Test {
protected:
    int run(const std::string& args) {
        const std::string cmd = std::string(CARWASH_GAME_BINARY) + " --headless --prefs " +
                                (dir_ / "prefs.txt").string() + " " + args + " > " + (dir_ / "out.txt").string() +
                                " 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    testsupport::TempFolder dir_{"render-shots"};
};

TEST_F(GameBinaryScreenshots, ScreenshotAfterWritesTheFrameAndEndsTheRun) {
    const std::string file = (dir_ / "shots" / "demo.png").string();
    ASSERT_EQ(run("--scene Demo --screenshot-after 0.5 " + file), 0);
    const Png png = readPng(file);
    ASSERT_EQ(png.width, 1920);
    ASSERT_EQ(png.height, 1080);
    // The ball at (-3, 0): 300 px left of the centre; the sky beside it.
    EXPECT_TRUE(colourNear(png.screenPixel(660, 540), {255, 120, 40, 255}, 0));
    EXPECT_TRUE(colourNear(png.screenPixel(760, 540), kDemoSky, 0));
}

TEST_F(GameBinaryScreenshots, ScriptScreenshotAtAnotherScreenSize) {
    const std::string file = (dir_ / "small.png").string();
    std::ofstream(dir_ / "script.txt") << "wait 0.2\nscreenshot " << file << "\n";
    ASSERT_EQ(run("--scene Demo --screen 1280x720 --script " + (dir_ / "script.txt").string()), 0);
    const Png png = readPng(file);
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    // 720 / 10.8 pixels per unit: the ball 200 px left of the centre.
    EXPECT_TRUE(colourNear(png.screenPixel(440, 360), {255, 120, 40, 255}, 0));
    EXPECT_TRUE(colourNear(png.screenPixel(440 + 60, 360), kDemoSky, 0));
}

TEST_F(GameBinaryScreenshots, AnUnwritableFileFailsTheRunWithAReason) {
    std::ofstream(dir_ / "blocker") << "a file where a folder should be";
    EXPECT_EQ(run("--scene Demo --screenshot-after 0.1 " + (dir_ / "blocker" / "x.png").string()), 1);
    std::ifstream out(dir_ / "out.txt");
    const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("cannot write the PNG file"), std::string::npos) << text;
}

}  // namespace
