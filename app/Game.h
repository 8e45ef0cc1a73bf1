#pragma once
// Puts the game together: the engine, the build list, the preferences, the sounds, then runs it headless
// or hands it to a front end.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/SilentAudio.h"

namespace app {

// Applies the options that every front end shares: seed, preferences, screen size, the build list.
// Returns false (with a message) when the game cannot start, e.g. an unknown scene.
bool configureGame(engine::Engine& engine, const Options& options, std::string& message);
// The scene to start in: the option's name, or build index 0.
bool startFirstScene(engine::Engine& engine, const Options& options, std::string& message);

// Synthesises the game's sounds and music into the sound output (once, at start-up).
void addGameSounds(engine::AudioOut& audio);

// Runs the game with no window and no sound device on the virtual clock. Returns the exit code.
int runHeadless(const Options& options);

}  // namespace app
