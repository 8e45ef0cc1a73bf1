#pragma once
// The whole game headless, in-process: the real build list and scenes, a recording device, silent
// audio, in-memory preferences and the scenario runner for input. Every case starts from fresh statics.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdmobCalling.h"
#include "app/Scenario.h"
#include "content/BuildList.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/SilentAudio.h"
#include "shell/AppController.h"
#include "shell/Nxtscene.h"

namespace shelltest {

// In the dirt-drive scene: hold the race pedal until the car is muddy enough to show the next button.
#define SHELLTEST_RACE_UNTIL_DIRTY \
    "press 230 230\n"              \
    "wait 12\n"                    \
    "release\n"

// From the title screen to the washing scene as a player goes: start, tap the car that drove into the
// middle, race it muddy, ride the dirt-drive scene's next button.
inline const char* const kTitleToWashing =
    "tap-object Canvas/StartButton\n"
    "wait 2.7\n"
    "tap 960 560\n"
    "wait 2.1\n"
    "expect-scene DirtDriveScene\n"
    SHELLTEST_RACE_UNTIL_DIRTY
    "tap-object Canvas/Next\n"
    "frames 1\n"
    "expect-scene CarWashingscene\n";

class ShellGame : public ::testing::Test {
protected:
    ShellGame() : log(engine.log()) {
        AppController::resetStatics();
        Nxtscene::style = Nxtscene::paint = Nxtscene::tyre1 = Nxtscene::tyre2 = nullptr;
        AdmobCalling::_instance.reset();
        engine.setAudio(&audio);
        engine.setDevice(&device);
        engine.random().seed(1);
        content::registerScenes(engine.scenes());
        app::ScenarioHost host;
        host.engine = &engine;
        host.setNetwork = [this](bool on) { device.network = on; };
        runner = std::make_unique<app::ScenarioRunner>(host);
    }

    // Starts the game as a player would (build index 0), or in one scene.
    void start(const std::string& scene = {}) {
        ASSERT_TRUE(scene.empty() ? engine.startScene(0) : engine.startScene(scene));
    }
    // Runs scenario lines (taps, waits, expectations); fails the test with the runner's reason.
    void play(const std::string& script) { ASSERT_TRUE(runner->runText(script)) << runner->error(); }

    std::string sceneName() { return engine.scenes().active() ? engine.scenes().active()->name() : ""; }
    engine::SceneObject& object(const std::string& path) {
        engine::SceneObject* o = engine.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        return object(path).require<T>();
    }

    // The outputs outlive the engine, whose scenes still stop their sounds when it goes.
    headless::SilentAudio audio;
    headless::HeadlessDevice device;
    engine::Engine engine;
    engine::LogRecorder log;
    std::unique_ptr<app::ScenarioRunner> runner;
};

}  // namespace shelltest
