/*
 * Offers a load, show, query and destroy call per tier, each forwarding to one private method that
 * takes a Tier. slot() and unitId() turn the tier into its ad and its id, so the logic exists once
 * for all three.
 */
#pragma once
// Interstitials in three tiers (High, Medium, Low), each on its own unit id and slot. A tier's event
// handlers only ever reload that tier.
#include <string>

#include "engine/AdNetwork.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

class InterstitialAdController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(InterstitialAdController, LoadAdHigh, ShowAdHigh, DestroyAdHigh, LoadAdMedium, ShowAdMedium,
                     DestroyAdMedium, LoadAdLow, ShowAdLow, DestroyAdLow)
public:
    static engine::Ref<InterstitialAdController> _instence;
    // Read at each load, so a changed id applies from the next load of its tier.
    std::string interstitialHigh;
    std::string interstitialMedium;
    std::string interstitialLow;

    void LoadAdHigh();
    void ShowAdHigh();
    bool IsLoadedHigh();
    void DestroyAdHigh();
    void LoadAdMedium();
    void ShowAdMedium();
    bool IsLoadedMedium();
    void DestroyAdMedium();
    void LoadAdLow();
    void ShowAdLow();
    bool IsLoadedLow();
    void DestroyAdLow();

    void awake() override;

private:
    // A new tier would need its own branch in slot() and unitId(), whose last case is Low.
    enum Tier { High, Medium, Low };
    engine::FullScreenAdPtr& slot(Tier t);
    const std::string& unitId(Tier t) const;
    void load(Tier t);
    void show(Tier t);
    bool isLoaded(Tier t);
    void destroy(Tier t);
    void onLoaded(Tier t, const engine::FullScreenAdPtr& ad, const engine::AdError* error);
    void RegisterEventHandlersH(engine::FullScreenAd& ad);
    void RegisterEventHandlersM(engine::FullScreenAd& ad);
    void RegisterEventHandlersL(engine::FullScreenAd& ad);
    void registerEventHandlers(Tier t, engine::FullScreenAd& ad);

    // Null while the tier has no ad; onLoaded() fills it and destroy() clears it.
    engine::FullScreenAdPtr interstitialH;
    engine::FullScreenAdPtr interstitialM;
    engine::FullScreenAdPtr interstitialL;
};
