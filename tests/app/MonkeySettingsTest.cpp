// The monkey taps the consent and the exit question like everything else: without --prefs it must play
// on settings of its own, in a temporary folder it names and removes, never on the player's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct MonkeyRun {
    int status;
    std::string log;
};

// The game binary, with a home, a data folder and a temporary folder of the test's own. The --pref
// makes sure the run writes settings somewhere.
MonkeyRun playMonkey(const testsupport::TempFolder& home, const testsupport::TempFolder& temp, const std::string& extra) {
    const fs::path log = temp.path().parent_path() / (temp.path().filename().string() + ".log");
    const std::string command = "env HOME='" + home.path().string() + "' XDG_DATA_HOME='" + (home / "data").string() +
                                "' TMPDIR='" + temp.path().string() + "' '" + CARWASH_GAME_BINARY +
                                "' --headless --monkey 300 --seed 2 --pref Sound=1 " + extra + " >'" + log.string() + "' 2>&1";
    MonkeyRun run{std::system(command.c_str()), ""};
    std::ifstream in(log);
    run.log.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(log);
    return run;
}

size_t filesIn(const fs::path& dir) {
    size_t n = 0;
    for (auto& entry : fs::recursive_directory_iterator(dir)) n += entry.is_regular_file();
    return n;
}

TEST(MonkeySettings, WithoutPrefsItPlaysOnATemporaryFolderItRemoves) {
    const testsupport::TempFolder home("monkey-home"), temp("monkey-temp");
    const MonkeyRun run = playMonkey(home, temp, "");
    ASSERT_EQ(run.status, 0) << run.log.substr(run.log.size() > 3000 ? run.log.size() - 3000 : 0);
    const std::string said = "monkey: playing on settings of its own in " + temp.path().string() + "/carwash-monkey-";
    EXPECT_NE(run.log.find(said), std::string::npos) << "it says where it plays";
    EXPECT_EQ(filesIn(home.path()), 0u) << "the player's settings folder stays untouched";
    EXPECT_EQ(filesIn(temp.path()), 0u) << "its own folder is gone at the end";
}

TEST(MonkeySettings, WithPrefsItPlaysOnThatFile) {
    const testsupport::TempFolder home("monkey-home"), temp("monkey-temp");
    const MonkeyRun run = playMonkey(home, temp, "--prefs '" + (home / "mine.txt").string() + "'");
    ASSERT_EQ(run.status, 0) << run.log.substr(run.log.size() > 3000 ? run.log.size() - 3000 : 0);
    EXPECT_EQ(run.log.find("settings of its own"), std::string::npos);
    EXPECT_TRUE(fs::exists(home / "mine.txt"));
}

}  // namespace
