#include "ads/RewardedAdController.h"

#include <exception>

#include "ads/RewardedVideoAdCaller.h"
#include "engine/Engine.h"

engine::Ref<RewardedAdController> RewardedAdController::_instence;

void RewardedAdController::awake() { _instence = engine::refOf(*this); }

void RewardedAdController::LoadAd() {
    if (_rewardedAd) DestroyAd();
    log().debug("Loading rewarded ad.");
    auto self = engine::refOf(*this);
    engine().adNetwork().load(engine::AdFormat::Rewarded, _adUnitId, engine().adNetwork().request(),
                              [self](engine::FullScreenAdPtr ad, const engine::AdError* error) {
                                  if (auto* c = self.getOrNull()) c->onLoaded(ad, error);
                              });
}

void RewardedAdController::onLoaded(const engine::FullScreenAdPtr& ad, const engine::AdError* error) {
    if (error) {
        log().error("Rewarded ad failed to load an ad with error : " + error->message);
        return;
    }
    if (!ad) {
        log().error("Unexpected error: Rewarded load event fired with null ad and null error.");
        return;
    }
    log().debug("Rewarded ad loaded with response : " + ad->responseInfo());
    _rewardedAd = ad;
    RegisterEventHandlers(*ad);
    log().debug("AdLoadedStatus true");
}

bool RewardedAdController::IsRewardAd() const { return _rewardedAd && _rewardedAd->canShow(); }

void RewardedAdController::ShowAd() {
    if (_rewardedAd && _rewardedAd->canShow()) {
        log().debug("Showing rewarded ad.");
        engine::Log* logTo = &log();
        _rewardedAd->show([logTo](const engine::AdReward&) { giveReward(*logTo); });
    } else {
        log().error("Rewarded ad is not ready yet.");
    }
    log().debug("AdLoadedStatus False");
}

void RewardedAdController::giveReward(engine::Log& log) {
    log.debug("give reward here");
    try {
        RewardedVideoAdCaller::instance->RewardGiven();
    } catch (const std::exception& e) {
        log.debug(e.what());
    }
}

void RewardedAdController::DestroyAd() {
    if (_rewardedAd) {
        log().debug("Destroying rewarded ad.");
        _rewardedAd->destroy();
        _rewardedAd.reset();
    }
    log().debug("AdLoadedStatus False");
}

void RewardedAdController::LogResponseInfo() {
    if (_rewardedAd) log().debug(_rewardedAd->responseInfo());
}

void RewardedAdController::RegisterEventHandlers(engine::FullScreenAd& ad) {
    auto self = engine::refOf(*this);
    ad.events.onPaid = [self](const engine::AdValue& v) {
        if (auto* c = self.getOrNull())
            c->log().debug("Rewarded ad paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
    };
    ad.events.onImpression = [self] {
        if (auto* c = self.getOrNull()) c->log().debug("Rewarded ad recorded an impression.");
    };
    ad.events.onClicked = [self] {
        if (auto* c = self.getOrNull()) c->log().debug("Rewarded ad was clicked.");
    };
    ad.events.onOpened = [self] {
        if (auto* c = self.getOrNull()) c->log().debug("Rewarded ad full screen content opened.");
    };
    // A fresh ad is asked for as soon as this one is gone.
    ad.events.onClosed = [self] {
        if (auto* c = self.getOrNull()) {
            c->LoadAd();
            c->log().debug("Rewarded ad full screen content closed.");
        }
    };
    ad.events.onFailedToOpen = [self](const engine::AdError& e) {
        if (auto* c = self.getOrNull()) {
            c->LoadAd();
            c->log().error("Rewarded ad failed to open full screen content with error : " + e.message);
        }
    };
}
