#pragma once
// The banner: a full-width view at the bottom of the screen, loaded once by the ad manager.
#include <string>

#include "engine/AdNetwork.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

class BannerViewController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BannerViewController, CreateBannerView, LoadAd, ShowAd, HideAd, DestroyAd, LogResponseInfo)
public:
    static engine::Ref<BannerViewController> _instence;
    std::string _adUnitId = "house-banner";

    void CreateBannerView();
    void LoadAd();
    void ShowAd();
    void HideAd();
    void DestroyAd();
    void LogResponseInfo();

    void awake() override;

private:
    void ListenToAdEvents();

    engine::BannerViewPtr _bannerView;
};
