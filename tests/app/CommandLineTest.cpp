// The game's command line: the screen's safe area, given as four pixel counts.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Feeds argument lists to the parser through parse(), which puts a program name in front as a real
// start would, and returns the options, or nothing and a message in error.
std::optional<app::Options> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "carwash");
    return app::parseCommandLine(int(args.size()), args.data(), error);
}

TEST(CommandLine, SafeAreaTakesFourPixelCounts) {
    std::string error;
    auto o = parse({"--safe-area", "90,0,120,40"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->safeArea, (std::array<int, 4>{90, 0, 120, 40}));
    EXPECT_EQ(parse({}, error)->safeArea, (std::array<int, 4>{0, 0, 0, 0}));
    // Too few, too many, an empty field, letters, a negative count, a trailing comma, nothing at
    // all.
    for (const char* bad : {"90,0,120", "90,0,120,40,5", "90,,120,40", "a,b,c,d", "-5,0,0,0", "90,0,120,40,", ""}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(parse({"--safe-area", bad}, error));
        EXPECT_NE(error.find("--safe-area"), std::string::npos) << error;
    }
    EXPECT_NE(app::usageText().find("--safe-area L,T,R,B"), std::string::npos);
}

}  // namespace
