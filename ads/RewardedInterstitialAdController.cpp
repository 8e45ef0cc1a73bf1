/*
 * Holds one rewarded interstitial, shows it, logs the amount earned and grants the reward through
 * RewardedAdController's shared handler. Loading follows the usual steps: clear the slot, request,
 * check the result, keep the ad and attach handlers. Closing or failing to open does not start
 * another load, so a new ad comes only when LoadAd is called from outside.
 */
#include "ads/RewardedInterstitialAdController.h"

#include <sstream>

#include "ads/FullScreenAdSteps.h"
#include "ads/RewardedAdController.h"
#include "engine/Engine.h"

engine::Ref<RewardedInterstitialAdController> RewardedInterstitialAdController::_instence;

namespace {
// It shows without a line of its own first.
const ads::FormatTexts kTexts{"Rewarded interstitial ad",
                              "Unexpected error: Rewarded interstitial load event fired with null ad and null error.",
                              false};
}

void RewardedInterstitialAdController::awake() { _instence = engine::refOf(*this); }

void RewardedInterstitialAdController::LoadAd() {
    // This also clears an ad that was shown earlier, as nothing else in this controller does so
    // after a close.
    if (_rewardedInterstitialAd) DestroyAd();
    log().debug("Loading rewarded interstitial ad.");
    ads::requestAd<RewardedInterstitialAdController>(
        *this, engine::AdFormat::RewardedInterstitial, _adUnitId,
        [](auto& c, const auto& ad, const auto* error) { c.onLoaded(ad, error); });
}

void RewardedInterstitialAdController::onLoaded(const engine::FullScreenAdPtr& ad, const engine::AdError* error) {
    if (!ads::loadSucceeded(log(), kTexts, ad, error)) return;
    // Reached only with a non-null ad, which the dereference on the next line needs.
    _rewardedInterstitialAd = ad;
    RegisterEventHandlers(*ad);
    log().debug("AdLoadedStatus true");
}

bool RewardedInterstitialAdController::IsRewardInterstitialAd() const {
    // A shown ad remains in the slot, so the pointer alone is not enough and canShow is asked as
    // well.
    return _rewardedInterstitialAd && _rewardedInterstitialAd->canShow();
}

void RewardedInterstitialAdController::ShowAd() {
    engine::Log* logTo = &log();
    // With announcesShow false, showAd skips its "Showing" line but still logs the status line, or
    // the not-ready error if the ad cannot show.
    ads::showAd(log(), kTexts, _rewardedInterstitialAd, true, [logTo](engine::FullScreenAd& ad) {
        ad.show([logTo](const engine::AdReward& reward) {
            // A stream drops trailing zeros: a floating-point amount of 1 prints as "1", where
            // std::to_string would give "1.000000".
            std::ostringstream amount;
            amount << reward.amount;
            logTo->debug("Rewarded interstitial ad rewarded : " + amount.str());
            // Both rewarded formats grant through this one call, so a change to how rewards are
            // given belongs there.
            RewardedAdController::giveReward(*logTo);
        });
    });
}

void RewardedInterstitialAdController::DestroyAd() { ads::destroyAd(log(), kTexts, _rewardedInterstitialAd); }

void RewardedInterstitialAdController::LogResponseInfo() { ads::logResponseInfo(log(), _rewardedInterstitialAd); }

void RewardedInterstitialAdController::RegisterEventHandlers(engine::FullScreenAd& ad) {
    auto self = engine::refOf(*this);
    ads::logAdEvents(ad.events, self, kTexts);
    // Assigned here because logAdEvents sets neither this event nor the failure below. Both only
    // log, and the ad stays in its slot until LoadAd or DestroyAd.
    ad.events.onClosed = [self] {
        if (auto* c = self.getOrNull()) c->log().debug("Rewarded interstitial ad full screen content closed.");
    };
    ad.events.onFailedToOpen = [self](const engine::AdError& e) {
        if (auto* c = self.getOrNull())
            c->log().error("Rewarded interstitial ad failed to open full screen content with error : " + e.message);
    };
}
