#include "app/Game.h"

#include <cstdio>

#include "app/Scenario.h"
#include "platform/adnet/HouseAdNetwork.h"
#include "platform/headless/OffscreenRenderer.h"
#include "platform/headless/VirtualClock.h"
#include "content/BuildList.h"
#include "content/sound/Sounds.h"
#include "shell/AppController.h"

namespace app {

bool configureGame(engine::Engine& engine, const Options& options, std::string& message) {
    engine.log().addSink(engine::Log::consoleSink());
    if (options.seed) engine.random().seed(*options.seed);
    engine.onScreenResize.push_back(AppController::setScreenSize);
    engine.setScreenSize(options.screenWidth, options.screenHeight);
    engine.prefs().open(options.prefsFile.empty() ? engine::Prefs::defaultFile() : std::filesystem::path(options.prefsFile));
    for (auto& [key, value] : options.prefs) engine.prefs().setInt(key, value);
    content::registerScenes(engine.scenes());
    if (!options.scene.empty() && engine.scenes().indexOf(options.scene) < 0) {
        message = "carwash: there is no scene '" + options.scene + "'. Scenes:";
        for (auto& n : engine.scenes().names()) message += "\n  " + n;
        return false;
    }
    if (engine.scenes().count() == 0) {
        message = "carwash: the build list is empty";
        return false;
    }
    return true;
}

void addGameSounds(engine::AudioOut& audio) {
    for (auto& clip : content::synthesiseSounds()) audio.addClip(clip);
}

bool startFirstScene(engine::Engine& engine, const Options& options, std::string& message) {
    const bool ok = options.scene.empty() ? engine.startScene(0) : engine.startScene(options.scene);
    if (!ok) message = "carwash: the first scene could not be started";
    return ok;
}

int runHeadless(const Options& options) {
    // The outputs outlive the engine: unloading the scene at the end still stops its sounds.
    headless::SilentAudio audio;
    headless::HeadlessDevice device;
    engine::Engine engine;
    engine.setAudio(&audio);
    engine.setDevice(&device);
    // Answers at once on the main loop, with no thread, so headless runs stay the same every time.
    adnet::HouseAdNetwork ads(engine);
    engine.setAdNetwork(&ads);
    addGameSounds(audio);
    std::string message;
    if (!configureGame(engine, options, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    }

    ScenarioHost host;
    host.engine = &engine;
    headless::VirtualClock clock(options.frameTime);
    host.frameTime = clock.frameTime();
    // Frames are drawn offscreen only when a screenshot asks for one.
    headless::OffscreenRenderer offscreen(engine);
    std::optional<std::pair<double, std::string>> shotAfter = options.screenshotAfter;
    bool shotFailed = false;
    host.stepFrame = [&] {
        engine.step(clock.tick());
        if (shotAfter && engine.time().time + 1e-9 >= shotAfter->first) {
            std::string why;
            if (!offscreen.writeScreenshot(shotAfter->second, why)) {
                std::fprintf(stderr, "carwash: %s\n", why.c_str());
                shotFailed = true;
            }
            shotAfter.reset();
        }
    };
    host.setNetwork = [&device](bool on) { device.network = on; };
    host.screenshot = [&offscreen](const std::string& path, std::string& why) {
        return offscreen.writeScreenshot(path, why);
    };
    ScenarioRunner runner(host);   // before the first scene, so expect-log sees every line

    if (!startFirstScene(engine, options, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    }
    if (!options.script.empty()) {
        if (!runner.runFile(options.script)) {
            std::fprintf(stderr, "scenario failed: %s\n", runner.error().c_str());
            return 1;
        }
        std::printf("scenario passed: %s\n", options.script.c_str());
        return shotFailed ? 1 : 0;
    }
    // No script: play on the virtual clock until the game quits or the time is up (a screenshot
    // without a time limit ends the run once it is written).
    const double limit = options.seconds.value_or(shotAfter ? shotAfter->first : 1e300);
    while (!engine.quitRequested() && (engine.time().time < limit || shotAfter)) host.stepFrame();
    return shotFailed ? 1 : 0;
}

}  // namespace app
