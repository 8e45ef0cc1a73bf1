// The house-ads network: answers reach the game on the main loop, also from the worker thread.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "platform/adnet/HouseAdCard.h"
#include "platform/adnet/HouseAdNetwork.h"

namespace {

TEST(HouseAdNetwork, AnswersFromTheWorkerThreadRunOnTheMainLoop) {
    engine::Engine engine;
    adnet::HouseAdSettings settings;
    settings.useWorkerThread = true;
    settings.latency = 0.01;
    adnet::HouseAdNetwork network(engine, settings);
    const auto main = std::this_thread::get_id();
    // Atomic because the callback could run on the worker thread if the network broke its promise,
    // and that is the very case this test has to detect cleanly.
    std::atomic<bool> loaded = false;
    std::atomic<bool> onMain = false;
    network.load(engine::AdFormat::Interstitial, "unit", {}, [&](engine::FullScreenAdPtr ad, const engine::AdError*) {
        // onMain is stored before loaded: the loop below ends on loaded, and by then onMain must
        // hold its final value.
        onMain = std::this_thread::get_id() == main;
        loaded = ad != nullptr;
    });
    // The sleep gives the worker real time to answer, and the step lets the main loop deliver that
    // answer. 500 rounds of at least 2 ms allow a second or more for a latency of 0.01 s, so a
    // lost answer fails the test and doesn't hang it.
    for (int i = 0; i < 500 && !loaded; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine.step(0.02f);
    }
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(onMain);
}

TEST(HouseAdNetwork, WithoutTheWorkerTheLatencyIsCountedOnTheGameClock) {
    engine::Engine engine;
    adnet::HouseAdSettings settings;
    settings.latency = 0.5;
    adnet::HouseAdNetwork network(engine, settings);
    bool done = false;
    network.initialise([&] { done = true; });
    // Twenty steps of 0.02 s make 0.4 s, short of the 0.5 s latency; the ten after them bring it
    // to 0.6 s.
    for (int i = 0; i < 20; ++i) engine.step(0.02f);
    EXPECT_FALSE(done);
    for (int i = 0; i < 10; ++i) engine.step(0.02f);
    EXPECT_TRUE(done);
}

TEST(HouseAdNetwork, AShownAdCannotBeShownAgainAndClosesOnce) {
    engine::Engine engine;
    adnet::HouseAdNetwork network(engine);
    engine::FullScreenAdPtr ad;
    network.load(engine::AdFormat::Interstitial, "unit", {}, [&](engine::FullScreenAdPtr a, const engine::AdError*) { ad = a; });
    engine.step(0.02f);
    ASSERT_TRUE(ad && ad->canShow());
    int opened = 0, closed = 0;
    ad->events.onOpened = [&] { ++opened; };
    ad->events.onClosed = [&] { ++closed; };
    // The ad is spent as soon as show() returns, and its card can already be found, both before
    // another step.
    ad->show();
    EXPECT_FALSE(ad->canShow());
    auto& card = engine.find("HouseAd")->require<adnet::HouseAdCard>();
    card.close();
    // The second close comes before any step, as a double tap would, and must not raise a second
    // closed event.
    card.close();
    engine.step(0.02f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    ad->show();
    engine.step(0.02f);
    EXPECT_EQ(opened, 1) << "a spent ad stays spent";
}

TEST(HouseAdNetwork, DestroyingAShownAdTakesItsCardAway) {
    engine::Engine engine;
    adnet::HouseAdNetwork network(engine);
    engine::FullScreenAdPtr ad;
    network.load(engine::AdFormat::Rewarded, "unit", {}, [&](engine::FullScreenAdPtr a, const engine::AdError*) { ad = a; });
    engine.step(0.02f);
    ASSERT_TRUE(ad);
    ad->show();
    EXPECT_NE(engine.find("HouseAd/Card/Close"), nullptr);
    ad->destroy();
    // The card is looked for again after a step, which gives the engine a frame to finish removing
    // it.
    engine.step(0.02f);
    EXPECT_EQ(engine.find("HouseAd"), nullptr);
}

}  // namespace

// The banner is drawn once it has loaded, along the bottom edge above the notch's corners, and that edge
// is then taken as a notch's is; hiding, showing and destroying it act on that strip (and give the edge
// back), and a tap on it counts as a click.
TEST(HouseAdNetwork, TheBannerIsDrawnWhenItLoadsAndFollowsShowHideAndDestroy) {
    engine::Engine engine;
    engine.setScreenSize(2400, 1080);
    // The order is left, top, right, bottom. The strip below must therefore start at x = 120, be
    // 2400 - 240 = 2160 wide and stand 30 above the bottom edge, as y counts upwards.
    engine.setSafeArea({120, 0, 120, 30});
    adnet::HouseAdNetwork network(engine);
    engine::BannerViewPtr banner = network.createBanner("banner");
    int clicks = 0;
    banner->events.onClicked = [&] { ++clicks; };
    banner->load({});
    EXPECT_EQ(engine.find("HouseBanner"), nullptr) << "nothing shows before the answer";
    engine.step(0.02f);
    // The same pointer serves through hide() and show(), which switch the object off and on
    // without rebuilding it. After destroy() and a step it must no longer be used.
    engine::SceneObject* view = engine.find("HouseBanner");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->activeInHierarchy());
    const engine::Rect strip = engine.find("HouseBanner/Strip")->require<engine::UiRect>().screenRect();
    EXPECT_FLOAT_EQ(strip.y, 30) << "on the bottom edge, above the rounded corners";
    EXPECT_NEAR(strip.x, 120, 0.01f);
    EXPECT_NEAR(strip.w, 2400 - 240, 0.01f) << "the safe part's whole width";
    // The banner raises the bottom inset the game sees: a strip 100 high would make it 130. The
    // device's own inset stays at 30, and hide() brings the game's value back to that.
    EXPECT_FLOAT_EQ(engine.safeArea().bottom, strip.y + strip.h);
    EXPECT_FLOAT_EQ(engine.deviceSafeArea().bottom, 30);
    engine.find("HouseBanner/Strip")->require<engine::Button>().onClick.front()();
    engine.step(0.02f);
    EXPECT_EQ(clicks, 1);
    banner->hide();
    EXPECT_FALSE(view->activeSelf());
    EXPECT_FLOAT_EQ(engine.safeArea().bottom, 30);
    banner->show();
    EXPECT_TRUE(view->activeSelf());
    banner->destroy();
    engine.step(0.02f);
    EXPECT_EQ(engine.find("HouseBanner"), nullptr);
}
