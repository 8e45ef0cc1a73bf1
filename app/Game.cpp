#include "app/Game.h"

#include "content/Assets.h"
#include "content/BuildList.h"
#include "content/sound/Sounds.h"
#include "shell/AppController.h"

namespace app {

bool configureGame(engine::Engine& engine, const Options& options, std::string& message) {
    engine.log().addSink(engine::Log::consoleSink());
    engine.log().debug("game data: " + content::Assets::defaultDir().string());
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

}  // namespace app
