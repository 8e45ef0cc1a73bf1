#include "ads/AppOpenAdController.h"

#include "ads/AdmobCalling.h"
#include "engine/Engine.h"

engine::Ref<AppOpenAdController> AppOpenAdController::_instence;

void AppOpenAdController::awake() {
    _instence = engine::refOf(*this);
    auto self = engine::refOf(*this);
    appStateSubscription_ = engine().appState().subscribe([self](engine::AppState s) {
        if (auto* c = self.getOrNull()) c->OnAppStateChanged(s);
    });
}

void AppOpenAdController::onDestroy() { engine().appState().unsubscribe(appStateSubscription_); }

void AppOpenAdController::OnAppStateChanged(engine::AppState state) {
    log().debug(std::string("App State changed to : ") + engine::appStateName(state));
    if (state != engine::AppState::Foreground) return;
    // Back from the privacy page before the consent is answered: no ad covers the question.
    if (!AdmobCalling::adsAllowed(engine().adNetwork())) return;
    if (AdmobCalling::isAdShow) {
        AdmobCalling::isAdShow = false;
        return;
    }
    ShowAd();
}

void AppOpenAdController::LoadAd() {
    if (_appOpenAd) DestroyAd();
    log().debug("Loading app open ad.");
    auto self = engine::refOf(*this);
    engine().adNetwork().load(engine::AdFormat::AppOpen, _adUnitId, engine().adNetwork().request(),
                              [self](engine::FullScreenAdPtr ad, const engine::AdError* error) {
                                  if (auto* c = self.getOrNull()) c->onLoaded(ad, error);
                              });
}

void AppOpenAdController::onLoaded(const engine::FullScreenAdPtr& ad, const engine::AdError* error) {
    if (error) {
        log().error("App open ad failed to load an ad with error : " + error->message);
        return;
    }
    if (!ad) {
        log().error("Unexpected error: App open ad load event fired with  null ad and null error.");
        return;
    }
    log().debug("App open ad loaded with response : " + ad->responseInfo());
    _appOpenAd = ad;
    _expireTime = now() + TIMEOUT;
    RegisterEventHandlers(*ad);
    log().debug("AdLoadedStatus true");
}

void AppOpenAdController::ShowAd() {
    if (_appOpenAd && _appOpenAd->canShow() && now() < _expireTime) {
        log().debug("Showing app open ad.");
        _appOpenAd->show();
    } else {
        log().error("App open ad is not ready yet.");
    }
    log().debug("AdLoadedStatus False");
}

void AppOpenAdController::DestroyAd() {
    if (_appOpenAd) {
        log().debug("Destroying app open ad.");
        _appOpenAd->destroy();
        _appOpenAd.reset();
    }
    log().debug("AdLoadedStatus False");
}

void AppOpenAdController::LogResponseInfo() {
    if (_appOpenAd) log().debug(_appOpenAd->responseInfo());
}

void AppOpenAdController::RegisterEventHandlers(engine::FullScreenAd& ad) {
    auto self = engine::refOf(*this);
    auto say = [self](const std::string& text) {
        if (auto* c = self.getOrNull()) c->log().debug(text);
    };
    ad.events.onPaid = [say](const engine::AdValue& v) {
        say("App open ad paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
    };
    ad.events.onImpression = [say] { say("App open ad recorded an impression."); };
    ad.events.onClicked = [say] { say("App open ad was clicked."); };
    ad.events.onOpened = [say] {
        say("App open ad full screen content opened.");
        say("AdLoadedStatus False");
    };
    ad.events.onClosed = [self] {
        if (auto* c = self.getOrNull()) {
            c->log().debug("App open ad full screen content closed.");
            c->LoadAd();
        }
    };
    ad.events.onFailedToOpen = [self](const engine::AdError& e) {
        if (auto* c = self.getOrNull())
            c->log().error("App open ad failed to open full screen content with error : " + e.message);
    };
}
