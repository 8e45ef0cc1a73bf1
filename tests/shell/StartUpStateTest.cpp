// The game's set-up, as every front end runs it: the stored settings decide the shared flags once at
// start-up, whatever the first scene, and every scene's dump carries the AppController section once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/AdmobCalling.h"
#include "app/CommandLine.h"
#include "app/Dump.h"
#include "app/Game.h"
#include "app/Scenario.h"
#include "content/BuildList.h"
#include "content/sound/SoundIds.h"
#include "engine/Engine.h"
#include "garage/Garage.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/SilentAudio.h"
#include "selection/StartBtnScript.h"
#include "settings/Keys.h"
#include "shell/AppController.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the game's set-up in-process, first the configuring and then the first scene, and checks
// what that leaves in state shared by the whole process. The fixture gives a test its own engine,
// silent audio, headless device and settings folder, and clears the shared statics before and
// after it, since they outlive any one engine. Stored settings are checked through the sound
// flags, the settings path through the garage, and the scenes through their dumps.
class StartUp : public ::testing::Test {
protected:
    StartUp() {
        AppController::resetStatics();
        StartBtnScript::startGame = false;
        AdmobCalling::_instance.reset();
        engine.setAudio(&audio);
        engine.setDevice(&device);
    }
    ~StartUp() override {
        AppController::resetStatics();
        StartBtnScript::startGame = false;
    }

    // Sets the game up as the binary would for `--scene scene --pref ...` and starts it.
    void start(const std::string& scene, const std::map<std::string, int>& prefs = {}) {
        // The folder is new for each test, so nothing is stored from an earlier run and an empty
        // map stands for a first start. The ASSERT macros return from this helper only and need it
        // to be void.
        app::Options options;
        options.scene = scene;
        options.prefsFile = (dir / "prefs.txt").string();
        options.prefs.assign(prefs.begin(), prefs.end());
        std::string message;
        ASSERT_TRUE(app::configureGame(engine, options, message)) << message;
        ASSERT_TRUE(app::startFirstScene(engine, options, message)) << message;
    }
    void play(const std::string& script) {
        app::ScenarioHost host;
        host.engine = &engine;
        app::ScenarioRunner runner(host);
        ASSERT_TRUE(runner.runText(script)) << runner.error();
    }

    // Members are destroyed in reverse order: the engine goes first, while the audio and device
    // whose addresses it was given still exist, and the folder goes last.
    testsupport::TempFolder dir{"start-up"};
    headless::SilentAudio audio;
    headless::HeadlessDevice device;
    engine::Engine engine;
};

struct StoredCase {
    const char* name;
    const char* scene;
    std::map<std::string, int> prefs;
    bool music, sound;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredSettings : public StartUp, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettings, DecideTheSharedFlagsInASceneStartedOnItsOwn) {
    const StoredCase& c = GetParam();
    start(c.scene, c.prefs);
    EXPECT_EQ(AppController::isMusic, c.music);
    EXPECT_EQ(AppController::isSound, c.sound);
    if (std::string(c.scene) == "DirtDriveScene") {
        // Racing plays the engine (and any other effect) only with sound effects on.
        play("frames 2\npress 230 230\nwait 1\nrelease\nwait 1");
        int effects = 0;
        // Music is left out of the sum because it has its own flag: with only Sound stored as 0,
        // isMusic stays true while the effects must total 0.
        for (const char* clip : content::sound::kAllClips)
            if (std::string(clip) != content::sound::kMusic) effects += audio.playCount(clip);
        EXPECT_EQ(audio.playCount(content::sound::kEngine) > 0, c.sound);
        if (!c.sound) {
            EXPECT_EQ(effects, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, StoredSettings,
    ::testing::Values(StoredCase{"DirtDriveSoundOff", "DirtDriveScene", {{"Sound", 0}}, true, false},
                      StoredCase{"DirtDriveFirstStart", "DirtDriveScene", {}, true, true},
                      StoredCase{"WashingMusicOff", "CarWashingscene", {{"Music", 0}}, false, true},
                      StoredCase{"LastsceneBothOff", "Lastscene", {{"Music", 0}, {"Sound", 0}}, false, false},
                      StoredCase{"BothOn", "Lastscene", {{"Music", 1}, {"Sound", 1}}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The kept cars live beside a real settings file. With none (/dev/null, a folder, a pipe) the garage is
// off and says so once, where it used to open a "garage" folder in whatever folder the game ran from.
TEST(StartUpWithoutASettingsFile, TheGarageIsOff) {
    const testsupport::TempFolder dir("start-up");
    // Only the folder and the pipe are created; prefs.txt is just a path, so the garage must come
    // on even before that file exists. Opening a pipe for reading blocks while it has no writer,
    // so a set-up that tried would hang here.
    const fs::path folder = dir / "folder", pipe = dir / "pipe", plain = dir / "prefs.txt";
    fs::create_directory(folder);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& prefs : {fs::path("/dev/null"), folder, pipe, plain}) {
        SCOPED_TRACE(prefs.string());
        engine::Engine engine;
        // Attached before configureGame, so that messages logged during set-up are caught; a new
        // recorder each round makes the count of 1 hold per path.
        engine::LogRecorder rec(engine.log());
        app::Options options;
        options.scene = "Garage";
        options.prefsFile = prefs.string();
        std::string message;
        ASSERT_TRUE(app::configureGame(engine, options, message)) << message;
        if (prefs == plain) {
            ASSERT_NE(garage::Garage::shared, nullptr);
            EXPECT_EQ(garage::Garage::shared->folder(), dir / "garage");
            EXPECT_FALSE(rec.contains("Garage: off"));
        } else {
            EXPECT_EQ(garage::Garage::shared, nullptr);
            EXPECT_EQ(rec.count("Garage: off, there is no settings file to keep the cars beside"), 1);
        }
    }
    AppController::resetStatics();
}

class EveryScene : public StartUp, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryScene, DumpsTheAppControllerSectionOnce) {
    start(GetParam(), {{keys::kConsentAnswered, 1}});
    play("frames 2");
    const nlohmann::json dump = nlohmann::json::parse(app::dumpJson(engine));
    EXPECT_EQ(dump["AppController"]["CarsIndex"], AppController::CarsIndex) << dump["AppController"];
    int sections = 0;
    // Counted in the engine's own list, because a repeated key in the JSON text collapses into one
    // entry when parsed and would hide a second section.
    for (const auto& section : engine.dumpSections) sections += section.first == "AppController";
    EXPECT_EQ(sections, 1);
}

// Registers the scenes on a throwaway engine just to read their names, so a scene added to the
// build list is tested without a change here.
std::vector<std::string> sceneNames() {
    engine::Engine e;
    content::registerScenes(e.scenes());
    return e.scenes().names();
}

INSTANTIATE_TEST_SUITE_P(BuildList, EveryScene, ::testing::ValuesIn(sceneNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
