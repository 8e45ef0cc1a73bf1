// The real "CarSelectionScene1" in the whole game, headless: the title screen's timeline, and the
// selection scenario scripts played in-process, where the test can read the dump they write.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "ads/AdmobCalling.h"
#include "app/CommandLine.h"
#include "app/Scenario.h"
#include "content/ArtNames.h"
#include "content/BuildList.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/SilentAudio.h"
#include "selection/LeftButton.h"
#include "selection/SelectScript.h"
#include "selection/StartBtnScript.h"
#include "settings/Keys.h"
#include "shell/AppController.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class SelectionScene : public ::testing::Test {
protected:
    void SetUp() override {
        AppController::resetStatics();
        StartBtnScript::startGame = false;
        AdmobCalling::_instance.reset();
        engine.setAudio(&audio);
        engine.setDevice(&device);
        content::registerScenes(engine.scenes());
    }
    void TearDown() override {
        AppController::resetStatics();
        StartBtnScript::startGame = false;
    }

    void start(const app::Options& options) {
        if (options.seed) engine.random().seed(*options.seed);
        for (auto& [key, value] : options.prefs) engine.prefs().setInt(key, value);
        // What the game's set-up does with them, before the first scene.
        AppController::loadSharedState(engine.prefs());
        AppController::addDumpSection(engine);
        app::ScenarioHost host;
        host.engine = &engine;
        host.frameTime = options.frameTime;
        runner = std::make_unique<app::ScenarioRunner>(host);
        ASSERT_TRUE(engine.startScene("CarSelectionScene1"));
    }
    void play(const std::string& script) { ASSERT_TRUE(runner->runText(script)) << runner->error(); }
    engine::SceneObject& object(const std::string& path) {
        engine::SceneObject* o = engine.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // The car in ring slot `slot`, as the arrows hold it.
    engine::SceneObject& slot(int s) { return *(*object("LeftArrow").require<LeftButton>().carModels)[size_t(s)].get(); }

    headless::SilentAudio audio;
    headless::HeadlessDevice device;
    engine::Engine engine;
    engine::LogRecorder log{engine.log()};
    std::unique_ptr<app::ScenarioRunner> runner;
};

// The carousel holds every car of the one table of cars, each locked as the table says.
TEST_F(SelectionScene, TheRingHoldsEveryCarOfTheTableLockedAsItSays) {
    start({});
    play("frames 1");
    const auto& ring = *object("LeftArrow").require<LeftButton>().carModels;
    ASSERT_EQ(ring.size(), size_t(content::kCarCount));
    for (const content::CarLayout& car : content::kCarLayouts) {
        SCOPED_TRACE(car.name);
        EXPECT_EQ(object(car.name).require<SelectScript>().isReward, car.locked);
    }
}

TEST_F(SelectionScene, TheTitleHoldsTheCarsBackUntilTheStartPress) {
    start({});
    play("frames 1");
    auto& right = object("RightArrow");
    EXPECT_FALSE(right.require<engine::SpriteRenderer>().visible);
    EXPECT_FALSE(object("beetle").activeSelf()) << "slot 0 hides while the opening step drives it out";
    engine::SceneObject& drawn = slot(1);
    EXPECT_FALSE(drawn.require<SelectScript>().isReward);

    // The opening step runs at 1 s whatever the player does and brings the drawn car to the middle.
    play("wait 2.6");
    EXPECT_LT((drawn.position() - engine::Vec3{0, 0.5f, 0}).magnitude(), 0.05f);
    EXPECT_EQ(engine.prefs().getInt(keys::kSelectedCar), 0);
    // At 4 s the arrows unlock and slot 0 shows again, waiting on the right; the title still covers the
    // stage and keeps taps off the arrows.
    play("wait 1.5\ntap-object RightArrow\ntap-object LeftArrow\ntap 960 560");
    EXPECT_TRUE(object("beetle").activeSelf());
    EXPECT_GT(object("beetle").position().x, 17.9f);
    EXPECT_EQ(engine.prefs().getInt(keys::kSelectedCar), 0);
    EXPECT_FALSE(drawn.require<SelectScript>().isInvoking("SceneDelay"));

    // The start press clears the title; the arrows appear 1 s later, the start button goes at 1.5 s.
    play("tap-object Canvas/StartButton");
    EXPECT_TRUE(StartBtnScript::startGame);
    EXPECT_FALSE(object("TitleBackground").activeSelf());
    EXPECT_TRUE(object("Canvas/Home").activeSelf());
    EXPECT_TRUE(object("Canvas/Logo").require<engine::Animator>().enabled());
    EXPECT_EQ(object("Canvas/StartButton").require<engine::Animator>().currentClip(), "zoomout");
    play("wait 1.0");
    EXPECT_TRUE(right.require<engine::SpriteRenderer>().visible);
    EXPECT_TRUE(object("Canvas/StartButton").activeSelf());
    play("tap 960 560");
    EXPECT_FALSE(drawn.require<SelectScript>().isInvoking("SceneDelay")) << "the start button is still there";
    play("wait 0.5\ntap 960 560");
    EXPECT_FALSE(object("Canvas/StartButton").activeSelf());
    EXPECT_TRUE(drawn.require<SelectScript>().isInvoking("SceneDelay"));
    EXPECT_EQ(AppController::CarsIndex, drawn.require<SelectScript>().IndexNumber);
}

// A right press in the very frame the arrows unlock is a whole step: the opening step's last leftover
// call, due a frame later, does not cut it short.
class FirstUnlockedFrame : public SelectionScene, public ::testing::WithParamInterface<int> {};

TEST_P(FirstUnlockedFrame, ARightPressThenIsAWholeStep) {
    app::Options options;
    options.seed = 3;
    options.frameTime = 1.0f / float(GetParam());
    start(options);
    play("wait 0.3\ntap-object Canvas/StartButton");
    auto pressArea = [&] { return object("RightArrow").getComponents<engine::Collider>().at(0)->enabled; };
    while (!pressArea() && engine.time().time < 5) play("frames 1");
    ASSERT_TRUE(pressArea());
    play("tap-object RightArrow\nwait 1.6");
    EXPECT_EQ(engine.prefs().getInt(keys::kSelectedCar), 1);
    EXPECT_GT(slot(1).position().x, 17.5f) << "the car that was in the middle has left to the right";
    EXPECT_LT(std::abs(slot(2).position().x), 0.1f) << "its neighbour has come to the middle";
    play("tap 960 560");
    EXPECT_EQ(AppController::CarsIndex, slot(2).require<SelectScript>().IndexNumber);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, FirstUnlockedFrame, ::testing::Values(30, 50, 60),
                         [](const auto& info) { return "At" + std::to_string(info.param) + "fps"; });

// The options of a script's "# args:" line, as the game binary reads them.
app::Options scriptOptions(const fs::path& script) {
    std::string error;
    auto options = app::optionsForScript(script.string(), error);
    if (!options) throw std::runtime_error(error);
    return *options;
}

struct ScriptCase {
    const char* script;
    const char* dump;
    int chosen;   // the IndexNumber of the car the script chooses
};

class SelectionScript : public SelectionScene, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(SelectionScript, ReachesTheDriveWithTheChosenCarInTheDump) {
    const ScriptCase& c = GetParam();
    const fs::path script = fs::path(CARWASH_SOURCE_DIR) / "tests/scenarios" / (std::string(c.script) + ".txt");
    const testsupport::TempFolder dir("selection-script");
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());   // the script writes its dump where it runs
    const app::Options options = scriptOptions(script);
    start(options);
    const bool ran = runner->runFile(script.string());
    fs::current_path(before);
    ASSERT_TRUE(ran) << runner->error();

    std::ifstream in(dir / c.dump);
    const nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["scene"], "DirtDriveScene");
    EXPECT_EQ(dump["AppController"]["CarsIndex"], c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SelectionScript,
                         ::testing::Values(ScriptCase{"selection_page_both_ways", "selection-page-both-ways.json", 6},
                                           ScriptCase{"selection_arrows_wait_for_the_opening_step",
                                                      "selection-arrows-wait.json", 6},
                                           ScriptCase{"selection_right_press_as_the_arrows_unlock",
                                                      "selection-right-press-as-unlocked.json", 2},
                                           ScriptCase{"selection_choose_at_30fps_sound_off",
                                                      "selection-choose-at-30fps.json", 1}),
                         [](const auto& info) { return std::string(info.param.script); });

}  // namespace
