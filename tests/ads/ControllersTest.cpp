// The ad-format controllers: their slots through load, show, close and failure, and the app-open ad on
// the return to the foreground.
#include <chrono>

#include "tests/ads/AdsGame.h"

namespace adstest {
namespace {

TEST_F(AdsGame, AFailedTierStaysNotReadyAndTheOthersAreUnaffected) {
    network.settings.unfilledUnits = {"medium"};
    start();
    EXPECT_TRUE(errorLogged("Interstitial ad failed to load an ad with error : no fill"));
    EXPECT_FALSE(interstitials().IsLoadedMedium());
    EXPECT_TRUE(interstitials().IsLoadedHigh());
    EXPECT_TRUE(interstitials().IsLoadedLow());
    interstitials().ShowAdHigh();
    frames(1);
    closeAd();
    EXPECT_FALSE(interstitials().IsLoadedMedium()) << "no retry";
}

TEST_F(AdsGame, OnlyTheClosedTierIsReloaded) {
    start();
    const int high = unitRequests("high"), medium = unitRequests("medium"), low = unitRequests("low");
    interstitials().ShowAdMedium();
    frames(1);
    closeAd();
    EXPECT_EQ(unitRequests("medium"), medium + 1);
    EXPECT_EQ(unitRequests("high"), high);
    EXPECT_EQ(unitRequests("low"), low);
    EXPECT_TRUE(interstitials().IsLoadedMedium());
    EXPECT_TRUE(log.containsExact("Interstitial ad full screen content closed."));
}

TEST_F(AdsGame, TheRewardedInterstitialIsSpentAfterOneShow) {
    start();
    auto& ri = *RewardedInterstitialAdController::_instence;
    ASSERT_TRUE(ri.IsRewardInterstitialAd());
    ri.ShowAd();
    frames(1);
    closeAd();
    wait(1);
    EXPECT_FALSE(ri.IsRewardInterstitialAd());
    ri.ShowAd();
    EXPECT_TRUE(errorLogged("Rewarded interstitial ad is not ready yet."));
}

TEST_F(AdsGame, AFailureToOpenReloadsTheRewardedSlot) {
    network.settings.showError = "the card could not be drawn";
    start();
    auto& rewarded = *RewardedAdController::_instence;
    const int before = unitRequests(rewarded._adUnitId);
    rewarded.ShowAd();
    frames(1);
    EXPECT_TRUE(errorLogged("Rewarded ad failed to open full screen content with error : the card could not be drawn"));
    EXPECT_EQ(unitRequests(rewarded._adUnitId), before + 1);
    EXPECT_FALSE(adOnScreen());
}

TEST_F(AdsGame, IsRewardAdIsFalseUntilTheFirstLoadAnswers) {
    network.settings.latency = 1.0;   // initialisation answers at 1 s, the loads it starts at 2 s
    start();
    wait(1.5);
    EXPECT_FALSE(RewardedAdController::_instence->IsRewardAd());
    wait(0.7);
    EXPECT_TRUE(RewardedAdController::_instence->IsRewardAd());
}

TEST_F(AdsGame, LoadErrorsAreLoggedPerFormat) {
    network.settings.loadError = "offline";
    start();
    for (const char* line : {"App open ad failed to load an ad with error : offline",
                             "Interstitial ad failed to load an ad with error : offline",
                             "Rewarded ad failed to load an ad with error : offline",
                             "Rewarded interstitial ad failed to load an ad with error : offline",
                             "Banner view failed to load an ad with error : offline"})
        EXPECT_TRUE(errorLogged(line)) << line;
}

TEST_F(AdsGame, RequestsCarryTheConsentAnswerAndAreDirectedAtChildren) {
    engine.prefs().setInt("AppConstant.npa", 1);
    start();
    ASSERT_FALSE(network.requests.empty());
    for (auto& r : network.requests) {
        EXPECT_TRUE(r.request.nonPersonalised) << r.unitId;
        EXPECT_TRUE(r.request.childDirected) << r.unitId;
    }
}

class AppOpen : public AdsGame {
protected:
    void foreground() {
        engine.reportAppState(engine::AppState::Background);
        engine.reportAppState(engine::AppState::Foreground);
        frames(1);
    }
};

TEST_F(AppOpen, ShownOnReturnUnlessTheGameJustShowedAnAd) {
    start();
    RewardedAdController::_instence->ShowAd();
    AdmobCalling::isAdShow = true;   // as ShowReward sets it
    frames(1);
    closeAd();
    foreground();
    EXPECT_TRUE(log.containsExact("App State changed to : Foreground"));
    EXPECT_FALSE(AdmobCalling::isAdShow);
    EXPECT_FALSE(log.contains("Showing app open ad."));
    foreground();
    EXPECT_TRUE(log.containsExact("Showing app open ad."));
    EXPECT_TRUE(adOnScreen());
}

TEST_F(AppOpen, AnAdOlderThanFourHoursIsNotShown) {
    auto now = std::chrono::system_clock::now();
    AppOpenAdController::LocalClock::time_point fake = now;
    start();
    AppOpenAdController::_instence->now = [&fake] { return fake; };
    AppOpenAdController::_instence->LoadAd();
    frames(1);
    fake = now + std::chrono::hours(5);
    foreground();
    EXPECT_TRUE(errorLogged("App open ad is not ready yet."));
    EXPECT_FALSE(adOnScreen());
}

TEST_F(AppOpen, WithTwoManagersTheSecondMayShowOnceTheFirstClearedTheFlag) {
    start();
    engine.scenes().loadScene(0);
    frames(3);
    AdmobCalling::isAdShow = true;
    log.clear();
    foreground();
    EXPECT_FALSE(AdmobCalling::isAdShow);
    EXPECT_EQ(log.count("Showing app open ad."), 1);
}

}  // namespace
}  // namespace adstest
