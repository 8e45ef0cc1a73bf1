#pragma once
// A small game for the ad code: a start scene with the ad manager, its five controllers and its four
// panels, and a play scene with a locked car and two locked stickers. The house-ads network answers on
// the game clock; tests change its settings before the manager starts.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdmobCalling.h"
#include "ads/AppOpenAdController.h"
#include "ads/BannerViewController.h"
#include "ads/InterstitialAdController.h"
#include "ads/RewardedAdController.h"
#include "ads/RewardedInterstitialAdController.h"
#include "ads/RewardedVideoAdCaller.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/adnet/HouseAdCard.h"
#include "platform/adnet/HouseAdNetwork.h"
#include "selection/SelectScript.h"
#include "settings/Keys.h"

namespace adstest {

// A sticker that follows the lock-badge convention.
class Sticker : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Sticker, SetRewaerd)
public:
    bool isReward = true;
    void SetRewaerd() { isReward = false; }
};

class AdsGame : public ::testing::Test {
protected:
    AdsGame() : log(engine.log()), network(engine) {
        AdmobCalling::_instance.reset();
        AdmobCalling::isAdShow = false;
        RewardedVideoAdCaller::instance.reset();
        engine.setAdNetwork(&network);
        engine.scenes().add("Start", [](engine::Scene& s) { buildManager(s); });
        engine.scenes().add("Play", [](engine::Scene& s) { buildPlay(s); });
    }

    static void buildManager(engine::Scene& s) {
        engine::SceneObject& m = s.createRoot("AdManager");
        auto& admob = m.addComponent<AdmobCalling>();
        m.addComponent<AppOpenAdController>();
        m.addComponent<BannerViewController>();
        auto& inter = m.addComponent<InterstitialAdController>();
        inter.interstitialHigh = "high";
        inter.interstitialMedium = "medium";
        inter.interstitialLow = "low";
        m.addComponent<RewardedAdController>();
        m.addComponent<RewardedInterstitialAdController>();
        auto panel = [&m](const char* name) {
            engine::SceneObject& p = m.createChild(name);
            p.setActive(false);
            return p.ref();
        };
        admob.exit = panel("exit");
        admob.sureVideo = panel("sureVideo");
        admob.Novideo = panel("Novideo");
        admob.Adloading = panel("Adloading");
    }

    static void buildPlay(engine::Scene& s) {
        engine::SceneObject& car = s.createRoot("fire_engine");
        car.addComponent<SelectScript>().isReward = true;
        engine::SceneObject& lock = car.createChild("Lock");
        lock.addComponent<RewardedVideoAdCaller>().carSelect = true;
        lock.setActive(false);
        for (const char* name : {"StickerStars", "StickerHearts"}) {
            engine::SceneObject& item = s.createRoot(name);
            item.addComponent<Sticker>();
            item.createChild("Badge").addComponent<RewardedVideoAdCaller>();
        }
    }

    // The start scene, then the play scene it moves on to, with every format loaded (once a grown-up has
    // answered the consent question: set "AppConstant" to 0 first for a first start).
    void start() {
        if (!engine.prefs().hasKey(keys::kConsentAnswered)) engine.prefs().setInt(keys::kConsentAnswered, 1);
        ASSERT_TRUE(engine.startScene(0));
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.02f);
    }
    void wait(double seconds) { frames(int(seconds / 0.02 + 0.5)); }

    AdmobCalling& manager() { return *AdmobCalling::_instance; }
    InterstitialAdController& interstitials() { return *InterstitialAdController::_instence; }
    engine::SceneObject& find(const std::string& path) {
        engine::SceneObject* o = engine.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool adOnScreen() { return engine.find("HouseAd") != nullptr; }
    // The close button of the card on screen, as the player's tap would.
    void closeAd() {
        find("HouseAd").require<adnet::HouseAdCard>().close();
        frames(2);
    }
    int unitRequests(const std::string& unit) {
        int n = 0;
        for (auto& r : network.requests) n += r.unitId == unit;
        return n;
    }
    bool errorLogged(const std::string& text) {
        for (auto& l : log.lines())
            if (l.level == engine::LogLevel::Error && l.text == text) return true;
        return false;
    }

    engine::Engine engine;
    engine::LogRecorder log;
    adnet::HouseAdNetwork network;   // after the engine: it goes first
};

}  // namespace adstest
