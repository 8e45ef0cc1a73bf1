// The game's command line: GNU-style long options, and the screen's safe area as four pixel counts.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

std::optional<app::Options> parse(std::vector<const char*> args, std::string& error) {
    // The parser gets its arguments as main() would, with the program name first; args is a copy,
    // so the caller's list stays as it was.
    args.insert(args.begin(), "carwash");
    return app::parseCommandLine(int(args.size()), args.data(), error);
}

TEST(CommandLine, SafeAreaTakesFourPixelCounts) {
    std::string error;
    auto o = parse({"--safe-area", "90,0,120,40"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->safeArea, (std::array<int, 4>{90, 0, 120, 40}));
    EXPECT_EQ(parse({}, error)->safeArea, (std::array<int, 4>{0, 0, 0, 0}));
    // In order: too few numbers, too many, an empty field, letters, a negative count, a trailing
    // comma and an empty value.
    for (const char* bad : {"90,0,120", "90,0,120,40,5", "90,,120,40", "a,b,c,d", "-5,0,0,0", "90,0,120,40,", ""}) {
        SCOPED_TRACE(bad);
        // Cleared each round, so that the message of an earlier case can't satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(parse({"--safe-area", bad}, error));
        EXPECT_NE(error.find("--safe-area"), std::string::npos) << error;
    }
    EXPECT_NE(app::usageText().find("--safe-area L,T,R,B"), std::string::npos);
}

// "--name value" and "--name=value", unique prefixes, "--" at the end, repeated options.
TEST(CommandLine, TakesLongOptionsEitherWay) {
    std::string error;
    // "--head" is enough for --headless because no other option starts that way. In
    // "--pref=Music=1" the first equals sign ends the option's name and the second belongs to the
    // value. --screenshot-after takes two values, here one after the equals sign and one as the
    // next argument.
    auto o = parse({"--seed=3", "--pref", "Sound=0", "--pref=Music=1", "--head", "--scene", "Lastscene",
                    "--screenshot-after=2.5", "shot.png", "--"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seed, 3u);
    // Repeated --pref options add up in the order given; a later one doesn't replace an earlier
    // one.
    EXPECT_EQ(o->prefs, (std::vector<std::pair<std::string, int>>{{"Sound", 0}, {"Music", 1}}));
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Lastscene");
    EXPECT_EQ(o->screenshotAfter, std::make_pair(2.5, std::string("shot.png")));
    // Asking for help doesn't end the parsing: the seed after it is still read.
    o = parse({"-h", "--seed", "7"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->help);
    EXPECT_EQ(o->seed, 7u);
}

TEST(CommandLine, SaysWhatIsWrongWithAnArgument) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    // After "--" even a known option such as "--seed=3" is a plain argument, and the game takes
    // none. "--se" fits both --seed and --seconds, so the message names the two.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus=1'"},
        {{"-x"}, "unknown option '-x'"},
        {{"level1"}, "unknown option 'level1'"},
        {{"--headless", "--", "--seed=3"}, "unexpected argument '--seed=3'"},
        {{"--se", "3"}, "option '--se' is ambiguous: it could be --seed, --seconds"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--headless", "--scene"}, "--scene needs a scene name"},
        {{"--screenshot-after"}, "--screenshot-after needs seconds and a file"},
        {{"--screenshot-after", "2"}, "--screenshot-after needs a file"},
        {{"--seed=x"}, "--seed needs a whole number, not 'x'"},
        {{"--seed="}, "--seed needs a whole number, not ''"},
        {{"--pref", "Sound"}, "--pref needs KEY=VALUE with a 32-bit whole number, not 'Sound'"},
        {{"--monkey", "5", "--script", "a.txt"}, "--monkey plays on its own: it cannot run with --script"},
    };
    for (const Case& c : cases) {
        std::string error;
        SCOPED_TRACE(c.error);
        EXPECT_FALSE(parse(c.args, error));
        // The message is compared whole, so a change of wording in the parser has to be made in
        // the table too.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
