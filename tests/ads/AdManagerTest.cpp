// The ad manager: the alternating interstitial tiers, the 2 s loading notice, the rewarded request and
// the Back key.
#include <set>
#include <vector>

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

// The first manager has already shown High and would offer Medium next, so a second High shows
// that the request reached the new manager with its own turn count.
TEST_F(AdsGame, ANewManagerTakesOverAndStartsWithHighAgain) {
    start();
    AdmobCalling::requestInterstitial(engine.log());
    wait(2.1);
    closeAd();
    engine.scenes().loadScene(0);   // the home button: one more manager
    frames(3);
    int managers = 0;
    // The comparison adds 1 for a matching root and 0 for others.
    for (auto& root : engine.scenes().persistent().roots()) managers += root->name() == "AdManager";
    ASSERT_EQ(managers, 2) << "the first manager stays alive beside the new one";
    log.clear();
    AdmobCalling::requestInterstitial(engine.log());
    wait(2.1);
    EXPECT_TRUE(log.containsExact("Tamsor : High"));
}

}  // namespace
}  // namespace adstest
