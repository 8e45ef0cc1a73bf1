// The rich-text subset of text labels.
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Runs small markup strings through parseRichText and compares the styled runs with a hand-written
// list, one table row per case. The base style, ink colour at size 48, is what text outside any
// recognised tag must come back with, so a row shows both what a tag changes and that its closing
// tag restores it. A separate test checks that stripRichText removes recognised tags and keeps a
// bare "<".
struct Run {
    std::string text;
    bool bold;
    Color color;
    float size;
};

struct RichCase {
    const char* name;
    const char* text;
    std::vector<Run> runs;
};

const Color kInk{0.1f, 0.1f, 0.1f, 1};

class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, SplitsIntoStyledRuns) {
    // Bold is left at the default of TextRun; the Plain row relies on that being false.
    TextRun base;
    base.color = kInk;
    base.size = 48;
    std::vector<TextRun> out;
    parseRichText(GetParam().text, base, out);
    const auto& want = GetParam().runs;
    // Must stop the test on a mismatch, because the loop below indexes out by the length of want.
    ASSERT_EQ(out.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(out[i].text, want[i].text) << i;
        EXPECT_EQ(out[i].bold, want[i].bold) << i;
        EXPECT_NEAR(out[i].color.r, want[i].color.r, 1e-6) << i;
        EXPECT_NEAR(out[i].color.g, want[i].color.g, 1e-6) << i;
        EXPECT_NEAR(out[i].color.b, want[i].color.b, 1e-6) << i;
        EXPECT_NEAR(out[i].color.a, want[i].color.a, 1e-6) << i;
        EXPECT_EQ(out[i].size, want[i].size) << i;
    }
}

// Hex pairs are read as red, green, blue and an optional alpha: #ff8000 gives 255, 128, 0 and the
// trailing 80 in #00ff0080 gives alpha 128.
INSTANTIATE_TEST_SUITE_P(
    Engine, RichText,
    ::testing::Values(
        RichCase{"Plain", "Taps: 3", {{"Taps: 3", false, kInk, 48}}},
        RichCase{"Bold", "Taps: <b>3</b>!", {{"Taps: ", false, kInk, 48}, {"3", true, kInk, 48}, {"!", false, kInk, 48}}},
        RichCase{"NestedColourAndSize",
                 "<color=#ff8000><size=60>big <b>bold</b></size></color> end",
                 {{"big ", false, Color::rgba8(255, 128, 0), 60},
                  {"bold", true, Color::rgba8(255, 128, 0), 60},
                  {" end", false, kInk, 48}}},
        RichCase{"ColourWithAlpha", "<color=#00ff0080>x</color>", {{"x", false, Color::rgba8(0, 255, 0, 128), 48}}},
        RichCase{"NamedColour", "<color=red>x</color>", {{"x", false, {1, 0, 0, 1}, 48}}},
        // Tags that are not understood, or do not close, are shown as they are.
        RichCase{"UnknownTag", "<i>x</i>", {{"<i>x</i>", false, kInk, 48}}},
        RichCase{"BadColour", "<color=#12>x", {{"<color=#12>x", false, kInk, 48}}},
        RichCase{"UnclosedBracket", "3 < 4", {{"3 < 4", false, kInk, 48}}},
        RichCase{"StrayClosingTag", "a</b>", {{"a</b>", false, kInk, 48}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextStrip, LeavesTheTextWithoutItsTags) {
    EXPECT_EQ(stripRichText("Taps: <b><color=#ffffff>12</color></b>"), "Taps: 12");
    EXPECT_EQ(stripRichText("3 < 4"), "3 < 4");
}

}  // namespace
