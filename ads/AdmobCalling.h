#pragma once
// The game's one entry point to advertising. It lives on the start-up object, which it keeps alive for
// the whole run, together with the five ad-format controllers; every scene reaches it through `_instance`.
// There is one for the whole run: a start-up scene loaded again leaves the live one in charge.
// It owns the ad panels (loading notice, watch-a-video question, no-video notice) and the exit panel.
#include <optional>

#include "engine/AdNetwork.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Log;
class Prefs;
}

class AdmobCalling : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AdmobCalling, ShowInterstialAd, ShowInterstialAd1, ShowReward)
public:
    engine::Ref<engine::SceneObject> exit;
    engine::Ref<engine::SceneObject> sureVideo;
    engine::Ref<engine::SceneObject> Novideo;
    engine::Ref<engine::SceneObject> Adloading;

    // The current ad manager.
    static engine::Ref<AdmobCalling> _instance;
    // The same, or a MissingObjectError saying there is none (a run started past the start-up scene).
    static AdmobCalling& current();
    // Set when the game itself shows a full-screen ad, so the return to the foreground shows no app-open ad.
    static bool isAdShow;

    // The interstitial request made at scene changes: the loading notice, then the ad 2 s later.
    void ShowInterstialAd();
    void ShowInterstialAd1();
    // The confirm button of the watch-a-video panel.
    void ShowReward();

    // How scenes ask for an interstitial: a missing manager or any failure inside the request goes to
    // the debug log and the caller carries on with its scene change.
    static void requestInterstitial(engine::Log& log);
    // The consent panel's answer, handed on to the ads network: the formats are loaded now (none is asked
    // for before it), or asked for again when they were loaded under another personalisation setting.
    // Without an ad manager nothing happens (the next start-up hands the stored answer over).
    static void consentAnswered(const engine::Consent& consent);
    // The answer the consent panel stored, which the manager hands to the network as it starts.
    static engine::Consent storedConsent(const engine::Prefs& prefs);
    // Whether ads may be asked for and shown: only once the consent question has been answered.
    static bool adsAllowed(const engine::AdNetwork& network);

    // The start-up object survives every scene load and moves straight on to the consent scene.
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void onInitialised();
    void loadEveryFormat();
    // The start-up scene was loaded again while this manager lives.
    void startedAgain();

    bool _value = false;
    bool initialised_ = false;
    // The request the formats were last loaded with; empty until the network is initialised.
    std::optional<engine::AdRequest> loadedWith_;
};
