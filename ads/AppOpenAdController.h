#pragma once
// App-open ads: shown whenever the player comes back to the app, unless the game itself has just shown
// (or tried to show) a full-screen ad. A loaded ad older than TIMEOUT is not shown.
#include <chrono>
#include <functional>
#include <string>

#include "engine/AdNetwork.h"
#include "engine/AppState.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

class AppOpenAdController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AppOpenAdController, LoadAd, ShowAd, DestroyAd, LogResponseInfo)
public:
    using LocalClock = std::chrono::system_clock;

    static engine::Ref<AppOpenAdController> _instence;
    std::string _adUnitId = "house-app-open";
    std::chrono::hours TIMEOUT{4};
    // The wall clock the expiry is measured on; tests put a clock of their own here.
    std::function<LocalClock::time_point()> now = [] { return LocalClock::now(); };

    void LoadAd();
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();

    void awake() override;
    void onDestroy() override;

private:
    void OnAppStateChanged(engine::AppState state);
    void RegisterEventHandlers(engine::FullScreenAd& ad);
    void onLoaded(const engine::FullScreenAdPtr& ad, const engine::AdError* error);

    LocalClock::time_point _expireTime{};
    engine::FullScreenAdPtr _appOpenAd;
    int appStateSubscription_ = 0;
};
