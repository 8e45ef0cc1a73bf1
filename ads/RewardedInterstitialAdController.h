#pragma once
// The rewarded-interstitial format, the second choice when a badge's video is asked for. Once shown its
// slot stays spent until the next ad manager loads it again.
#include <string>

#include "engine/AdNetwork.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

class RewardedInterstitialAdController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RewardedInterstitialAdController, LoadAd, ShowAd, DestroyAd, LogResponseInfo)
public:
    static engine::Ref<RewardedInterstitialAdController> _instence;
    std::string _adUnitId = "house-rewarded-interstitial";

    void LoadAd();
    bool IsRewardInterstitialAd() const;
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();

    void awake() override;

protected:
    void RegisterEventHandlers(engine::FullScreenAd& ad);

private:
    void onLoaded(const engine::FullScreenAdPtr& ad, const engine::AdError* error);

    engine::FullScreenAdPtr _rewardedInterstitialAd;
};
