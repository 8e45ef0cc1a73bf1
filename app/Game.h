#pragma once
// Puts the game together: the build list, the preferences, the sounds (app::run calls these).
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/Engine.h"

namespace app {

// Applies the options that every front end shares: seed, preferences (and the shared state they decide),
// screen size, the build list.
// Holds the settings folder for this process (the garage lives there too) and opens the garage beside
// the settings file, or none when the settings are kept in memory only (--prefs /dev/null).
// Returns false (with a message) when the game cannot start: an unknown scene, or another running copy
// of the game on the same settings folder. For the second copy `toShow` gets a text for the player too,
// in the device's language, for a front end to show where the message line is not seen.
bool configureGame(engine::Engine& engine, const Options& options, std::string& message,
                   std::string* toShow = nullptr);
// The scene to start in: the option's name, or build index 0.
bool startFirstScene(engine::Engine& engine, const Options& options, std::string& message);

// Synthesises the game's sounds and music into the sound output (once, at start-up).
void addGameSounds(engine::AudioOut& audio);

}  // namespace app
