/*
 * Declares a behaviour whose shared handle marks the instance that started the ads network, so
 * that enabling another does not start it again.
 */
#pragma once
// A second bootstrap that only starts the ads network; nothing refers to it.
#include <string>

#include "engine/AdNetwork.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

class AdmobCalling1 : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AdmobCalling1)
public:
    engine::FullScreenAdPtr rewardedInterstitialAd;
    std::string rewardeInterstitialId;
    engine::BannerViewPtr bannerViewBottom_High;
    engine::BannerViewPtr bannerViewBottom_Med;
    engine::BannerViewPtr bannerViewBottom_Default;
    std::string BottomBannerId_High;
    std::string BottomBannerId_Med;
    std::string BottomBannerId_Defualt;
    bool bottomBannerEventsAttatched_High = false;
    bool bottomBannerEventsAttatched_Med = false;
    bool bottomBannerEventsAttatched_Default = false;
    std::string interstitialHigh;
    std::string interstitialMedium;
    std::string interstitialLow;

    // Set just before the initialise call; while it holds an instance, a further onEnable()
    // returns early.
    static engine::Ref<AdmobCalling1> _instance;

    void awake() override;
    // Marks the object to survive scene loads before testing `_instance`, so this applies to a
    // second instance too.
    void onEnable() override;
};
