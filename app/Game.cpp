#include "app/Game.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

#include "app/Language.h"
#include "content/Assets.h"
#include "content/BuildList.h"
#include "content/sound/Sounds.h"
#include "engine/FolderLock.h"
#include "garage/Garage.h"
#include "shell/AppController.h"
#include "shell/SoundLevels.h"

namespace app {

namespace {

// A folder of the monkey's own, removed with everything in it when the next game is set up or the
// program ends (after the garage below has closed: statics go in the reverse order of their making).
class ScratchSettings {
public:
    explicit ScratchSettings(std::filesystem::path dir) : dir_(std::move(dir)) {}
    ~ScratchSettings() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;
    std::filesystem::path file() const { return dir_ / "prefs.txt"; }

private:
    std::filesystem::path dir_;
};
std::unique_ptr<ScratchSettings> monkeySettings;

// The kept cars, beside the settings. It outlives its engine only until the next one is set up, and
// closing it touches nothing of the engine.
std::unique_ptr<garage::Garage> openGarage;
// This process's hold on the settings folder, until the next game is set up or the process ends.
engine::FolderLock settingsLock;

// One running copy per settings folder: false, with the message for the user, when another copy has it.
// A settings path that is not a plain file keeps nothing on disk, so there is nothing to lock.
bool lockSettingsFolder(const std::filesystem::path& prefsFile, engine::Log& log, std::string& message) {
    std::error_code ec;
    const auto status = std::filesystem::status(prefsFile, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return true;
    const std::filesystem::path folder = prefsFile.has_parent_path() ? prefsFile.parent_path() : ".";
    std::string why;
    switch (settingsLock.take(folder, why)) {
        case engine::FolderLock::Result::Taken: return true;
        case engine::FolderLock::Result::InUse:
            message = "carwash: " + why + ". Close it first, or start this one with --prefs in another folder.";
            return false;
        case engine::FolderLock::Result::Failed:
            log.warning("Prefs: " + why + "; a second copy of the game on these settings would not be noticed");
            return true;
    }
    return true;
}

// The settings file a run plays on. The monkey taps everything a child can, the consent and the exit
// question included: without --prefs it plays on settings of its own, never on the player's.
std::optional<std::filesystem::path> settingsFile(engine::Engine& engine, const Options& options, std::string& message) {
    if (!options.prefsFile.empty()) return std::filesystem::path(options.prefsFile);
    if (!options.monkey) return engine::Prefs::defaultFile();
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : temp) / "carwash-monkey-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        message = "carwash: no temporary folder for the monkey's settings (" + pattern + ": " + std::strerror(errno) +
                  "); give it a file with --prefs FILE";
        return std::nullopt;
    }
    monkeySettings = std::make_unique<ScratchSettings>(pattern);
    engine.log().debug("monkey: playing on settings of its own in " + pattern +
                       " (removed at the end; --prefs FILE keeps them)");
    return monkeySettings->file();
}

}  // namespace

bool configureGame(engine::Engine& engine, const Options& options, std::string& message, std::string* toShow) {
    engine.log().addSink(engine::Log::consoleSink());
    engine.log().debug("game data: " + content::Assets::defaultDir().string());
    // A child at the window meets a new gate question and a new opening car each start; headless runs,
    // scripts and the monkey play the same game each time unless given another seed.
    if (options.seed)
        engine.random().seed(*options.seed);
    else if (!options.headless && options.script.empty() && !options.monkey)
        engine.random().seed(std::random_device{}());
    engine.onScreenResize.push_back(AppController::setScreenSize);
    engine.setScreenSize(options.screenWidth, options.screenHeight);
    const auto& inset = options.safeArea;
    engine.setSafeArea({float(inset[0]), float(inset[1]), float(inset[2]), float(inset[3])});
    // The last game's garage finishes its saves before its folder is let go.
    openGarage.reset();
    monkeySettings.reset();
    const auto prefsFile = settingsFile(engine, options, message);
    if (!prefsFile) return false;
    if (!lockSettingsFolder(*prefsFile, engine.log(), message)) {
        // The settings are the other copy's: the texts are the device's language, not one chosen in them.
        loadTexts(engine, options);
        if (toShow)
            *toShow = engine.catalogue()("The game is already open in another window.\nGo back to that window, or "
                                         "close it before opening the game again.");
        return false;
    }
    engine.prefs().open(*prefsFile);
    for (auto& [key, value] : options.prefs) engine.prefs().setInt(key, value);
    loadTexts(engine, options);
    AppController::loadSharedState(engine.prefs());
    AppController::addDumpSection(engine);
    if (engine.prefs().file().empty()) {
        // The cars live beside the settings file; with none, nothing would be found again next time.
        engine.log().warning("Garage: off, there is no settings file to keep the cars beside");
    } else {
        // Headless runs step a virtual clock as fast as they can: a save a slice a frame keeps them the same
        // from run to run, where a worker thread would finish after a varying number of frames.
        const garage::Garage::Saving saving =
            options.headless ? garage::Garage::Saving::OverFrames : garage::Garage::defaultSaving();
        openGarage = std::make_unique<garage::Garage>(garage::Garage::folderBeside(engine.prefs().file()),
                                                      engine.log(), engine.mainThread(), saving);
    }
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
    // The sound output is the front end's, open by now.
    soundlevels::apply(engine.prefs(), engine.audio(), engine.log());
    const bool ok = options.scene.empty() ? engine.startScene(0) : engine.startScene(options.scene);
    if (!ok) message = "carwash: the first scene could not be started";
    return ok;
}

}  // namespace app
