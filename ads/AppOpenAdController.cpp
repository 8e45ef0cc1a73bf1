/*
 * Holds one app-open ad and shows it when the app returns to the foreground. awake subscribes to
 * the app's state changes and onDestroy unsubscribes; each return passes the consent check and the
 * isAdShow check before ShowAd. A loaded ad gets an expiry time and event handlers, and closing it
 * starts the next load.
 */
#include "ads/AppOpenAdController.h"

#include "ads/AdmobCalling.h"
#include "ads/FullScreenAdSteps.h"
#include "engine/Engine.h"

engine::Ref<AppOpenAdController> AppOpenAdController::_instence;

namespace {
const ads::FormatTexts kTexts{"App open ad",
                              "Unexpected error: App open ad load event fired with  null ad and null error."};
}

void AppOpenAdController::awake() {
    _instence = engine::refOf(*this);
    auto self = engine::refOf(*this);
    // The subscription number is kept for onDestroy, and the weak reference covers a state change
    // that arrives once the controller is gone.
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
    // The flag is used up by one return. After an interstitial, the first return clears it and
    // shows nothing, and the second reaches ShowAd.
    if (AdmobCalling::isAdShow) {
        AdmobCalling::isAdShow = false;
        return;
    }
    ShowAd();
}

void AppOpenAdController::LoadAd() {
    // The old ad goes before the request, so a failed load leaves the slot empty and ShowAd logs
    // that the ad is not ready.
    if (_appOpenAd) DestroyAd();
    log().debug("Loading app open ad.");
    ads::requestAd<AppOpenAdController>(*this, engine::AdFormat::AppOpen, _adUnitId,
                                        [](auto& c, const auto& ad, const auto* error) { c.onLoaded(ad, error); });
}

void AppOpenAdController::onLoaded(const engine::FullScreenAdPtr& ad, const engine::AdError* error) {
    if (!ads::loadSucceeded(log(), kTexts, ad, error)) return;
    _appOpenAd = ad;
    // With the default TIMEOUT, an ad loaded at 10:00 can show until just before 14:00; at 14:00
    // exactly the strict comparison in ShowAd already refuses it.
    _expireTime = now() + TIMEOUT;
    RegisterEventHandlers(*ad);
    log().debug("AdLoadedStatus true");
}

void AppOpenAdController::ShowAd() {
    // An ad kept past its expiry is not shown.
    ads::showAd(log(), kTexts, _appOpenAd, now() < _expireTime, [](engine::FullScreenAd& ad) { ad.show(); });
}

void AppOpenAdController::DestroyAd() { ads::destroyAd(log(), kTexts, _appOpenAd); }

void AppOpenAdController::LogResponseInfo() { ads::logResponseInfo(log(), _appOpenAd); }

void AppOpenAdController::RegisterEventHandlers(engine::FullScreenAd& ad) {
    auto self = engine::refOf(*this);
    ads::logAdEvents(ad.events, self, kTexts);
    // Assigned after logAdEvents, since it replaces the opening handler set there and adds the
    // status line.
    ad.events.onOpened = [self] {
        if (auto* c = self.getOrNull()) {
            c->log().debug("App open ad full screen content opened.");
            c->log().debug("AdLoadedStatus False");
        }
    };
    ad.events.onClosed = [self] {
        if (auto* c = self.getOrNull()) {
            c->log().debug("App open ad full screen content closed.");
            // LoadAd finds the closed ad still in the slot and destroys it before asking for a new
            // one.
            c->LoadAd();
        }
    };
    // A failed opening is only logged; the ad stays in the slot until the next LoadAd or
    // DestroyAd.
    ad.events.onFailedToOpen = [self](const engine::AdError& e) {
        if (auto* c = self.getOrNull())
            c->log().error("App open ad failed to open full screen content with error : " + e.message);
    };
}
