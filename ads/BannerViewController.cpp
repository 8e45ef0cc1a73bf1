/*
 * Keeps one banner view and loads ads into it with the network's current consent request. LoadAd
 * creates the view when there is none and otherwise reuses it, so handlers are attached once per
 * view and not once per ad. Showing, hiding and logging do nothing without a view, and after
 * DestroyAd the next LoadAd builds a new one.
 */
#include "ads/BannerViewController.h"

#include "ads/FullScreenAdSteps.h"
#include "engine/Engine.h"

engine::Ref<BannerViewController> BannerViewController::_instence;

namespace {
const ads::FormatTexts kTexts{"Banner view", ""};
}

void BannerViewController::awake() { _instence = engine::refOf(*this); }

void BannerViewController::CreateBannerView() {
    log().debug("Creating banner view.");
    // An existing view is destroyed first, so two banners are never held at once.
    if (_bannerView) DestroyAd();
    _bannerView = engine().adNetwork().createBanner(_adUnitId);
    // Attached here, before LoadAd calls load, so that the outcome of the first load is already
    // listened to.
    ListenToAdEvents();
    log().debug("Banner view created.");
}

void BannerViewController::LoadAd() {
    if (!_bannerView) CreateBannerView();
    // Read afresh for each load, so a consent answer changed since the view was made takes effect.
    const engine::AdRequest request = engine().adNetwork().request();
    log().debug("Loading banner ad.");
    _bannerView->load(request);
}

void BannerViewController::ShowAd() {
    if (!_bannerView) return;
    log().debug("Showing banner view.");
    _bannerView->show();
}

void BannerViewController::HideAd() {
    if (!_bannerView) return;
    log().debug("Hiding banner view.");
    _bannerView->hide();
}

void BannerViewController::DestroyAd() {
    if (_bannerView) {
        log().debug("Destroying banner view.");
        _bannerView->destroy();
        // The emptied pointer is what the other methods test, and what makes LoadAd create a view
        // again.
        _bannerView.reset();
    }
    log().debug("AdLoadedStatus False");
}

void BannerViewController::LogResponseInfo() {
    if (_bannerView) log().debug(_bannerView->responseInfo());
}

void BannerViewController::ListenToAdEvents() {
    auto self = engine::refOf(*this);
    engine::BannerView& view = *_bannerView;
    view.onLoaded = [self] {
        if (auto* c = self.getOrNull()) {
            // The view is looked up through the controller when the event arrives, and it may have
            // been dropped by then; the response is then logged as empty.
            c->log().debug("Banner view loaded an ad with response : " +
                           (c->_bannerView ? c->_bannerView->responseInfo() : std::string()));
            c->log().debug("AdLoadedStatus true");
        }
    };
    view.onLoadFailed = [self](const engine::AdError& e) {
        if (auto* c = self.getOrNull()) c->log().error("Banner view failed to load an ad with error : " + e.message);
    };
    ads::logAdEvents(view.events, self, kTexts);
    // logAdEvents leaves the closing event alone, so it is set here. Closing only logs and asks
    // for no new ad.
    view.events.onClosed = [self] {
        if (auto* c = self.getOrNull()) c->log().debug("Banner view full screen content closed.");
    };
}
