// The ad manager: the alternating interstitial tiers, the 2 s loading notice, the rewarded request, the
// Back key, the game paused under a full-screen ad, and one manager for the whole run.
#include <set>
#include <vector>

#include "engine/Animator.h"
#include "engine/SoundSource.h"
#include "platform/headless/SilentAudio.h"
#include "tests/ads/AdsGame.h"

namespace adstest {
namespace {

// One fill situation: the units named in unfilled have no ad to give, and an empty set leaves
// every tier available. The names in shown are spelled as the log prints them, with a capital.
struct TierCase {
    const char* name;
    std::set<std::string> unfilled;
    std::vector<std::string> shown;   // the tier each of three requests shows, in order
};

class TierOrder : public AdsGame, public ::testing::WithParamInterface<TierCase> {};

// The turn moves on with each request shown, even when the ad was a fallback. Without high, the
// first request wants High and gets Low, the second gets Medium, and the third wants High again
// and gets Low. A missing first choice goes straight to Low, never to the other upper tier.
TEST_P(TierOrder, AlternatesTheFirstChoiceAndFallsBackToLow) {
    network.settings.unfilledUnits = GetParam().unfilled;
    start();
    for (const std::string& tier : GetParam().shown) {
        // Drops the lines of earlier passes; otherwise the third pass could find the High logged
        // by the first.
        log.clear();
        AdmobCalling::requestInterstitial(engine.log());
        EXPECT_TRUE(find("AdManager/Adloading").activeSelf());
        // The two waits add up to 2.1 s and so bracket the 2 s delay from both sides.
        wait(1.9);
        EXPECT_FALSE(adOnScreen()) << "the ad waits 2 s behind the loading notice";
        wait(0.2);
        EXPECT_FALSE(find("AdManager/Adloading").activeSelf());
        EXPECT_TRUE(log.containsExact("Tamsor : " + tier)) << GetParam().name;
        EXPECT_TRUE(adOnScreen());
        // The next pass expects an empty screen at 1.9 s, so this ad has to be gone first.
        closeAd();
    }
}

INSTANTIATE_TEST_SUITE_P(Fill, TierOrder,
                         ::testing::Values(TierCase{"all", {}, {"High", "Medium", "High"}},
                                           TierCase{"only low", {"high", "medium"}, {"Low", "Low", "Low"}},
                                           TierCase{"no high", {"high"}, {"Low", "Medium", "Low"}},
                                           TierCase{"no medium", {"medium"}, {"High", "Low", "High"}}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "only low" becomes only_low.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(AdsGame, NothingLoadedDropsTheRequestWithoutANotice) {
    network.settings.fill[size_t(engine::AdFormat::Interstitial)] = false;
    start();
    AdmobCalling::requestInterstitial(engine.log());
    EXPECT_FALSE(find("AdManager/Adloading").activeSelf());
    // Rules out a show that is merely pending; the string must match the name the manager
    // schedules it under.
    EXPECT_FALSE(manager().isInvoking("ShowInterstialAd1"));
    wait(2.5);
    EXPECT_FALSE(AdmobCalling::isAdShow);
    EXPECT_FALSE(adOnScreen());
    // _value did not move: with all tiers loaded later, High still comes first.
    network.settings.fill[size_t(engine::AdFormat::Interstitial)] = true;
    // Medium is loaded as well so that a turn that had moved would show up as Medium instead of
    // High.
    interstitials().LoadAdHigh();
    interstitials().LoadAdMedium();
    frames(1);
    log.clear();
    AdmobCalling::requestInterstitial(engine.log());
    wait(2.1);
    EXPECT_TRUE(log.containsExact("Tamsor : High"));
}

// The tier is settled when the wait ends, not at the request: High is there when asked for but
// gone 2 s later, so Low is shown.
TEST_F(AdsGame, ATierLostDuringTheWaitFallsThroughAndStillMarksTheAdShown) {
    start();
    AdmobCalling::requestInterstitial(engine.log());
    interstitials().DestroyAdHigh();
    wait(2.1);
    EXPECT_TRUE(log.containsExact("Tamsor : Low"));
    closeAd();

    log.clear();
    // Cleared by hand so that the true expected at the end can only come from this second request.
    AdmobCalling::isAdShow = false;
    AdmobCalling::requestInterstitial(engine.log());
    // It is Medium's turn now, so both the first choice and the Low fallback have to go for
    // nothing to be shown.
    interstitials().DestroyAdHigh();
    interstitials().DestroyAdMedium();
    interstitials().DestroyAdLow();
    wait(2.1);
    EXPECT_FALSE(adOnScreen());
    EXPECT_FALSE(log.contains("Tamsor"));
    EXPECT_TRUE(AdmobCalling::isAdShow);
}

// start() is left out on purpose, so no manager exists and the request has to end in a log line.
TEST_F(AdsGame, MissingManagerIsOneDebugLine) {
    AdmobCalling::requestInterstitial(engine.log());
    EXPECT_TRUE(log.contains("there is no ad manager"));
}

// The first two flags say which ad formats fill, the last two what must follow. expectShown is
// compared with both the ad on screen and isAdShow.
struct RewardCase {
    const char* name;
    bool rewarded, rewardedInterstitial;
    bool expectShown, expectNovideo;
};

class RewardRequest : public AdsGame, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardRequest, PrefersTheRewardedAdThenTheRewardedInterstitialThenTheNotice) {
    const RewardCase& c = GetParam();
    network.settings.fill[size_t(engine::AdFormat::Rewarded)] = c.rewarded;
    network.settings.fill[size_t(engine::AdFormat::RewardedInterstitial)] = c.rewardedInterstitial;
    start();
    // Opened first, so that finding it closed afterwards proves ShowReward closed it.
    manager().sureVideo->setActive(true);
    manager().ShowReward();
    frames(1);
    EXPECT_FALSE(manager().sureVideo->activeSelf());
    EXPECT_EQ(adOnScreen(), c.expectShown);
    EXPECT_EQ(manager().Novideo->activeSelf(), c.expectNovideo);
    EXPECT_EQ(AdmobCalling::isAdShow, c.expectShown);
    // With the rewarded ad ready the rewarded interstitial is never touched.
    if (c.rewarded && c.rewardedInterstitial) {
        // An ad that is still ready was not used up by the request.
        EXPECT_TRUE(RewardedInterstitialAdController::_instence->IsRewardInterstitialAd());
    }
}

INSTANTIATE_TEST_SUITE_P(Ready, RewardRequest,
                         ::testing::Values(RewardCase{"both", true, true, true, false},
                                           RewardCase{"rewarded_interstitial_only", false, true, true, false},
                                           RewardCase{"neither", false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only one frame passes after the key, far less than the 2 s wait, so the notice is still up and
// both panels are active together.
TEST_F(AdsGame, BackKeyOpensTheExitPanelAlsoDuringTheLoadingNotice) {
    start();
    AdmobCalling::requestInterstitial(engine.log());
    engine.input().feedBack();
    frames(1);
    EXPECT_TRUE(manager().exit->activeSelf());
    EXPECT_TRUE(manager().Adloading->activeSelf());
}

// A behaviour of the game under the ad: counts its frames and rings once, 3 s after its first frame.
class Ticker : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Ticker, Ring)
public:
    int updates = 0, rings = 0;
    void start() override { invoke("Ring", 3.0f); }
    void update() override { ++updates; }
    void Ring() { ++rings; }
};

// While a full-screen ad is on screen the game stands still under it, as a phone pauses a game under an
// ad: its clock, its per-frame steps, its scheduled calls, its animations and its sounds. Closing the ad
// lets it go on from where it stood.
TEST_F(AdsGame, AFullScreenAdPausesTheGameUntilItCloses) {
    struct Speaker {
        engine::Engine& e;
        headless::SilentAudio audio;
        explicit Speaker(engine::Engine& e) : e(e) { e.setAudio(&audio); }
        ~Speaker() { e.setAudio(nullptr); }
    } speaker(engine);
    speaker.audio.unknownClipLength = 10;
    start();
    engine::SceneObject& game = engine.scenes().active()->createRoot("Game");
    auto& ticker = game.addComponent<Ticker>();
    engine::AnimClip sway;
    sway.name = "sway";
    sway.length = 20;
    sway.key(engine::AnimProperty::Scale, 0, {1, 1, 1}).key(engine::AnimProperty::Scale, 20, {2, 2, 1});
    auto& anim = game.addComponent<engine::Animator>();
    anim.addClip(sway).on("go", "sway").setTrigger("go");
    auto& hum = game.addComponent<engine::SoundSource>();
    hum.clip = "hum";
    hum.play();
    frames(1);

    AdmobCalling::requestInterstitial(engine.log());
    wait(2.1);
    ASSERT_TRUE(adOnScreen());
    const double time = engine.time().time;
    const int updates = ticker.updates;
    const float clipTime = anim.clipTime();
    wait(6);
    EXPECT_EQ(engine.time().time, time);
    EXPECT_EQ(ticker.updates, updates);
    EXPECT_EQ(ticker.rings, 0) << "due 3 s after its start, 0.9 s of which were left when the ad came";
    EXPECT_EQ(anim.clipTime(), clipTime);
    EXPECT_TRUE(hum.isPlaying()) << "a 10 s sound holds where it was";

    closeAd();
    EXPECT_GT(ticker.updates, updates);
    wait(1.5);
    EXPECT_EQ(ticker.rings, 1);
    EXPECT_GT(anim.clipTime(), clipTime);
    wait(7);
    EXPECT_FALSE(hum.isPlaying());
}

// The home button loads the start-up scene again: the manager of the first start stays the only one (one
// Back opens one exit panel, the tier order goes on), and it asks again for the formats it lacks.
TEST_F(AdsGame, AReturnHomeKeepsTheOneManagerWhichAsksAgainForWhatItLacks) {
    network.settings.unfilledUnits = {"low"};
    start();
    AdmobCalling& first = manager();
    EXPECT_FALSE(interstitials().IsLoadedLow());
    AdmobCalling::requestInterstitial(engine.log());
    wait(2.1);
    EXPECT_TRUE(log.containsExact("Tamsor : High"));
    closeAd();
    network.settings.unfilledUnits.clear();
    for (int home = 0; home < 2; ++home) {
        engine.scenes().loadScene(0);
        frames(3);
    }
    int managers = 0;
    for (auto& root : engine.scenes().persistent().roots()) managers += root->name() == "AdManager";
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(&manager(), &first);
    EXPECT_TRUE(interstitials().IsLoadedLow()) << "the tier that failed at the first start is asked for again";

    engine.input().feedBack();
    frames(1);
    EXPECT_TRUE(first.exit->activeSelf());
    log.clear();
    AdmobCalling::requestInterstitial(engine.log());
    wait(2.1);
    EXPECT_TRUE(log.containsExact("Tamsor : Medium"));
}

}  // namespace
}  // namespace adstest
