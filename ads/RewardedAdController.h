#pragma once
// The rewarded format: one ad held at a time; the reward goes to the lock badge that offered the video.
#include <string>

#include "engine/AdNetwork.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

class RewardedAdController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RewardedAdController, LoadAd, ShowAd, DestroyAd, LogResponseInfo)
public:
    static engine::Ref<RewardedAdController> _instence;
    std::string _adUnitId = "house-rewarded";

    void LoadAd();
    bool IsRewardAd() const;
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();

    void awake() override;

    // The one reward handler of both rewarded formats: hands the reward to the waiting badge; a missing
    // badge (none offered, or its scene was left) is logged and the reward dropped.
    static void giveReward(engine::Log& log);

private:
    void RegisterEventHandlers(engine::FullScreenAd& ad);
    void onLoaded(const engine::FullScreenAdPtr& ad, const engine::AdError* error);

    engine::FullScreenAdPtr _rewardedAd;
};
