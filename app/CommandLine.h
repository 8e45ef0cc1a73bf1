#pragma once
// The game binary's command line.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullSize = false;                             // the window never draws smaller than its size
    std::string scene;                                 // empty: build index 0
    std::string script;
    std::optional<uint64_t> seed;
    std::string prefsFile;                             // empty: the user's data folder
    std::vector<std::pair<std::string, int>> prefs;    // --pref KEY=VALUE, stored before the first frame
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool screenSet = false;
    std::array<int, 4> safeArea{};                     // left, top, right, bottom insets in pixels
    float frameTime = 1.0f / 60.0f;                    // headless virtual clock
    std::optional<double> seconds;                     // headless without a script: stop after this
    std::optional<std::pair<double, std::string>> screenshotAfter;
    std::string lang;                                  // --lang; empty: the system's language
    std::optional<long> monkey;                        // random inputs to play
};

// Parses argv; on a bad argument returns nullopt and fills `error`.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error);
std::string usageText();
// The options a scenario script asks for on its first "# args: ..." line, parsed as the command line is
// (the tests and tests/scenarios/run_scenario.sh start a script that way).
std::optional<Options> optionsForScript(const std::string& scriptPath, std::string& error);

}  // namespace app
