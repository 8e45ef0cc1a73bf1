#pragma once
// Puts the game together: the build list, the preferences, the sounds (app::run calls these).
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/Engine.h"

namespace app {

// Applies the options that every front end shares: seed, preferences (and the shared state they decide),
// screen size, the build list.
// Returns false (with a message) when the game cannot start, e.g. an unknown scene.
bool configureGame(engine::Engine& engine, const Options& options, std::string& message);
// The scene to start in: the option's name, or build index 0.
bool startFirstScene(engine::Engine& engine, const Options& options, std::string& message);

// Synthesises the game's sounds and music into the sound output (once, at start-up).
void addGameSounds(engine::AudioOut& audio);

}  // namespace app
