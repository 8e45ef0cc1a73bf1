// The monkey on a small stage: it finds a button too small for chance taps, turns the game's quit into a
// fresh start of the start scene, counts only the errors that are not an ad network's answers, and plays
// the same game again from the same seed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/Monkey.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace {

using namespace engine;

// "Home" (the start scene): a 40 x 40 button in a corner that counts its clicks and one that goes to
// "Deep". "Deep": a quit button, a button whose handler throws, and a button that logs an ad answer.
class MonkeyStage : public ::testing::Test {
protected:
    MonkeyStage() {
        e.scenes().add("Home", [&](Scene& s) {
            s.createRoot("Camera").addComponent<Camera>();
            SceneObject& canvas = canvasIn(s);
            button(canvas, "Small", {40, 40}, {60, 60}).click([&] { ++smallClicks; });
            button(canvas, "Next", {1400, 500}, {200, 200}).click([&] { e.scenes().loadScene("Deep"); });
        });
        e.scenes().add("Deep", [&](Scene& s) {
            s.createRoot("Camera").addComponent<Camera>();
            SceneObject& canvas = canvasIn(s);
            button(canvas, "Quit", {300, 300}, {200, 200}).click([&] { e.quit(); });
            button(canvas, "Throw", {900, 300}, {200, 200}).click([&] {
                if (throwing) throw std::runtime_error("a handler that fails");
            });
            button(canvas, "Ad", {1500, 300}, {200, 200}).click([&] { e.log().error("Interstitial ad is not ready yet."); });
        });
    }
    static SceneObject& canvasIn(Scene& s) {
        SceneObject& canvas = s.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        return canvas;
    }
    static Button& button(SceneObject& canvas, const char* name, Vec2 at, Vec2 size) {
        SceneObject& b = canvas.createChild(name);
        b.addComponent<UiRect>().at({0, 0}, at, size);
        b.addComponent<Image>();
        return b.addComponent<Button>();
    }
    // Plays `inputs` gestures from "Home" as the run loop does; returns the summary line.
    std::string play(long inputs, uint64_t seed, int* unexpected = nullptr) {
        e.startScene("Home");
        app::Monkey monkey(e, inputs, seed, e.scenes().indexOf("Home"), nullptr);
        while (!monkey.done()) {
            monkey.feed();
            e.step(1 / 60.f);
            monkey.afterFrame();
            EXPECT_FALSE(e.quitRequested());
        }
        if (unexpected) *unexpected = monkey.unexpectedErrors();
        return monkey.summary();
    }

    Engine e;
    int smallClicks = 0;
    bool throwing = false;
};

TEST_F(MonkeyStage, AimsAtButtonsAndTurnsAQuitIntoAFreshStart) {
    int unexpected = -1;
    const std::string summary = play(600, 1, &unexpected);
    // Chance taps would hit 3600 of 2 million pixels (about one tap in 600); aimed ones find the small
    // button often (20 to 40 times for most seeds).
    EXPECT_GT(smallClicks, 10) << summary;
    EXPECT_NE(summary.find("600 inputs played, 2 scenes visited (Deep, Home)"), std::string::npos) << summary;
    EXPECT_EQ(summary.find(" 0 quits turned into restarts"), std::string::npos) << summary;
    // The ad answers are errors, but expected ones.
    EXPECT_EQ(unexpected, 0) << summary;
    EXPECT_EQ(summary.find(" 0 errors"), std::string::npos) << summary;
}

TEST_F(MonkeyStage, CountsAFailingHandlerAsAnUnexpectedError) {
    throwing = true;
    int unexpected = 0;
    const std::string summary = play(600, 7, &unexpected);
    EXPECT_GT(unexpected, 0) << summary;
}

// The parents' corner measures with these how often random taps get through a gate.
TEST_F(MonkeyStage, CountsTheParentalGatesAnswersAndTheRightOnes) {
    e.startScene("Home");
    app::Monkey monkey(e, 0, 1, e.scenes().indexOf("Home"), nullptr);
    // What a gate logs for each tap on an answer: its question, then the answer tapped.
    const char* const kTaps[][2] = {{"3 * 7", "21"}, {"3 * 7", "24"}, {"5 * 10", "50"}, {nullptr, "50"}};
    for (const auto& tap : kTaps) {
        if (tap[0]) e.log().debug(std::string("text.text : ") + tap[0]);
        e.log().debug(std::string("answer[num].text : ") + tap[1]);
    }
    EXPECT_EQ(monkey.gateAnswers(), 4);
    EXPECT_EQ(monkey.gatePasses(), 2);
    EXPECT_NE(monkey.summary().find("the parental gate passed 2 times in 4 answers"), std::string::npos) << monkey.summary();
    // The grown-ups' gate says when it opens and when it is passed.
    for (const char* line : {"Grown-ups' gate: opened", "Grown-ups' gate: wrong answer, closing", "Grown-ups' gate: opened",
                             "Grown-ups' gate: passed"})
        e.log().debug(line);
    EXPECT_NE(monkey.summary().find("the grown-ups' gate passed 1 times in 2 openings"), std::string::npos) << monkey.summary();
}

TEST_F(MonkeyStage, TheSameSeedPlaysTheSameGame) {
    const std::string first = play(300, 11);
    const int clicks = smallClicks;
    smallClicks = 0;
    EXPECT_EQ(play(300, 11), first);
    EXPECT_EQ(smallClicks, clicks);
}

}  // namespace
