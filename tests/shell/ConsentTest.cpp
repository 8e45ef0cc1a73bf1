// Start-up, consent and splash: from the first start through either answer, and the later starts.
#include "settings/Keys.h"
#include "shell/CheckInternet.h"
#include "shell/EulaScript.h"
#include "tests/shell/ShellGame.h"

namespace {

using shelltest::ShellGame;

// Adds nothing to ShellGame but a suite name. Each case gets a new engine with in-memory
// preferences, so start() is a first start unless the case stores an answer beforehand.
class Consent : public ShellGame {};

TEST_F(Consent, FirstStartWaitsForAnAnswerWhileTheAdManagerStaysAlive) {
    start();
    play("frames 2\n"
         "expect-scene ConsentScene\n"
         "expect-active Canvas/Eula true\n"
         "wait 20\n"
         "expect-scene ConsentScene\n");
    // The start-up object moved to the scenes kept across loads.
    EXPECT_NE(engine.scenes().persistent().find("AdManager"), nullptr);
    // Unanswered means the key is missing, so a stored 0 would fail here too.
    EXPECT_FALSE(engine.prefs().hasKey(keys::kConsentAnswered));
}

struct Answer {
    // Serves both as the object name under Canvas/Eula/Card and as the test name suffix, so it
    // must hold only letters and digits.
    const char* button;
    int npa;
};

class ConsentAnswer : public ShellGame, public ::testing::WithParamInterface<Answer> {};

TEST_P(ConsentAnswer, IsStoredAndTheSplashMovesOnAfterItsDisplayTime) {
    start();
    play("frames 2\n"
         "tap-object Canvas/Eula/Card/" + std::string(GetParam().button) + "\n"
         "expect-active Canvas/Eula false\n"
         "expect-pref AppConstant 1\n"
         "expect-pref AppConstant.npa " + std::to_string(GetParam().npa) + "\n");
    const double answeredAt = engine.time().time;
    // Copied by value before the loop, because the Splash object belongs to the scene that is
    // about to be replaced.
    const float display = component<EulaScript>("Splash").splashDisplayTime;
    while (sceneName() == "ConsentScene" && engine.time().time < answeredAt + 10) engine.step(1.0f / 60);
    // The loop gives up after ten seconds, so a splash that never ends fails here instead of
    // hanging. Steps of 1/60 s make the 0.05 s tolerance below three frames.
    EXPECT_EQ(sceneName(), "CarSelectionScene1");
    // The background load lands a frame or two after the scheduled call.
    EXPECT_NEAR(engine.time().time - answeredAt, display, 0.05);
}

INSTANTIATE_TEST_SUITE_P(AcceptOrDecline, ConsentAnswer,
                         ::testing::Values(Answer{"Accept", 0}, Answer{"Decline", 1}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(Consent, LaterStartsShowOnlyTheSplash) {
    // Must be stored before start(), as the start-up scene decides from it whether to ask. The
    // waits then place the scene change between 2.5 and 3.5 s after the first two frames.
    engine.prefs().setInt(keys::kConsentAnswered, 1);
    start();
    play("frames 2\n"
         "expect-active Canvas/Eula false\n"
         "wait 2.5\n"
         "expect-scene ConsentScene\n"
         "wait 1\n"
         "expect-scene CarSelectionScene1\n");
}

TEST_F(Consent, ThePrivacyButtonOpensTheGateNotTheBrowser) {
    start();
    play("frames 2\n"
         "tap-object Canvas/Eula/Card/Privacy\n"
         "expect-active Canvas/ParentalGate true\n"
         "expect-active Canvas/Eula true\n");
    EXPECT_TRUE(device.openedLinks.empty());
}

TEST_F(Consent, TheDirectPrivacyLinkAndQuit) {
    start();
    play("frames 2");
    auto& eula = component<EulaScript>("Splash");
    // Called directly, without the button and its gate, so the link reaches the device at once.
    eula.OpenPrivacyPolicy();
    // An ASSERT, because indexing an empty vector on the next line would be undefined.
    ASSERT_EQ(device.openedLinks.size(), 1u);
    EXPECT_EQ(device.openedLinks[0], eula.privacyLink);
    play("tap-object Canvas/Eula/Card/Quit");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(Consent, TheNoInternetNoticeFollowsTheNetworkWithinAFrame) {
    start();
    play("frames 2\n"
         "expect-active Canvas/NoInternet false\n"
         "network off\n"
         "frames 1\n"
         "expect-active Canvas/NoInternet true\n"
         "network on\n"
         "frames 1\n"
         "expect-active Canvas/NoInternet false\n");
}

}  // namespace
