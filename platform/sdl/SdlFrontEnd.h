#pragma once
// The game in a window: SDL2 video, input, sound and the app lifecycle around the engine's loop.
#include "app/CommandLine.h"

namespace sdl {

// Runs the game windowed (a scenario script too, through the same runner as headless). Returns the
// exit code; without a display it says so in one line and returns non-zero.
int runWindowed(const app::Options& options);

}  // namespace sdl
