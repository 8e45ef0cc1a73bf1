/*
 * Starts the ads network with the stored consent, has the five format controllers load, and picks
 * which ad to show when a scene or button asks. Loading needs two things, a finished
 * initialisation and an answered consent question, and they may come in either order:
 * onInitialised and consentAnswered both check for the other, so the later one starts the loads.
 * An interstitial takes two steps, a check that raises the loading notice and a delayed call that
 * takes it down and shows the ad. isAdShow is shared with the app-open controller, which clears it
 * on the next return to the foreground.
 */
#include "ads/AdmobCalling.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "ads/AppOpenAdController.h"
#include "ads/BannerViewController.h"
#include "ads/InterstitialAdController.h"
#include "ads/RewardedAdController.h"
#include "ads/RewardedInterstitialAdController.h"
#include "engine/AdNetwork.h"
#include "engine/Engine.h"
#include "settings/Keys.h"

engine::Ref<AdmobCalling> AdmobCalling::_instance;
bool AdmobCalling::isAdShow = false;

namespace {

// "Type: message", the most a failure tells about itself here.
std::string fullText(const std::exception& e) {
    // The demangler sets status to 0 on success and returns a malloc'ed buffer, hence std::free as
    // the deleter. On failure the raw type name is used instead, so the text is never without a
    // type.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                std::free);
    return std::string(status == 0 && name ? name.get() : typeid(e).name()) + ": " + e.what();
}

}  // namespace

void AdmobCalling::awake() {
    // One manager for the whole run: the start-up scene loaded again (the home button) finds the live one,
    // which asks again for what it lacks, and this one steps aside before its controllers wake.
    if (AdmobCalling* live = _instance.getOrNull(); live && live != this) {
        log().debug("The ad manager is already running; the start-up scene's new one steps aside.");
        object().setActive(false);
        engine().destroy(object());
        live->startedAgain();
        scenes().loadScene(1);
        return;
    }
    // Marked as surviving before the scene load below, which would otherwise take the object down
    // with its scene.
    engine().dontDestroyOnLoad(object());
    scenes().loadScene(1);
}

void AdmobCalling::onEnable() {
    _instance = engine::refOf(*this);
    // The consent goes in before initialise, because onInitialised reads it back from the network
    // to decide whether to load.
    engine().adNetwork().setConsent(storedConsent(prefs()));
    // The callback may run after this manager is gone, so it holds a reference it can test and not
    // a bare this.
    auto self = engine::refOf(*this);
    engine().adNetwork().initialise([self] {
        if (auto* m = self.getOrNull()) m->onInitialised();
    });
    device().setKeepScreenOn(true);
}

// Called by the newcomer's awake on the live manager. Reloading covers ads still held too: each
// full-screen controller destroys its ad before asking for another, while the banner loads again
// into its existing view.
void AdmobCalling::startedAgain() {
    device().setKeepScreenOn(true);
    // Formats that failed to load or were spent get their fresh start, as at the first start-up.
    if (initialised_ && adsAllowed(engine().adNetwork())) loadEveryFormat();
}

engine::Consent AdmobCalling::storedConsent(const engine::Prefs& prefs) {
    // Stored 0 or nothing gives {false, false}. Stored 1 gives {true, true} only if the
    // non-personalised key is 0; with that key missing, its default of 1 gives {true, false}.
    // Another non-zero answer, say 2, also gives {true, false}.
    const int answered = prefs.getInt(keys::kConsentAnswered);
    return {answered != 0, answered == 1 && prefs.getInt(keys::kNonPersonalisedAds, 1) == 0};
}

bool AdmobCalling::adsAllowed(const engine::AdNetwork& network) { return network.consent().answered; }

void AdmobCalling::onInitialised() {
    // Set ahead of the consent check, so that an answer arriving later finds the network ready and
    // loads from consentAnswered.
    initialised_ = true;
    // No ad is asked for, so none can show, before a grown-up has answered the consent question.
    if (!adsAllowed(engine().adNetwork())) {
        log().debug("Ads wait for the consent answer.");
        return;
    }
    loadEveryFormat();
}

void AdmobCalling::consentAnswered(const engine::Consent& consent) {
    AdmobCalling* manager = _instance.getOrNull();
    if (!manager) return;
    engine::AdNetwork& network = manager->engine().adNetwork();
    network.setConsent(consent);
    // Before initialisation the answer is only handed to the network; onInitialised finds it there
    // and loads.
    if (!manager->initialised_ || !adsAllowed(network)) return;
    // The same request as last time keeps the ads already loaded. An empty loadedWith_ means
    // nothing was loaded yet, so the first answer gets through.
    if (manager->loadedWith_ && *manager->loadedWith_ == network.request()) return;
    manager->loadEveryFormat();
}

void AdmobCalling::loadEveryFormat() {
    // Noted before the loads, so consentAnswered compares against it even when one of them throws.
    // A throw ends the sequence at that format, and the requests already made stand.
    loadedWith_ = engine().adNetwork().request();
    try {
        object().require<AppOpenAdController>().LoadAd();
        object().require<BannerViewController>().LoadAd();
        auto& interstitial = object().require<InterstitialAdController>();
        interstitial.LoadAdHigh();
        interstitial.LoadAdMedium();
        interstitial.LoadAdLow();
        object().require<RewardedAdController>().LoadAd();
        object().require<RewardedInterstitialAdController>().LoadAd();
    } catch (const std::exception& e) {
        log().error(fullText(e));
    }
}

void AdmobCalling::update() {
    if (input().backPressed()) exit->setActive(true);
}

void AdmobCalling::ShowInterstialAd() {
    auto& interstitial = object().require<InterstitialAdController>();
    // Checked before the notice goes up, because only ShowInterstialAd1 takes it down again.
    if (!interstitial.IsLoadedHigh() && !interstitial.IsLoadedMedium() && !interstitial.IsLoadedLow()) return;
    Adloading->setActive(true);
    // The method is named by a string, so a rename has to be made here as well.
    invoke("ShowInterstialAd1", 2.0f);
}

void AdmobCalling::ShowInterstialAd1() {
    isAdShow = true;
    Adloading->setActive(false);
    // The turn changes on every call, whether or not an ad is found below.
    const bool old = _value;
    _value = !old;
    auto& ads = object().require<InterstitialAdController>();
    // Alternating first choices: High on one call, Medium on the next; Low only fills in.
    auto tryHigh = [&] {
        if (!ads.IsLoadedHigh()) return false;
        log().debug("Tamsor : High");
        ads.ShowAdHigh();
        return true;
    };
    auto tryMedium = [&] {
        if (!ads.IsLoadedMedium()) return false;
        log().debug("Tamsor : Medium");
        ads.ShowAdMedium();
        return true;
    };
    auto tryLow = [&] {
        if (!ads.IsLoadedLow()) return false;
        log().debug("Tamsor : Low");
        ads.ShowAdLow();
        return true;
    };
    // The || chain stops at the first tier that shows, so one call shows at most one ad. With only
    // Medium loaded, the first call tries High, then Low, then shows Medium; the second call
    // starts with Medium.
    if (!old)
        tryHigh() || tryLow() || tryMedium();
    else
        tryMedium() || tryLow() || tryHigh();
}

void AdmobCalling::ShowReward() {
    sureVideo->setActive(false);
    // The plain rewarded ad is preferred. isAdShow is raised only on the two branches that show an
    // ad, so the no-video notice does not hold back the next app-open ad.
    if (RewardedAdController::_instence->IsRewardAd()) {
        isAdShow = true;
        RewardedAdController::_instence->ShowAd();
    } else if (RewardedInterstitialAdController::_instence->IsRewardInterstitialAd()) {
        isAdShow = true;
        RewardedInterstitialAdController::_instence->ShowAd();
    } else {
        Novideo->setActive(true);
    }
}

AdmobCalling& AdmobCalling::current() {
    if (!_instance) throw engine::MissingObjectError("there is no ad manager (AdmobCalling._instance is empty)");
    return *_instance;
}

void AdmobCalling::requestInterstitial(engine::Log& log) {
    try {
        // current() throws when there is no manager, and the catch turns that into a debug line.
        // The delayed ShowInterstialAd1 runs later, outside this try.
        current().ShowInterstialAd();
    } catch (const std::exception& e) {
        log.debug(e.what());
    }
}
