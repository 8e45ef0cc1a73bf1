// The parental gate in the consent scene: questions, the right answer, wrong answers and the closing
// third tap.
#include <set>
#include <sstream>

#include "shell/Parental.h"
#include "tests/shell/ShellGame.h"

namespace {

const char* const kGate = "Canvas/ParentalGate";

class Gate : public shelltest::ShellGame {
protected:
    // Each case begins with the gate already open on its first question. With no consent stored,
    // the card holding the Privacy button is on screen.
    void SetUp() override {
        start();
        play("frames 2");
        open();
    }
    // Needs the consent card to be showing. A failed ASSERT ends only this helper, not the test
    // that called it.
    void open() {
        play("tap-object Canvas/Eula/Card/Privacy");
        ASSERT_TRUE(object(kGate).activeSelf());
    }
    Parental& gate() { return component<Parental>(kGate); }
    std::string labelText(int k) { return gate().answer.at(size_t(k))->text; }
    // The first button whose label shows (or does not show) the product.
    int buttonShowingAnswer(bool right) {
        // Comparing the match with `right` lets one loop serve both searches. With ans 20 and
        // labels 35, 20, ..., true gives button 1 and false gives button 0.
        for (int k = 0; k < 6; ++k)
            if ((labelText(k) == std::to_string(gate().ans)) == right) return k;
        // Records the failure but still returns a valid index, so the caller can go on.
        ADD_FAILURE() << "no button " << (right ? "shows" : "misses") << " the answer";
        return 0;
    }
    void tapAnswer(int k) { play("tap-object " + std::string(kGate) + "/Card/Answer" + std::to_string(k)); }
};

TEST_F(Gate, QuestionsUseSmallFactorsAndButtonZeroGetsNoDecoy) {
    // Equal products collapse in the set, such as 2 * 10 and 4 * 5, which both give 20.
    std::set<int> products;
    for (int a = 2; a <= 5; ++a)
        for (int b = 5; b <= 10; ++b) products.insert(a * b);
    for (int round = 0; round < 200; ++round) {
        // Read before reopening, to tell afterwards whether the new question touched button zero.
        const std::string zeroBefore = labelText(0);
        play("tap-object " + std::string(kGate) + "/Card/Close");
        open();
        // Extraction splits at spaces, so "3 * 7" yields 3, "*" and 7. Written as "3*7", it would
        // fail the check on `times`.
        std::istringstream q(gate().text->text);
        int a = 0, b = 0;
        std::string times;
        q >> a >> times >> b;
        ASSERT_EQ(times, "*") << gate().text->text;
        ASSERT_TRUE(a >= 2 && a <= 5 && b >= 5 && b <= 10) << gate().text->text;
        ASSERT_EQ(gate().ans, a * b);
        // Called only for the failure it records when no button shows the product.
        buttonShowingAnswer(true);
        // Button zero may keep its old label or take the answer. If it showed 35 and the product
        // is now 18, then 35 and 18 pass but a fresh 20 fails.
        if (labelText(0) != zeroBefore) {
            EXPECT_EQ(labelText(0), std::to_string(gate().ans));
        }
        for (int k = 1; k < 6; ++k) EXPECT_TRUE(products.count(std::stoi(labelText(k)))) << labelText(k);
    }
}

TEST_F(Gate, TheRightAnswerOpensTheLinkAndClosesTheGate) {
    // Saved before the tap, so the log line is compared with the question that was answered.
    const std::string question = gate().text->text;
    const int k = buttonShowingAnswer(true);
    tapAnswer(k);
    // Comparing whole lists also proves that the link was opened just once.
    EXPECT_EQ(device.openedLinks, std::vector<std::string>{gate().privacyLink});
    EXPECT_FALSE(object(kGate).activeSelf());
    EXPECT_EQ(gate().count, 0);
    EXPECT_TRUE(log.containsExact("text.text : " + question));
    EXPECT_TRUE(log.containsExact("answer[num].text : " + std::to_string(gate().ans)));
}

TEST_F(Gate, AWrongAnswerShowsTheNoticeForASecondAndAsksAgain) {
    tapAnswer(buttonShowingAnswer(false));
    EXPECT_TRUE(object(kGate + std::string("/Card/Wrong")).activeSelf());
    EXPECT_EQ(gate().count, 1);
    // The waits add up to 0.9 and then 1.1 seconds, one on each side of the notice's single
    // second.
    play("wait 0.9");
    EXPECT_TRUE(object(kGate + std::string("/Card/Wrong")).activeSelf());
    play("wait 0.2");
    EXPECT_FALSE(object(kGate + std::string("/Card/Wrong")).activeSelf());
    EXPECT_FALSE(gate().click);
    EXPECT_TRUE(object(kGate).activeSelf());
    EXPECT_TRUE(device.openedLinks.empty());
}

TEST_F(Gate, TheThirdTapInARowClosesTheGateEvenOnTheRightAnswer) {
    tapAnswer(buttonShowingAnswer(false));
    // Outlasts the one-second notice, so the next tap meets a fresh question.
    play("wait 1.1");
    tapAnswer(buttonShowingAnswer(false));
    EXPECT_EQ(gate().count, 2);
    play("wait 1.1");
    // With count already at 2, this tap reaches the limit, which wins over the right answer: no
    // link opens and the count starts again from 0.
    tapAnswer(buttonShowingAnswer(true));
    EXPECT_FALSE(object(kGate).activeSelf());
    EXPECT_EQ(gate().count, 0);
    EXPECT_TRUE(device.openedLinks.empty());
}

TEST_F(Gate, TapsCountAcrossClosingAndReopening) {
    tapAnswer(buttonShowingAnswer(false));
    play("tap-object " + std::string(kGate) + "/Card/Close");
    open();
    tapAnswer(buttonShowingAnswer(false));
    EXPECT_EQ(gate().count, 2);
    // Any button will do, because the third tap closes the gate whatever its label shows.
    tapAnswer(0);
    EXPECT_FALSE(object(kGate).activeSelf());
    EXPECT_TRUE(device.openedLinks.empty());
}

TEST_F(Gate, AnyLabelShowingTheProductIsAccepted) {
    const int k = buttonShowingAnswer(false);
    // Only the label changes, while ans stays the same, so acceptance must depend on the text
    // shown and not on which button was given the answer.
    gate().answer[size_t(k)]->text = std::to_string(gate().ans);   // a decoy that happens to match
    tapAnswer(k);
    EXPECT_EQ(device.openedLinks.size(), 1u);
}

}  // namespace
