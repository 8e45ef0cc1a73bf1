#pragma once
// The game's one entry point to advertising. It lives on the start-up object, which it keeps alive for
// the whole run; every scene reaches it through `_instance`.
#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Log;
}

class AdmobCalling : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AdmobCalling)
public:
    // The current ad manager.
    static engine::Ref<AdmobCalling> _instance;

    // The interstitial request made at scene changes.
    void ShowInterstialAd();

    // How scenes ask for an interstitial: a missing manager or any failure inside the request goes to
    // the debug log and the caller carries on with its scene change.
    static void requestInterstitial(engine::Log& log);

    // The start-up object survives every scene load and moves straight on to the consent scene.
    void awake() override;
};
