// The title's way into the parents' corner: a small button that opens only when held two seconds, then
// the grown-ups' gate, a two-digit product typed on a pad with one try.
#include <set>
#include <sstream>

#include "shell/GrownUpsGate.h"
#include "shell/HoldToOpen.h"
#include "tests/shell/ShellGame.h"

namespace {

const std::string kButton = "Canvas/GrownUps";
const std::string kGate = "Canvas/GrownUpsGate";

class TitleGate : public shelltest::ShellGame {
protected:
    void SetUp() override {
        start("CarSelectionScene1");
        play("frames 2\n");
    }
    GrownUpsGate& gate() { return component<GrownUpsGate>(kGate); }
    bool gateOpen() { return object(kGate).activeSelf(); }
    void hold(double seconds) {
        play("press-object " + kButton + "\nwait " + std::to_string(seconds) + "\nrelease\nframes 1\n");
    }
    void openGate() {
        hold(2.1);
        ASSERT_TRUE(gateOpen());
    }
    // Keys by what they show: digits, "<" for delete, "=" for the tick that confirms.
    void type(const std::string& keys) {
        std::string script;
        for (char k : keys) {
            const std::string key = k == '<' ? "Delete" : k == '=' ? "OK" : std::string("Key") + k;
            script += "tap-object " + kGate + "/Card/Pad/" + key + "\n";
        }
        play(script);
    }
    std::string answer() { return std::to_string(gate().answer()); }
    // A two-digit answer other than the right one.
    std::string wrongAnswer() { return gate().answer() == 99 ? "98" : std::to_string(gate().answer() + 1); }
};

TEST_F(TitleGate, OnlyAPressHeldTwoSecondsOnTheButtonOpensTheGate) {
    hold(1.8);
    EXPECT_FALSE(gateOpen());
    EXPECT_TRUE(object("Canvas/GrownUpsHint").activeSelf()) << "a short press tells how to open it";

    // Sliding off empties the ring: 1.2 s, off, back on for 1.2 s is not a hold of two seconds.
    play("press-object " + kButton + "\nwait 1.2\nmove 960 540\nwait 0.2\nmove-object " + kButton +
         "\nwait 1.2\nrelease\nframes 1\n");
    EXPECT_FALSE(gateOpen());

    play("press-object " + kButton + "\nwait 1\n");
    EXPECT_NEAR(component<HoldToOpen>(kButton).progress(), 0.5f, 0.05f) << "the ring is half full";
    play("wait 1.1\n");
    EXPECT_TRUE(gateOpen()) << "it opens while still held";
    play("release\nframes 1\n");
    EXPECT_FLOAT_EQ(component<HoldToOpen>(kButton).progress(), 0);
    EXPECT_EQ(sceneName(), "CarSelectionScene1");
}

TEST_F(TitleGate, QuestionsAlwaysHaveATwoDigitAnswer) {
    std::set<int> answers;
    openGate();
    for (int round = 0; round < 300; ++round) {
        gate().Open("", {});
        std::istringstream q(gate().Question->text);
        int a = 0, b = 0;
        std::string times;
        q >> a >> times >> b;
        ASSERT_EQ(times, "\u00d7") << gate().Question->text;
        ASSERT_TRUE(a >= 3 && a <= 9 && b >= 4 && b <= 9) << gate().Question->text;
        ASSERT_EQ(gate().answer(), a * b);
        answers.insert(a * b);
    }
    EXPECT_GE(*answers.begin(), 12);
    EXPECT_LE(*answers.rbegin(), 81);
    EXPECT_GT(answers.size(), 20u) << "the questions vary";
}

TEST_F(TitleGate, OnlyTheRightAnswerTypedAndConfirmedOpensTheCorner) {
    struct Case {
        const char* name;
        // The keys, from the right answer and a wrong one (both two digits).
        std::function<std::string(const std::string&, const std::string&)> keys;
        bool passes;
    };
    const Case cases[] = {
        {"the answer, then the tick", [](auto& right, auto&) { return right + "="; }, true},
        {"a third digit is not taken", [](auto& right, auto&) { return right + "7="; }, true},
        {"a slip put right with delete", [](auto& right, auto& wrong) { return wrong.substr(0, 1) + "<" + right + "="; }, true},
        {"another number", [](auto&, auto& wrong) { return wrong + "="; }, false},
        {"one digit only", [](auto& right, auto&) { return right.substr(0, 1) + "="; }, false},
        {"the tick alone", [](auto&, auto&) { return std::string("="); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.scenes().loadScene("CarSelectionScene1");
        play("frames 2\n");
        openGate();
        log.clear();
        type(c.keys(answer(), wrongAnswer()));
        if (c.passes) {
            play("frames 2\n");
            EXPECT_EQ(sceneName(), "ParentsCorner");
            EXPECT_EQ(log.count("Grown-ups' gate: passed"), 1);
            continue;
        }
        EXPECT_TRUE(object(kGate + "/Card/Wrong").activeSelf());
        // One try: taps on the pad while the notice shows change nothing, and the gate closes by itself.
        type(answer() + "=");
        play("wait 1.3\n");
        EXPECT_FALSE(gateOpen());
        EXPECT_EQ(sceneName(), "CarSelectionScene1");
        EXPECT_FALSE(log.contains("Grown-ups' gate: passed"));
    }
}

TEST_F(TitleGate, TheCloseButtonLeavesWithoutAnAnswerAndTheNextOpeningStartsFresh) {
    openGate();
    type(answer().substr(0, 1));
    play("tap-object " + kGate + "/Card/Close\nframes 1\n");
    EXPECT_FALSE(gateOpen());
    openGate();
    EXPECT_EQ(gate().Typed[0]->text, "") << "nothing typed before is kept";
    type(answer() + "=");
    play("frames 2\n");
    EXPECT_EQ(sceneName(), "ParentsCorner");
}

}  // namespace
