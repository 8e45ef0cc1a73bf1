/*
 * Scales lengths by the ratio between the stored screen size and 1920 x 1080, and keeps game-wide
 * flags in statics. The conversions follow the last setScreenSize call, loadSharedState overwrites
 * the music and sound flags from the preferences, and the dump reads whatever the statics hold
 * when it is taken.
 */
#include "shell/AppController.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "settings/Keys.h"

bool AppController::isReadyToPaint = false;
bool AppController::isReadyToRemoveDirt = false;
bool AppController::isMusic = true;
bool AppController::isSound = true;
int32_t AppController::CarsIndex = 0;
int AppController::screenWidth_ = 1920;
int AppController::screenHeight_ = 1080;

// On a screen 1280 wide, 960 becomes 50, then 0.5, then 640; getRWidth turns 640 back into 960.
float AppController::getMWidth(float pWidth) { return pWidth * 100.0f / 1920.0f / 100.0f * float(screenWidth_); }
float AppController::getMHeight(float pHeight) { return pHeight * 100.0f / 1080.0f / 100.0f * float(screenHeight_); }
float AppController::getRWidth(float pWidth) { return pWidth * 100.0f / float(screenWidth_) / 100.0f * 1920.0f; }
float AppController::getRHeight(float pHeight) { return pHeight * 100.0f / float(screenHeight_) / 100.0f * 1080.0f; }

// Neither value may be 0, as getRWidth and getRHeight divide by them.
void AppController::setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

// Repeats the initial values above, so a changed default has to change in both places.
void AppController::resetStatics() {
    isReadyToPaint = false;
    isReadyToRemoveDirt = false;
    isMusic = true;
    isSound = true;
    CarsIndex = 0;
    screenWidth_ = 1920;
    screenHeight_ = 1080;
}

void AppController::loadSharedState(const engine::Prefs& prefs) {
    isMusic = prefs.getInt(keys::kMusic, 1) != 0;
    isSound = prefs.getInt(keys::kSound, 1) != 0;
}

void AppController::addDumpSection(engine::Engine& engine) {
    // A second call for the same engine finds the name and adds nothing.
    for (const auto& section : engine.dumpSections)
        if (section.first == "AppController") return;
    engine.dumpSections.emplace_back("AppController", [] {
        return nlohmann::ordered_json{{"CarsIndex", CarsIndex},
                                      {"isMusic", isMusic},
                                      {"isSound", isSound},
                                      {"isReadyToPaint", isReadyToPaint},
                                      {"isReadyToRemoveDirt", isReadyToRemoveDirt}}
            .dump();
    });
}
