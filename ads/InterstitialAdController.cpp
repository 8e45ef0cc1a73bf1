/*
 * Holds three independent interstitials, High, Medium and Low, each with its own slot and ad unit.
 * The public methods named after a tier forward to private ones that take the tier as an argument,
 * and slot and unitId turn it into the right member. When an ad closes or fails to open, its own
 * tier is loaded again and the other two are left as they are. Choosing between the tiers is left
 * to the caller.
 */
#include "ads/InterstitialAdController.h"

#include "ads/FullScreenAdSteps.h"
#include "engine/Engine.h"

engine::Ref<InterstitialAdController> InterstitialAdController::_instence;

namespace {
const ads::FormatTexts kTexts{"Interstitial ad",
                              "Unexpected error: Interstitial load event fired with null ad and null error."};
}

void InterstitialAdController::awake() { _instence = engine::refOf(*this); }

void InterstitialAdController::LoadAdHigh() { load(High); }
void InterstitialAdController::ShowAdHigh() { show(High); }
bool InterstitialAdController::IsLoadedHigh() { return isLoaded(High); }
void InterstitialAdController::DestroyAdHigh() { destroy(High); }
void InterstitialAdController::LoadAdMedium() { load(Medium); }
void InterstitialAdController::ShowAdMedium() { show(Medium); }
bool InterstitialAdController::IsLoadedMedium() { return isLoaded(Medium); }
void InterstitialAdController::DestroyAdMedium() { destroy(Medium); }
void InterstitialAdController::LoadAdLow() { load(Low); }
void InterstitialAdController::ShowAdLow() { show(Low); }
bool InterstitialAdController::IsLoadedLow() { return isLoaded(Low); }
void InterstitialAdController::DestroyAdLow() { destroy(Low); }

// Returns a reference, so that onLoaded can store into the slot and destroy can empty it. Whatever
// is neither High nor Medium falls to Low, here and in unitId, so a new tier needs a branch in
// both.
engine::FullScreenAdPtr& InterstitialAdController::slot(Tier t) {
    return t == High ? interstitialH : t == Medium ? interstitialM : interstitialL;
}

const std::string& InterstitialAdController::unitId(Tier t) const {
    return t == High ? interstitialHigh : t == Medium ? interstitialMedium : interstitialLow;
}

void InterstitialAdController::load(Tier t) {
    // Emptying the slot first means isLoaded answers false for this tier until a new ad arrives.
    if (slot(t)) destroy(t);
    log().debug("Loading interstitial ad.");
    // The tier travels with the callback, because three requests can be under way at once and each
    // result must land in its own slot.
    ads::requestAd<InterstitialAdController>(
        *this, engine::AdFormat::Interstitial, unitId(t),
        [t](auto& c, const auto& ad, const auto* error) { c.onLoaded(t, ad, error); });
}

void InterstitialAdController::onLoaded(Tier t, const engine::FullScreenAdPtr& ad, const engine::AdError* error) {
    // On failure the slot is left untouched and no retry is made here; the tier waits for the next
    // load call.
    if (!ads::loadSucceeded(log(), kTexts, ad, error)) return;
    slot(t) = ad;
    if (t == High) RegisterEventHandlersH(*ad);
    if (t == Medium) RegisterEventHandlersM(*ad);
    if (t == Low) RegisterEventHandlersL(*ad);
    log().debug("AdLoadedStatus true");
}

bool InterstitialAdController::isLoaded(Tier t) {
    const auto& ad = slot(t);
    // An empty slot answers false without a log line. An ad that is held but cannot show also
    // answers false, but logs at error level.
    if (!ad) return false;
    if (ad->canShow()) {
        log().debug("Interstitial ad is ready.");
        return true;
    }
    log().error("Interstitial ad is not ready yet.");
    return false;
}

void InterstitialAdController::show(Tier t) {
    // The fixed true is the freshness argument: interstitials have no expiry here, so only canShow
    // decides.
    ads::showAd(log(), kTexts, slot(t), true, [](engine::FullScreenAd& ad) { ad.show(); });
}

void InterstitialAdController::destroy(Tier t) { ads::destroyAd(log(), kTexts, slot(t)); }

void InterstitialAdController::RegisterEventHandlersH(engine::FullScreenAd& ad) { registerEventHandlers(High, ad); }
void InterstitialAdController::RegisterEventHandlersM(engine::FullScreenAd& ad) { registerEventHandlers(Medium, ad); }
void InterstitialAdController::RegisterEventHandlersL(engine::FullScreenAd& ad) { registerEventHandlers(Low, ad); }

void InterstitialAdController::registerEventHandlers(Tier t, engine::FullScreenAd& ad) {
    auto self = engine::refOf(*this);
    ads::logAdEvents(ad.events, self, kTexts);
    // For a closed Medium ad, load(Medium) destroys it and requests another. The tier is captured
    // by value because the event comes long after this call returns.
    ad.events.onClosed = [self, t] {
        if (auto* c = self.getOrNull()) {
            c->load(t);
            c->log().debug("Interstitial ad full screen content closed.");
        }
    };
    // A failed opening is treated like a close, so the tier does not stay stuck on an ad that
    // would not open.
    ad.events.onFailedToOpen = [self, t](const engine::AdError& e) {
        if (auto* c = self.getOrNull()) {
            c->load(t);
            c->log().error("Interstitial ad failed to open full screen content with error : " + e.message);
        }
    };
}
