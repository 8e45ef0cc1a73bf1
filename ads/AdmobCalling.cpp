#include "ads/AdmobCalling.h"

#include <exception>
#include <stdexcept>

#include "engine/Engine.h"

engine::Ref<AdmobCalling> AdmobCalling::_instance;

void AdmobCalling::awake() {
    engine().dontDestroyOnLoad(object());
    scenes().loadScene(1);
}

void AdmobCalling::ShowInterstialAd() {
    // No ad formats are wired to the manager yet, so there is nothing to show.
    throw std::runtime_error("AdmobCalling: no interstitial format is set up");
}

void AdmobCalling::requestInterstitial(engine::Log& log) {
    try {
        if (!_instance) throw engine::MissingObjectError("there is no ad manager (AdmobCalling._instance is empty)");
        _instance->ShowInterstialAd();
    } catch (const std::exception& e) {
        log.debug(e.what());
    }
}
