#pragma once
// Reads the #include lines of a source tree and says where its dependencies stop pointing one way:
// engine/ includes only engine/ (and never SDL or the browser), platform/ never includes app/ or a game
// folder, the game folders never include platform/ or app/, and no game folders include each other in
// a loop. Within engine/ each file stands above what it uses: no unit (a header and the source of the
// same name) uses itself through others, so engine/Engine.h, the frame on top, is included by nothing
// below it. A game folder is any other top-level folder with sources (not app, tests, bench or tools);
// each has its own library in the top CMakeLists.txt (carwash_library), naming exactly the game folders
// it includes.
// The engine shows two faces: a game folder includes only engine/Game.h or a header it includes; platform/
// also what engine/FrontEnd.h includes. The rest of engine/ (engine/internal/, the renderer's workings) is
// the engine's own; app/, the tests and the benchmarks may reach it.
#include <filesystem>
#include <string>
#include <vector>

namespace layering {

// One line per fault, naming the file and line (or, for a loop, the folders and one include per step).
std::vector<std::string> faults(const std::filesystem::path& root);

// Every settings key is named once, in settings/Keys.h: one line per place in a game folder, app/ or
// bench/ that hands the preferences store a key written out as a string.
std::vector<std::string> keysWrittenOut(const std::filesystem::path& root);

// Names messaged by name are checked before play: one line per place in a game folder or content/ that
// sends a message (sendMessage(target, "Name")) or fires an animation event (.event(t, "Name")) with a
// name that no behaviour's ENGINE_BEHAVIOUR line lists, so nothing would receive it.
std::vector<std::string> messagesNobodyReceives(const std::filesystem::path& root);

}  // namespace layering
