/*
 * Holds one rewarded ad, shows it, and passes the earned reward to RewardedVideoAdCaller. The
 * reward and the end of the ad are separate paths: the handler given to show grants the reward,
 * while closing or failing to open only starts the next load. giveReward is static, so the
 * rewarded interstitial controller uses it as well.
 */
#include "ads/RewardedAdController.h"

#include <exception>

#include "ads/FullScreenAdSteps.h"
#include "ads/RewardedVideoAdCaller.h"
#include "engine/Engine.h"

engine::Ref<RewardedAdController> RewardedAdController::_instence;

namespace {
const ads::FormatTexts kTexts{"Rewarded ad", "Unexpected error: Rewarded load event fired with null ad and null error."};
}

void RewardedAdController::awake() { _instence = engine::refOf(*this); }

void RewardedAdController::LoadAd() {
    // A held ad is destroyed before the request, so IsRewardAd is false until the new one arrives.
    if (_rewardedAd) DestroyAd();
    log().debug("Loading rewarded ad.");
    ads::requestAd<RewardedAdController>(*this, engine::AdFormat::Rewarded, _adUnitId,
                                         [](auto& c, const auto& ad, const auto* error) { c.onLoaded(ad, error); });
}

void RewardedAdController::onLoaded(const engine::FullScreenAdPtr& ad, const engine::AdError* error) {
    if (!ads::loadSucceeded(log(), kTexts, ad, error)) return;
    _rewardedAd = ad;
    RegisterEventHandlers(*ad);
    log().debug("AdLoadedStatus true");
}

// Gives the answer without logging, so callers can use it to choose between formats; ShowAd makes
// the same test again.
bool RewardedAdController::IsRewardAd() const { return _rewardedAd && _rewardedAd->canShow(); }

void RewardedAdController::ShowAd() {
    engine::Log* logTo = &log();
    ads::showAd(log(), kTexts, _rewardedAd, true, [logTo](engine::FullScreenAd& ad) {
        // The handler captures only the log, since giveReward is static and needs nothing from
        // this controller.
        ad.show([logTo](const engine::AdReward&) { giveReward(*logTo); });
    });
}

void RewardedAdController::giveReward(engine::Log& log) {
    log.debug("give reward here");
    // An exception from the badge is logged and stops here, so it does not travel back into the
    // ad's reward callback.
    try {
        RewardedVideoAdCaller::instance->RewardGiven();
    } catch (const std::exception& e) {
        log.debug(e.what());
    }
}

void RewardedAdController::DestroyAd() { ads::destroyAd(log(), kTexts, _rewardedAd); }

void RewardedAdController::LogResponseInfo() { ads::logResponseInfo(log(), _rewardedAd); }

void RewardedAdController::RegisterEventHandlers(engine::FullScreenAd& ad) {
    auto self = engine::refOf(*this);
    ads::logAdEvents(ad.events, self, kTexts);
    // A fresh ad is asked for as soon as this one is gone.
    ad.events.onClosed = [self] {
        if (auto* c = self.getOrNull()) {
            // The spent ad is still in _rewardedAd at this point, and LoadAd clears it before
            // requesting the next. No reward is given here, so closing the ad early earns nothing
            // by itself.
            c->LoadAd();
            c->log().debug("Rewarded ad full screen content closed.");
        }
    };
    ad.events.onFailedToOpen = [self](const engine::AdError& e) {
        if (auto* c = self.getOrNull()) {
            // The same reload as after a close, so one ad that fails to open does not block the
            // format.
            c->LoadAd();
            c->log().error("Rewarded ad failed to open full screen content with error : " + e.message);
        }
    };
}
