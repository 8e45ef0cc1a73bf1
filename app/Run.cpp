#include "app/Run.h"

#include <cstdio>
#include <optional>

#include "app/Game.h"
#include "app/Monkey.h"
#include "app/Scenario.h"
#include "app/SoundsOnFirstUse.h"
#include "engine/Engine.h"
#include "garage/Garage.h"
#include "platform/adnet/HouseAdNetwork.h"

namespace app {

int run(engine::FrontEnd& frontEnd, const Options& options, const std::function<void(const Monkey&)>& monkeyDone) {
    // Before the engine: unloading its last scene at the end still stops the sounds.
    std::optional<SoundsOnFirstUse> sounds;
    engine::Engine engine;
    std::string message;

    const bool scripted = !options.script.empty();
    std::optional<std::pair<double, std::string>> shotAfter = options.screenshotAfter;
    bool shotFailed = false;
    // The monkey is one more input source, fed before each frame; a quit the game asks for during a
    // frame sends it back to the start scene (closing the window still ends the run).
    std::optional<Monkey> monkey;
    // One frame: the front end's steps 0 and 11 around Engine::step (the frame order is written out once,
    // above Engine::step in engine/Engine.cpp).
    const auto frame = [&] {
        if (!frontEnd.pumpInput() || engine.quitRequested()) return;   // 0.
        if (monkey) monkey->feed();
        engine.step(frontEnd.frameTime());                             // 1. to 10.
        frontEnd.endFrame();                                           // 11.
        if (sounds) sounds->afterFrame();
        if (monkey) monkey->afterFrame();
        if (shotAfter && engine.time().time + 1e-9 >= shotAfter->first) {
            std::string why;
            if (!frontEnd.screenshot(shotAfter->second, why)) {
                std::fprintf(stderr, "carwash: %s\n", why.c_str());
                shotFailed = true;
            }
            shotAfter.reset();
            // Without a script or a time limit the picture was what this run was for.
            if (!scripted && !options.seconds) engine.quit();
        }
    };

    ScenarioHost host;
    host.engine = &engine;
    host.frameTime = options.frameTime;
    host.wallClock = frontEnd.scriptFramesVary();
    host.stepFrame = frame;
    host.setNetwork = [&frontEnd](bool on) { frontEnd.setNetwork(on); };
    host.layOut = [&frontEnd] { frontEnd.layOut(); };
    host.screenshot = [&frontEnd](const std::string& path, std::string& why) {
        return frontEnd.screenshot(path, why);
    };
    if (frontEnd.printsDumps()) {
        host.printDump = [](const std::string& name, const std::string& json) {
            std::printf("dump %s %s\n", name.c_str(), json.c_str());
        };
    }
    // Only a script has a runner: it keeps every log line for expect-log, which over a long play with no
    // script would be every line of the play. It listens before the preferences are opened, so
    // expect-log sees what loading them reported too.
    std::optional<ScenarioRunner> runner;
    if (scripted) runner.emplace(host);

    std::string toShow;
    if (!configureGame(engine, options, message, &toShow)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        // Started from the desktop, nobody reads that line. A run that plays by itself (a script, the
        // monkey, a time limit, a screenshot) has nobody to dismiss a box either.
        const bool playedByHand = !scripted && !options.monkey && !options.seconds && !options.screenshotAfter;
        if (!toShow.empty() && playedByHand) frontEnd.tellUser(toShow);
        return 2;
    }
    if (!frontEnd.open(engine, message)) {
        std::fprintf(stderr, "carwash: %s\n", message.c_str());
        return 2;
    }
    sounds.emplace(frontEnd.audio());
    engine.setAudio(&*sounds);
    engine.setDevice(&frontEnd.device());
    // Each settings write and each finished garage save (not each slice of one) is told to the front end.
    const auto stored = [&frontEnd] { frontEnd.storageChanged(); };
    engine.prefs().onSaved = stored;
    if (garage::Garage::shared) garage::Garage::shared->onSaved = stored;
    // On a wall clock house ads answer after a short wait, as a real network would (from a worker thread
    // where there are threads); on the virtual clock they answer at once, so runs repeat.
    adnet::HouseAdSettings adSettings;
    if (frontEnd.realTime()) {
        adSettings.latency = 0.4;
        adSettings.useWorkerThread = frontEnd.threads();
    }
    adnet::HouseAdNetwork ads(engine, adSettings);
    engine.setAdNetwork(&ads);

    engine.onFrameEnd = [&frontEnd] { frontEnd.present(); };
    if (options.monkey)
        monkey.emplace(engine, *options.monkey, options.seed.value_or(1),
                       options.scene.empty() ? 0 : engine.scenes().indexOf(options.scene),
                       [&frontEnd](bool on) { frontEnd.setNetwork(on); });

    int code = 0;
    if (!startFirstScene(engine, options, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        code = 2;
    } else if (scripted) {
        if (runner->runFile(options.script)) {
            std::printf("scenario passed: %s\n", options.script.c_str());
            code = shotFailed ? 1 : 0;
        } else {
            std::fprintf(stderr, "scenario failed: %s\n", runner->error().c_str());
            code = 1;
        }
    } else {
        while (!engine.quitRequested() && !(options.seconds && engine.time().time >= *options.seconds) &&
               !(monkey && monkey->done()))
            frame();
        code = shotFailed ? 1 : 0;
        if (monkey) {
            std::printf("%s\n%s\n%s\n", monkey->summary().c_str(), monkey->stages().c_str(), monkey->untouched().c_str());
            if (monkey->unexpectedErrors() > 0) code = 1;
            if (monkeyDone) monkeyDone(*monkey);
        }
    }
    engine.onFrameEnd = nullptr;
    engine.prefs().onSaved = nullptr;
    if (garage::Garage::shared) garage::Garage::shared->onSaved = nullptr;
    return code;
}

}  // namespace app
