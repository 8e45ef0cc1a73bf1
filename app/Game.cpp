#include "app/Game.h"

#include "app/Language.h"
#include "content/Assets.h"
#include "content/BuildList.h"
#include "content/sound/Sounds.h"
#include "garage/Garage.h"
#include "shell/AppController.h"

namespace app {

namespace {

// The kept cars, beside the settings. It outlives its engine only until the next one is set up, and
// closing it touches nothing of the engine.
std::unique_ptr<garage::Garage> openGarage;

}  // namespace

bool configureGame(engine::Engine& engine, const Options& options, std::string& message) {
    engine.log().addSink(engine::Log::consoleSink());
    engine.log().debug("game data: " + content::Assets::defaultDir().string());
    loadTexts(engine, options);
    if (options.seed) engine.random().seed(*options.seed);
    engine.onScreenResize.push_back(AppController::setScreenSize);
    engine.setScreenSize(options.screenWidth, options.screenHeight);
    const auto& inset = options.safeArea;
    engine.setSafeArea({float(inset[0]), float(inset[1]), float(inset[2]), float(inset[3])});
    engine.prefs().open(options.prefsFile.empty() ? engine::Prefs::defaultFile() : std::filesystem::path(options.prefsFile));
    for (auto& [key, value] : options.prefs) engine.prefs().setInt(key, value);
    AppController::loadSharedState(engine.prefs());
    AppController::addDumpSection(engine);
    openGarage.reset();
    // Headless runs step a virtual clock as fast as they can: a save a slice a frame keeps them the same
    // from run to run, where a worker thread would finish after a varying number of frames.
    const garage::Garage::Saving saving = options.headless ? garage::Garage::Saving::OverFrames : garage::Garage::defaultSaving();
    openGarage = std::make_unique<garage::Garage>(garage::Garage::folderBeside(engine.prefs().file()), engine.log(),
                                                  engine.mainThread(), saving);
    garage::Garage::shared = openGarage.get();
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

}  // namespace app
