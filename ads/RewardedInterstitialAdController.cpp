#include "ads/RewardedInterstitialAdController.h"

#include <sstream>

#include "ads/RewardedAdController.h"
#include "engine/Engine.h"

engine::Ref<RewardedInterstitialAdController> RewardedInterstitialAdController::_instence;

void RewardedInterstitialAdController::awake() { _instence = engine::refOf(*this); }

void RewardedInterstitialAdController::LoadAd() {
    if (_rewardedInterstitialAd) DestroyAd();
    log().debug("Loading rewarded interstitial ad.");
    auto self = engine::refOf(*this);
    engine().adNetwork().load(engine::AdFormat::RewardedInterstitial, _adUnitId, engine().adNetwork().request(),
                              [self](engine::FullScreenAdPtr ad, const engine::AdError* error) {
                                  if (auto* c = self.getOrNull()) c->onLoaded(ad, error);
                              });
}

void RewardedInterstitialAdController::onLoaded(const engine::FullScreenAdPtr& ad, const engine::AdError* error) {
    if (error) {
        log().error("Rewarded interstitial ad failed to load an ad with error : " + error->message);
        return;
    }
    if (!ad) {
        log().error("Unexpected error: Rewarded interstitial load event fired with null ad and null error.");
        return;
    }
    log().debug("Rewarded interstitial ad loaded with response : " + ad->responseInfo());
    _rewardedInterstitialAd = ad;
    RegisterEventHandlers(*ad);
    log().debug("AdLoadedStatus true");
}

bool RewardedInterstitialAdController::IsRewardInterstitialAd() const {
    return _rewardedInterstitialAd && _rewardedInterstitialAd->canShow();
}

void RewardedInterstitialAdController::ShowAd() {
    if (_rewardedInterstitialAd && _rewardedInterstitialAd->canShow()) {
        engine::Log* logTo = &log();
        _rewardedInterstitialAd->show([logTo](const engine::AdReward& reward) {
            std::ostringstream amount;
            amount << reward.amount;
            logTo->debug("Rewarded interstitial ad rewarded : " + amount.str());
            RewardedAdController::giveReward(*logTo);
        });
    } else {
        log().error("Rewarded interstitial ad is not ready yet.");
    }
    log().debug("AdLoadedStatus False");
}

void RewardedInterstitialAdController::DestroyAd() {
    if (_rewardedInterstitialAd) {
        log().debug("Destroying rewarded interstitial ad.");
        _rewardedInterstitialAd->destroy();
        _rewardedInterstitialAd.reset();
    }
    log().debug("AdLoadedStatus False");
}

void RewardedInterstitialAdController::LogResponseInfo() {
    if (_rewardedInterstitialAd) log().debug(_rewardedInterstitialAd->responseInfo());
}

void RewardedInterstitialAdController::RegisterEventHandlers(engine::FullScreenAd& ad) {
    auto self = engine::refOf(*this);
    auto say = [self](const std::string& text) {
        if (auto* c = self.getOrNull()) c->log().debug(text);
    };
    ad.events.onPaid = [say](const engine::AdValue& v) {
        say("Rewarded interstitial ad paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
    };
    ad.events.onImpression = [say] { say("Rewarded interstitial ad recorded an impression."); };
    ad.events.onClicked = [say] { say("Rewarded interstitial ad was clicked."); };
    ad.events.onOpened = [say] { say("Rewarded interstitial ad full screen content opened."); };
    ad.events.onClosed = [say] { say("Rewarded interstitial ad full screen content closed."); };
    ad.events.onFailedToOpen = [self](const engine::AdError& e) {
        if (auto* c = self.getOrNull())
            c->log().error("Rewarded interstitial ad failed to open full screen content with error : " + e.message);
    };
}
