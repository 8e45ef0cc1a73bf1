// The ad-format controllers: their slots through load, show, close and failure, and the app-open ad on
// the return to the foreground.
#include <chrono>

#include "engine/Prefs.h"
#include "settings/Keys.h"
#include "tests/ads/AdsGame.h"

namespace adstest {
namespace {

// The unfilled unit is set before start(), because the loads go out while the start scene comes
// up. Closing the high tier then gives the controller a moment at which it reloads, and the medium
// tier must still be empty afterwards.
TEST_F(AdsGame, AFailedTierStaysNotReadyAndTheOthersAreUnaffected) {
    network.settings.unfilledUnits = {"medium"};
    start();
    EXPECT_TRUE(errorLogged("Interstitial ad failed to load an ad with error : no fill"));
    EXPECT_FALSE(interstitials().IsLoadedMedium());
    EXPECT_TRUE(interstitials().IsLoadedHigh());
    EXPECT_TRUE(interstitials().IsLoadedLow());
    interstitials().ShowAdHigh();
    frames(1);
    closeAd();
    EXPECT_FALSE(interstitials().IsLoadedMedium()) << "no retry";
}

TEST_F(AdsGame, OnlyTheClosedTierIsReloaded) {
    start();
    // start() has already asked for each tier, so the test compares against these counts instead
    // of fixed numbers.
    const int high = unitRequests("high"), medium = unitRequests("medium"), low = unitRequests("low");
    interstitials().ShowAdMedium();
    frames(1);
    closeAd();
    EXPECT_EQ(unitRequests("medium"), medium + 1);
    EXPECT_EQ(unitRequests("high"), high);
    EXPECT_EQ(unitRequests("low"), low);
    EXPECT_TRUE(interstitials().IsLoadedMedium());
    EXPECT_TRUE(log.containsExact("Interstitial ad full screen content closed."));
}

TEST_F(AdsGame, TheRewardedInterstitialIsSpentAfterOneShow) {
    start();
    auto& ri = *RewardedInterstitialAdController::_instence;
    ASSERT_TRUE(ri.IsRewardInterstitialAd());
    ri.ShowAd();
    frames(1);
    closeAd();
    // These are 50 frames of 0.02 s, far more than the three in which start() gets its ads loaded.
    // A reload asked for on close would have been answered by now, so the false below means that
    // the slot stays empty.
    wait(1);
    EXPECT_FALSE(ri.IsRewardInterstitialAd());
    ri.ShowAd();
    EXPECT_TRUE(errorLogged("Rewarded interstitial ad is not ready yet."));
}

TEST_F(AdsGame, AFailureToOpenReloadsTheRewardedSlot) {
    network.settings.showError = "the card could not be drawn";
    start();
    auto& rewarded = *RewardedAdController::_instence;
    // The count is taken after the first load, so the one extra request further down is the reload
    // that follows the failed show. No card ever opens here, which is why the test has no
    // closeAd().
    const int before = unitRequests(rewarded._adUnitId);
    rewarded.ShowAd();
    frames(1);
    EXPECT_TRUE(errorLogged("Rewarded ad failed to open full screen content with error : the card could not be drawn"));
    EXPECT_EQ(unitRequests(rewarded._adUnitId), before + 1);
    EXPECT_FALSE(adOnScreen());
}

TEST_F(AdsGame, IsRewardAdIsFalseUntilTheFirstLoadAnswers) {
    network.settings.latency = 1.0;   // initialisation answers at 1 s, the loads it starts at 2 s
    start();
    // The three frames of start() and these 75 bring the clock to about 1.56 s: initialisation has
    // answered, but the load it started is still under way. The next 35 frames reach about 2.26 s,
    // past the answer due at 2 s.
    wait(1.5);
    EXPECT_FALSE(RewardedAdController::_instence->IsRewardAd());
    wait(0.7);
    EXPECT_TRUE(RewardedAdController::_instence->IsRewardAd());
}

// Each full-screen format logs its own lines when its ad shows, opens and is destroyed.
struct FormatLines {
    const char* name;
    // Plain function pointers suffice because the lambdas below capture nothing. They look the
    // controller up through its static instance when called, since no game exists yet when the
    // parameter table is built.
    void (*show)();
    void (*destroy)();
    const char* prefix;      // how the format's lines begin
    // The whole log line, compared exactly, unlike the prefix above, which the tests complete
    // themselves.
    const char* destroyed;
    const char* showing;     // the line before the ad shows; empty where the format says nothing first
};

// AdsGame is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class FormatLog : public AdsGame, public ::testing::WithParamInterface<FormatLines> {};

TEST_P(FormatLog, AnOpenedAdIsLoggedInTheFormatsOwnWords) {
    start();
    GetParam().show();
    frames(2);
    // For the rewarded row, "Rewarded ad" becomes "Rewarded ad full screen content opened.", and
    // the other two lines are built the same way.
    const std::string prefix = GetParam().prefix;
    for (const std::string& line : {prefix + " full screen content opened.", prefix + " recorded an impression.",
                                   prefix + " paid 0 XXX."})
        EXPECT_TRUE(log.containsExact(line)) << line;
}

TEST_P(FormatLog, AShowIsAnnouncedAndAShowWithoutAnAdIsNotReady) {
    start();
    GetParam().show();
    const std::string showing = GetParam().showing;
    // The empty string marks the rewarded interstitial row. There the check is that no line
    // contains "Showing " at all, so an announcement in another format's words would fail it too.
    if (showing.empty()) EXPECT_FALSE(log.contains("Showing "));
    else EXPECT_EQ(log.count(showing), 1) << showing;
    EXPECT_TRUE(log.containsExact("AdLoadedStatus False"));
    // Destroying empties the slot. No frame runs before the second show, so no new load can be
    // answered in between, and the show has to report that nothing is ready.
    GetParam().destroy();
    GetParam().show();
    const std::string notReady = std::string(GetParam().prefix) + " is not ready yet.";
    EXPECT_TRUE(errorLogged(notReady)) << notReady;
}

TEST_P(FormatLog, ADestroyedAdIsLoggedInTheFormatsOwnWords) {
    start();
    GetParam().destroy();
    EXPECT_TRUE(log.containsExact(GetParam().destroyed)) << GetParam().destroyed;
}

// The interstitial row uses the high tier to stand for all three, which log under the same prefix.
// The last lambda turns each row's name into the test's suffix, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatLog,
    ::testing::Values(
        FormatLines{"AppOpen", [] { AppOpenAdController::_instence->ShowAd(); },
                    [] { AppOpenAdController::_instence->DestroyAd(); }, "App open ad", "Destroying app open ad.",
                    "Showing app open ad."},
        FormatLines{"Interstitial", [] { InterstitialAdController::_instence->ShowAdHigh(); },
                    [] { InterstitialAdController::_instence->DestroyAdHigh(); }, "Interstitial ad",
                    "Destroying interstitial ad.", "Showing interstitial ad."},
        FormatLines{"Rewarded", [] { RewardedAdController::_instence->ShowAd(); },
                    [] { RewardedAdController::_instence->DestroyAd(); }, "Rewarded ad", "Destroying rewarded ad.",
                    "Showing rewarded ad."},
        FormatLines{"RewardedInterstitial", [] { RewardedInterstitialAdController::_instence->ShowAd(); },
                    [] { RewardedInterstitialAdController::_instence->DestroyAd(); }, "Rewarded interstitial ad",
                    "Destroying rewarded interstitial ad.", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The banner's events share the full-screen formats' lines, in its own words.
TEST_F(AdsGame, ABannerClickIsLoggedInTheBannersOwnWords) {
    start();
    frames(2);
    engine::SceneObject* strip = engine.find("HouseBanner/Strip");
    ASSERT_NE(strip, nullptr);
    // This calls the button's first click handler directly, so neither layout nor pointer hit
    // testing plays a part. The frames after it let the click event reach the controller.
    strip->require<engine::Button>().onClick.front()();
    frames(2);
    EXPECT_TRUE(log.containsExact("Banner view was clicked."));
}

TEST_F(AdsGame, LoadErrorsAreLoggedPerFormat) {
    // Unlike unfilledUnits, which names single units, this error hits the loads of all formats.
    // The three interstitial tiers share one wording, so five lines cover seven requests.
    network.settings.loadError = "offline";
    start();
    for (const char* line : {"App open ad failed to load an ad with error : offline",
                             "Interstitial ad failed to load an ad with error : offline",
                             "Rewarded ad failed to load an ad with error : offline",
                             "Rewarded interstitial ad failed to load an ad with error : offline",
                             "Banner view failed to load an ad with error : offline"})
        EXPECT_TRUE(errorLogged(line)) << line;
}

TEST_F(AdsGame, RequestsCarryTheConsentAnswerAndAreDirectedAtChildren) {
    // start() adds the missing "answered" key with the value 1, so together with this the stored
    // state is a parent who declined.
    engine.prefs().setInt(keys::kNonPersonalisedAds, 1);
    start();
    // Without this check an empty request list would let the loop below pass without testing
    // anything.
    ASSERT_FALSE(network.requests.empty());
    for (auto& r : network.requests) {
        EXPECT_TRUE(r.request.nonPersonalised) << r.unitId;
        EXPECT_TRUE(r.request.childDirected) << r.unitId;
    }
}

struct ConsentState {
    const char* name;
    int answered, npa;   // -1: the key is absent
    bool nonPersonalised;
};

// Needs no game: a log and settings held in memory are enough to go from stored keys to a finished
// request.
class RequestConsent : public ::testing::TestWithParam<ConsentState> {};

// Personalised only once a parent has answered and accepted; a request never says otherwise.
TEST_P(RequestConsent, PersonalisedOnlyAfterAnAccept) {
    engine::Log log;
    engine::Prefs prefs(log);
    prefs.openInMemory();
    // A negative value skips the write, because an absent key is a case of its own and not the
    // same as a stored 0.
    if (GetParam().answered >= 0) prefs.setInt(keys::kConsentAnswered, GetParam().answered);
    if (GetParam().npa >= 0) prefs.setInt(keys::kNonPersonalisedAds, GetParam().npa);
    const engine::AdRequest r = engine::makeAdRequest(AdmobCalling::storedConsent(prefs));
    EXPECT_EQ(r.nonPersonalised, GetParam().nonPersonalised);
    EXPECT_TRUE(r.childDirected);
}

// Just one row, answered 1 with npa 0, may be personalised. In the last row the parent has
// answered but no choice is stored, and the missing key counts as a refusal.
INSTANTIATE_TEST_SUITE_P(Answers, RequestConsent,
                         ::testing::Values(ConsentState{"FirstStart", -1, -1, true},
                                           ConsentState{"NotYetAnswered", 0, 0, true},
                                           ConsentState{"Accepted", 1, 0, false},
                                           ConsentState{"Declined", 1, 1, true},
                                           ConsentState{"AnsweredWithoutChoice", 1, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before the consent is answered no ad of any format is asked for, so none can show: not the banner, and
// not the app-open ad when the parent comes back from the privacy page. The answer asks for every format
// with it; changing it later asks again.
TEST_F(AdsGame, NoAdIsAskedForBeforeTheConsentAnswerAndEveryFormatAfterIt) {
    // The key is written as 0 and not left out, because start() stores 1 when it finds no key.
    engine.prefs().setInt(keys::kConsentAnswered, 0);
    start();
    wait(1);
    EXPECT_TRUE(network.requests.empty());
    EXPECT_TRUE(log.containsExact("Ads wait for the consent answer."));
    engine.reportAppState(engine::AppState::Background);
    engine.reportAppState(engine::AppState::Foreground);
    frames(2);
    EXPECT_FALSE(adOnScreen());
    EXPECT_EQ(engine.find("HouseBanner"), nullptr);
    // The app-open ad must not even be tried before the answer; an attempt with an empty slot
    // would have logged this error.
    EXPECT_FALSE(errorLogged("App open ad is not ready yet."));

    // Declined: every format, not personalised.
    AdmobCalling::consentAnswered({.answered = true, .personalised = false});
    frames(2);
    const size_t formats = network.requests.size();
    ASSERT_EQ(formats, 7u);   // app open, banner, three interstitial tiers, rewarded, rewarded interstitial
    for (auto& r : network.requests) EXPECT_TRUE(r.request.nonPersonalised) << r.unitId;
    ASSERT_NE(engine.find("HouseBanner"), nullptr);
    AdmobCalling::consentAnswered({.answered = true, .personalised = false});   // the same again asks for nothing
    frames(2);
    EXPECT_EQ(network.requests.size(), formats);

    // Accepted after all: every format again, personalised; the fresh ads are ready.
    AdmobCalling::consentAnswered({.answered = true, .personalised = true});
    frames(2);
    ASSERT_EQ(network.requests.size(), 2 * formats);
    // The first seven entries are the declined requests from before, so with formats at 7 the
    // check covers indices 7 to 13.
    for (size_t i = formats; i < network.requests.size(); ++i)
        EXPECT_FALSE(network.requests[i].request.nonPersonalised) << network.requests[i].unitId;
    EXPECT_TRUE(RewardedAdController::_instence->IsRewardAd());
    EXPECT_TRUE(interstitials().IsLoadedHigh());
}

class AppOpen : public AdsGame {
protected:
    // Reports both changes, as leaving the game and coming back would, then runs one frame for
    // whatever the return brings up.
    void foreground() {
        engine.reportAppState(engine::AppState::Background);
        engine.reportAppState(engine::AppState::Foreground);
        frames(1);
    }
};

TEST_F(AppOpen, ShownOnReturnUnlessTheGameJustShowedAnAd) {
    start();
    RewardedAdController::_instence->ShowAd();
    AdmobCalling::isAdShow = true;   // as ShowReward sets it
    frames(1);
    closeAd();
    // The first return finds isAdShow set, clears it and shows nothing. The flag therefore covers
    // a single return, and the second foreground() below brings up the app-open ad.
    foreground();
    EXPECT_TRUE(log.containsExact("App State changed to : Foreground"));
    EXPECT_FALSE(AdmobCalling::isAdShow);
    EXPECT_FALSE(log.contains("Showing app open ad."));
    foreground();
    EXPECT_TRUE(log.containsExact("Showing app open ad."));
    EXPECT_TRUE(adOnScreen());
}

TEST_F(AppOpen, AnAdOlderThanFourHoursIsNotShown) {
    auto now = std::chrono::system_clock::now();
    AppOpenAdController::LocalClock::time_point fake = now;
    start();
    // The lambda holds fake by reference, so moving fake forward later moves the controller's
    // clock as well.
    AppOpenAdController::_instence->now = [&fake] { return fake; };
    // The ad from start() was loaded under the controller's own clock. Loading again ties the ad's
    // age to the fake one, and five hours later it is past the four-hour limit.
    AppOpenAdController::_instence->LoadAd();
    frames(1);
    fake = now + std::chrono::hours(5);
    foreground();
    EXPECT_TRUE(errorLogged("App open ad is not ready yet."));
    EXPECT_FALSE(adOnScreen());
}

TEST_F(AppOpen, AfterAReturnHomeOneForegroundShowsOneAdOrNone) {
    start();
    // Scene 0 builds the ad manager a second time. If two controllers then answered the same
    // foreground event, the first would clear isAdShow and the second would show an ad, so the
    // count of 0 below would be 1.
    engine.scenes().loadScene(0);   // the home button
    frames(3);
    AdmobCalling::isAdShow = true;
    // Lines from before the return home must not enter the counts below.
    log.clear();
    foreground();
    EXPECT_FALSE(AdmobCalling::isAdShow);
    EXPECT_EQ(log.count("Showing app open ad."), 0);
    foreground();
    EXPECT_EQ(log.count("Showing app open ad."), 1);
}

}  // namespace
}  // namespace adstest
