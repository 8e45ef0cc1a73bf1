#pragma once
// The lock badge of a locked item: offers a rewarded video and, once the reward arrives, unlocks the
// item for good (its flag, keyed by the item's object name, is stored).
#include "engine/Behaviour.h"
#include "engine/Handle.h"

class RewardedVideoAdCaller : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RewardedVideoAdCaller, WatchRewardedVideo, CancelRewardedVideo, RewardGiven)
public:
    bool carSelect = false;
    // The badge whose video is offered or being watched.
    static engine::Ref<RewardedVideoAdCaller> instance;

    void WatchRewardedVideo();
    void CancelRewardedVideo();
    void RewardGiven();
};
