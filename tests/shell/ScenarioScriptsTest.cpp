// The shell's scenario scripts (tests/scenarios/shell_*.txt) played in-process, where the test can also
// look at what a script cannot: the links handed to the device, and what a real restart brings back
// from the preferences file. Each GameRun is one start of the game, with fresh statics as in a new
// process; the file is all that carries over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "engine/SoundSource.h"
#include "engine/ui/Ui.h"
#include "shell/MusicOn.h"
#include "shell/Parental.h"
#include "shell/SoundOn.h"
#include "tests/shell/ShellGame.h"

namespace {

namespace fs = std::filesystem;

fs::path scriptPath(const std::string& name) { return fs::path(CARWASH_SOURCE_DIR) / "tests/scenarios" / (name + ".txt"); }

app::Options scriptOptions(const fs::path& script) {
    std::string error;
    auto options = app::optionsForScript(script.string(), error);
    if (!options) throw std::runtime_error(error);
    return *options;
}

class GameRun {
public:
    // `storedByArgs`: whether the script's --pref options are stored first (off when an earlier run of
    // the same chain must have left them in the file).
    GameRun(const fs::path& prefsFile, const app::Options& options, bool storedByArgs) : log_(engine.log()) {
        AppController::resetStatics();
        Nxtscene::style = Nxtscene::paint = Nxtscene::tyre1 = Nxtscene::tyre2 = nullptr;
        engine.setAudio(&audio);
        engine.setDevice(&device);
        if (options.seed) engine.random().seed(*options.seed);
        engine.prefs().open(prefsFile);
        if (storedByArgs)
            for (auto& [key, value] : options.prefs) engine.prefs().setInt(key, value);
        content::registerScenes(engine.scenes());
        app::ScenarioHost host;
        host.engine = &engine;
        host.setNetwork = [this](bool on) { device.network = on; };
        runner_ = std::make_unique<app::ScenarioRunner>(host);
        const bool started = options.scene.empty() ? engine.startScene(0) : engine.startScene(options.scene);
        if (!started) throw std::runtime_error("the first scene did not start");
    }
    void script(const std::string& name) { EXPECT_TRUE(runner_->runFile(scriptPath(name).string())) << runner_->error(); }
    void lines(const std::string& text) { EXPECT_TRUE(runner_->runText(text)) << runner_->error(); }
    template <class T>
    T& component(const std::string& path) {
        engine::SceneObject* o = engine.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return o->require<T>();
    }

    headless::SilentAudio audio;
    headless::HeadlessDevice device;
    engine::Engine engine;

private:
    engine::LogRecorder log_;
    std::unique_ptr<app::ScenarioRunner> runner_;
};

class ShellScripts : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("shell-scripts-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        prefs = dir_ / "prefs.txt";
    }
    void TearDown() override { fs::remove_all(dir_); }
    // One start of the game for `name`; `first` says whether it is the first start of the chain.
    std::unique_ptr<GameRun> startFor(const std::string& name, bool first) {
        return std::make_unique<GameRun>(prefs, scriptOptions(scriptPath(name)), first);
    }
    fs::path prefs;

private:
    fs::path dir_;
};

TEST_F(ShellScripts, TheGatesRightAnswerHandsThePrivacyLinkToTheDevice) {
    auto run = startFor("shell_gate_right_answer", true);
    run->script("shell_gate_right_answer");
    EXPECT_EQ(run->device.openedLinks, std::vector<std::string>{run->component<Parental>("Canvas/ParentalGate").privacyLink});
}

TEST_F(ShellScripts, WrongAnswersAndTheClosingTapOpenNothing) {
    auto run = startFor("shell_gate_wrong_answers", true);
    run->script("shell_gate_wrong_answers");
    EXPECT_TRUE(run->device.openedLinks.empty());
}

TEST_F(ShellScripts, AnAcceptedConsentStaysAnsweredAfterARestart) {
    startFor("shell_first_start_accept", true)->script("shell_first_start_accept");
    startFor("shell_second_start", false)->script("shell_second_start");
}

TEST_F(ShellScripts, MusicAndSoundSwitchedOffStayOffAfterARestart) {
    startFor("shell_music_sound_off", true)->script("shell_music_sound_off");
    {
        auto run = startFor("shell_music_sound_restart", false);
        run->lines("wait 3.2\nexpect-scene CarSelectionScene1");
        EXPECT_FALSE(AppController::isMusic);
        EXPECT_FALSE(AppController::isSound);
        EXPECT_EQ(run->component<engine::Image>("Canvas/Music").sprite, run->component<MusicOn>("Canvas/Music").Moff);
        EXPECT_EQ(run->component<engine::Image>("Canvas/Sound").sprite, run->component<SoundOn>("Canvas/Sound").Soff);
        EXPECT_EQ(run->audio.playCount("music"), 0);
    }
    startFor("shell_music_sound_restart", false)->script("shell_music_sound_restart");
}

}  // namespace
