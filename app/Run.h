#pragma once
// The one run loop of every front end: set-up, the frames, the screenshot of --screenshot-after, a
// scenario script, and the exit code.
#include <functional>

#include "app/CommandLine.h"
#include "engine/FrontEnd.h"

namespace app {

// Runs the game on `frontEnd` until it quits, the script ends or --seconds have passed. Returns the exit
// code: 0 done, 1 a failed script or screenshot, 2 the game could not start. A monkey run hands its
// monkey to `monkeyDone` at the end, for a test to read what it reached.
class Monkey;
int run(engine::FrontEnd& frontEnd, const Options& options, const std::function<void(const Monkey&)>& monkeyDone = {});

}  // namespace app
