// The stage buttons of the wash bay, the rinse finale and the decoration panels.
#include <gtest/gtest.h>

#include <string>

#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "painting/newColoring1.h"
#include "tests/washing/WashBay.h"
#include "washing/NextBtnScript.h"

namespace {

// Drives the wash bay through its buttons and simulated time, and checks which tools, layers,
// panels and buttons are on at each point. The order under test is soap, shower and tyres, then
// the rinse finale, then paint, style and rims, with each stage unlocking the next. Tests of later
// stages skip the washing: rinseReady() enters the bay, waits and switches the rinse button on
// directly, and the caller then starts the finale. Since the stages run on timers, most checks sit
// just before or just after a moment when something changes.
class Stages : public washtest::WashBay {
protected:
    engine::SceneObject& canvasObject(const std::string& name) { return object("Canvas/" + name); }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
    // The rinse button is out, as a cleaned tyre leaves it.
    NextBtnScript& rinseReady(bool showAd) {
        enter();
        // Six seconds put the car's arrival, which ends about five seconds after entering, behind
        // the test.
        seconds(6);
        auto& rinse = canvasObject("Nxtbtn1");
        rinse.setActive(true);
        auto& finale = rinse.require<NextBtnScript>();
        finale.ShowAdOnSceneChange = showAd;
        return finale;
    }
};

TEST_F(Stages, TheShowerAndTyreButtonsStartLockedAndTheSoapButtonFree) {
    enter();
    // The relays are checked before any time passes, and the soap button is not yet shown. By 2.1
    // s it is out, alone in being unlocked.
    EXPECT_FALSE(button("Showerbtn").require<engine::EventRelay>().enabled);
    EXPECT_FALSE(button("Tyrebtn").require<engine::EventRelay>().enabled);
    EXPECT_FALSE(button("Soapbtn").activeSelf());
    seconds(2.1f);
    EXPECT_TRUE(button("Soapbtn").activeSelf());
    EXPECT_TRUE(locked(button("Showerbtn")));
    EXPECT_TRUE(locked(button("Tyrebtn")));
    EXPECT_TRUE(unlocked(button("Soapbtn")));
    // A press on a locked button must do nothing, so the shower stays away.
    press(button("Showerbtn"));
    EXPECT_FALSE(tool("Shower").activeSelf());
}

// Each wash button brings out its tool, hides the others and shows a hint hand a second later.
struct WashStage {
    const char* button;
    const char* tool;
    // A full object path, unlike the button and tool, which are short names looked up through
    // button() and tool().
    const char* hand;
};

class WashStageButton : public Stages, public ::testing::WithParamInterface<WashStage> {};

TEST_P(WashStageButton, BringsOutItsToolAndPressedAgainOnlyHidesTheHint) {
    const WashStage& s = GetParam();
    enter();
    seconds(2.1f);
    // The shower and tyre buttons start locked. Unlocking takes both switches, the relay that
    // receives the pointer and the button's own interactable flag.
    for (const char* b : {"Showerbtn", "Tyrebtn"}) {
        button(b).require<engine::EventRelay>().enabled = true;
        button(b).require<engine::Button>().interactable = true;
    }
    // Every tool is on except the one under test, so the press has to do both jobs: switch its own
    // tool on and the others off.
    for (const char* other : {"Soap", "Shower", "Brush"}) tool(other).setActive(true);
    tool(s.tool).setActive(false);
    press(button(s.button));
    EXPECT_TRUE(tool(s.tool).activeSelf());
    for (const char* other : {"Soap", "Shower", "Brush"}) {
        if (std::string(other) != s.tool) {
            EXPECT_FALSE(tool(other).activeSelf()) << other;
        }
    }
    seconds(1.1f);
    EXPECT_TRUE(shown(s.hand));

    // The first hint is cleared and Effects/Hand2 shown, so the second press has a hand to hide.
    // For the tyre button that is not its own hint, Effects/Hand, so both paths are checked.
    object(s.hand).setActive(false);
    object("Effects/Hand2").setActive(true);
    press(button(s.button));
    EXPECT_FALSE(shown("Effects/Hand2"));
    seconds(1.1f);
    EXPECT_FALSE(shown(s.hand)) << "no hint hand is rescheduled";
}

INSTANTIATE_TEST_SUITE_P(Wash, WashStageButton,
                         ::testing::Values(WashStage{"Soapbtn", "Soap", "Effects/Hand2"},
                                           WashStage{"Showerbtn", "Shower", "Effects/Hand2"},
                                           WashStage{"Tyrebtn", "Brush", "Effects/Hand"}),
                         [](const auto& info) { return std::string(info.param.tool); });

TEST_F(Stages, TheRinseFinaleFollowsItsTimeline) {
    rinseReady(true);
    tool("Soap").setActive(true);
    auto& rinse = canvasObject("Nxtbtn1");
    auto& finale = rinse.require<NextBtnScript>();
    // The handlers are called directly and no time passes, so the checks down to the locked
    // buttons see the immediate effect of the press.
    for (auto& h : rinse.require<engine::EventRelay>().onPointerDown) h({});
    EXPECT_TRUE(log.contains("there is no ad manager")) << "the failed ad request is logged";
    EXPECT_EQ(audio.playCount("click"), 1);
    EXPECT_FALSE(tool("Soap").activeSelf());
    EXPECT_FALSE(button("Soapbtn").activeSelf());
    EXPECT_TRUE(shown("Effects/Endshower"));
    // Only the picture disappears here. The object itself is still active at 7.05 s and is gone by
    // 8.05 s.
    EXPECT_FALSE(rinse.require<engine::Image>().visible);
    EXPECT_TRUE(locked(canvasObject("Stylebtn")));
    EXPECT_TRUE(locked(canvasObject("Rimsbtn")));

    // The waits add up from the press: 3.05 s, 6.05 s, 7.05 s and 8.05 s. A changed wait shifts
    // every later check.
    seconds(3.05f);
    EXPECT_TRUE(shown("Effects/Endshower/NozzleA/Jet"));
    EXPECT_TRUE(car().child(6).activeSelf()) << "the shine";
    EXPECT_TRUE(layer(0).activeSelf());
    seconds(3.0f);
    EXPECT_TRUE(car().child(11).activeSelf()) << "the happy face at 6 s";
    EXPECT_FALSE(car().child(8).activeSelf());
    EXPECT_FALSE(canvasObject("Paintbtn").activeSelf());
    seconds(1.0f);
    EXPECT_FALSE(shown("Effects/Endshower/NozzleB/Jet"));
    EXPECT_TRUE(canvasObject("Paintbtn").activeSelf());
    EXPECT_TRUE(canvasObject("Rimsbtn").activeSelf());
    EXPECT_TRUE(rinse.activeSelf());
    EXPECT_FALSE(layer(0).activeSelf()) << "the foam has faded by 6.4 s";
    EXPECT_LT(double(finale.opacity), 0.3);
    seconds(1.0f);
    EXPECT_FALSE(rinse.activeSelf());
}

TEST_F(Stages, WithoutTheAdFlagTheFinalePlaysNoAdAndNoSound) {
    // Starts the finale by calling its method, without going through the button's pointer
    // handlers.
    rinseReady(false).PaintbtnActive();
    EXPECT_FALSE(log.contains("there is no ad manager"));
    EXPECT_EQ(audio.playCount("click"), 0);
    seconds(7.1f);
    EXPECT_TRUE(canvasObject("Paintbtn").activeSelf());
}

TEST_F(Stages, TheSoapLayerFadesOverAboutThreeAndAHalfSeconds) {
    rinseReady(false).PaintbtnActive();
    auto& finale = canvasObject("Nxtbtn1").require<NextBtnScript>();
    seconds(2.9f);
    EXPECT_FALSE(finale.key2);
    while (!finale.key2) steps(1);   // the fade starts with the next fixed step
    // Counted from the step where key2 turns true: the layer is still at full alpha after 50
    // steps, still active after 50 + 118 = 168, and switched off by step 169. Stepping one at a
    // time up to key2 keeps this count exact.
    steps(50);
    EXPECT_NEAR(finale.opacity, 1, 1e-3f);
    EXPECT_NEAR(layer(0).require<engine::SpriteRenderer>().color.a, 1, 1e-3f);
    steps(118);
    EXPECT_TRUE(layer(0).activeSelf());
    steps(1);
    EXPECT_FALSE(layer(0).activeSelf());
}

TEST_F(Stages, ClosingAPanelWithoutAChoiceHidesItsLayerAndUnlocksTheNextButton) {
    rinseReady(false).PaintbtnActive();
    // The finale brings out the decoration buttons at about 7 s, so they cannot be pressed
    // earlier.
    seconds(7.1f);
    press(canvasObject("Paintbtn"));
    EXPECT_TRUE(tool("Paint").activeSelf());
    EXPECT_TRUE(shown("Canvas/PaintPanel"));
    EXPECT_FALSE(canvasObject("Stylebtn").activeSelf()) << "the open panel hides the decoration buttons";
    // Switched on by hand, so that closing the panel has a layer to hide.
    layer(2).setActive(true);
    // Runs the first click handler directly; front() needs the list to hold at least one.
    object("Canvas/PaintPanel/Close").require<engine::Button>().onClick.front()();
    EXPECT_FALSE(shown("Canvas/PaintPanel"));
    EXPECT_FALSE(layer(2).activeSelf());
    EXPECT_FALSE(tool("Paint").activeSelf());
    EXPECT_TRUE(unlocked(canvasObject("Stylebtn")));
    // Closing a panel unlocks one button only: paint frees style, and rims waits until the style
    // panel has been closed.
    EXPECT_TRUE(locked(canvasObject("Rimsbtn")));

    press(canvasObject("Stylebtn"));
    EXPECT_TRUE(tool("Style").activeSelf());
    EXPECT_TRUE(layer(1).require<newColoring1>().enabled());
    EXPECT_TRUE(layer(2).activeSelf()) << "the style button shows the paint layer again";
    layer(1).setActive(true);
    object("Canvas/StylePanel/Close").require<engine::Button>().onClick.front()();
    EXPECT_FALSE(layer(1).activeSelf());
    EXPECT_TRUE(unlocked(canvasObject("Rimsbtn")));

    EXPECT_FALSE(canvasObject("Next").activeSelf()) << "no skipping the wash";
    press(canvasObject("Rimsbtn"));
    EXPECT_TRUE(shown("Canvas/RimsPanel"));
    object("Canvas/RimsPanel/Close").require<engine::Button>().onClick.front()();
    EXPECT_FALSE(shown("Canvas/RimsPanel"));
    EXPECT_EQ(audio.playCount("tyre"), 1);
    EXPECT_TRUE(canvasObject("Next").activeSelf());
    // The sound must still be playing a frame after the panel closed, which the play count alone
    // would not show.
    steps(1);
    EXPECT_TRUE(object("Effects/TyreSound").require<engine::SoundSource>().isPlaying()) << "heard, not cut off";
}

}  // namespace
