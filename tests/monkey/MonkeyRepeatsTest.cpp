// The monkey with one seed plays the same game every time: two copies of the game binary started side by
// side, each on settings of its own, write the same log line for line, the cars they keep included. A
// difference means the play reads something besides the seed (the wall clock, a generator of its own,
// the order of addresses, what a folder held before).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {

struct GameRun {
    FILE* pipe = nullptr;
    std::string output;
    int code = -1;
};

void start(GameRun& run, const std::string& args) {
    run.pipe = ::popen((std::string(CARWASH_GAME_BINARY) + " " + args + " 2>&1").c_str(), "r");
    ASSERT_NE(run.pipe, nullptr);
}

void finish(GameRun& run) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, run.pipe)) > 0) run.output.append(buf, n);
    const int status = ::pclose(run.pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Each plays in a temporary settings folder of its own: its name is the one line that may differ.
    static const std::regex folder("carwash-monkey-[A-Za-z0-9]+");
    run.output = std::regex_replace(run.output, folder, "carwash-monkey-FOLDER");
}

TEST(MonkeyRepeats, OneSeedPlaysTheSameGameTwice) {
    const std::string args = "--headless --scene CarWashingscene --monkey 1500 --seed 5";
    GameRun a, b;
    start(a, args);
    start(b, args);
    finish(a);
    finish(b);
    ASSERT_EQ(a.code, 0) << a.output;
    ASSERT_EQ(b.code, 0) << b.output;
    EXPECT_NE(a.output.find("monkey: 1500 inputs played"), std::string::npos) << a.output;
    EXPECT_NE(a.output.find("Garage: kept car "), std::string::npos) << "no car kept: the runs compared no save";
    if (a.output == b.output) return;
    size_t line = 1, at = 0;
    for (; at < a.output.size() && at < b.output.size() && a.output[at] == b.output[at]; ++at) line += a.output[at] == '\n';
    const auto lineAt = [&](const std::string& s) {
        const size_t from = s.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t begin = from == std::string::npos ? 0 : from + 1;
        return s.substr(begin, s.find('\n', begin) - begin);
    };
    ADD_FAILURE() << "the runs part at line " << line << ":\n  " << lineAt(a.output) << "\n  " << lineAt(b.output);
}

}  // namespace
