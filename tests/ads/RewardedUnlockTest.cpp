// Rewarded unlocks: a watched video frees the item whose badge offered it, for good.
#include "tests/ads/AdsGame.h"

namespace adstest {
namespace {

// Follows an unlock from offer to reward. WatchRewardedVideo() on a badge makes it the one waiting
// offer and opens the confirm panel, ShowReward() puts the ad on screen, and the end of the
// countdown sends the reward to the waiting badge. That frees its item, stores 1 under the item's
// object name and hides the badge. watch() leaves the card open, so a test that needs it gone
// calls closeAd().
class Unlock : public AdsGame {
protected:
    RewardedVideoAdCaller& badge(const std::string& path) { return find(path).require<RewardedVideoAdCaller>(); }
    // Confirms the offered video and watches it to the end of its countdown.
    void watch() {
        manager().ShowReward();
        // The extra 0.2 s is ten frames, so the countdown has run out for certain.
        wait(network.settings.rewardCountdown + 0.2);
    }
};

TEST_F(Unlock, AWatchedVideoUnlocksTheCarAndStoresItsFlag) {
    start();
    // The play scene builds the lock inactive; unless it is switched on here, the later check that
    // it was hidden would prove nothing.
    find("fire_engine/Lock").setActive(true);
    badge("fire_engine/Lock").WatchRewardedVideo();
    EXPECT_TRUE(manager().sureVideo->activeSelf());
    watch();
    EXPECT_TRUE(log.containsExact("give reward here"));
    EXPECT_TRUE(log.containsExact("Tamsor RewardGiven"));
    EXPECT_TRUE(log.containsExact("Tamsor carSelect"));
    EXPECT_EQ(engine.prefs().getInt("fire_engine"), 1);
    EXPECT_FALSE(find("fire_engine").require<SelectScript>().isReward);
    EXPECT_FALSE(find("fire_engine/Lock").activeSelf());
    EXPECT_FALSE(RewardedVideoAdCaller::instance);
    closeAd();
    EXPECT_TRUE(log.containsExact("Rewarded ad full screen content closed."));
}

TEST_F(Unlock, ClosingTheVideoEarlyGivesNothing) {
    start();
    badge("fire_engine/Lock").WatchRewardedVideo();
    manager().ShowReward();
    // Closes one second before the reward is due; the two seconds waited afterwards pass that
    // moment, so a late reward would show up.
    wait(network.settings.rewardCountdown - 1);
    closeAd();
    wait(2);
    EXPECT_FALSE(log.contains("Tamsor RewardGiven"));
    EXPECT_EQ(engine.prefs().getInt("fire_engine"), 0);
    EXPECT_TRUE(RewardedVideoAdCaller::instance) << "the offer stays until the next one";
}

// There is room for one waiting badge, so the second offer replaces the first and a single video
// frees a single item.
TEST_F(Unlock, OnlyTheLastOfferedStickerIsUnlocked) {
    start();
    badge("StickerStars/Badge").WatchRewardedVideo();
    badge("StickerHearts/Badge").WatchRewardedVideo();
    watch();
    EXPECT_EQ(engine.prefs().getInt("StickerHearts"), 1);
    EXPECT_FALSE(find("StickerHearts").require<Sticker>().isReward);
    EXPECT_FALSE(find("StickerHearts/Badge").activeSelf());
    EXPECT_EQ(engine.prefs().getInt("StickerStars"), 0);
    EXPECT_TRUE(find("StickerStars").require<Sticker>().isReward);
    EXPECT_FALSE(log.contains("Tamsor carSelect"));
}

// The ad still reports its reward, but the handling stops at the empty reference, before anything
// is unlocked.
TEST_F(Unlock, ARewardWithNoBadgeWaitingIsLoggedAndDropped) {
    start();
    manager().ShowReward();
    wait(network.settings.rewardCountdown + 0.2);
    EXPECT_TRUE(log.containsExact("give reward here"));
    EXPECT_TRUE(log.contains("missing object"));
    EXPECT_FALSE(log.contains("Tamsor RewardGiven"));
}

TEST_F(Unlock, ARewardAfterTheBadgeSceneWasLeftUnlocksNothing) {
    start();
    badge("StickerStars/Badge").WatchRewardedVideo();
    manager().ShowReward();
    // The ad outlives the scene change. A new badge now sits at the same path, yet the offer still
    // refers to the destroyed one, so the reward must not pass to the newcomer.
    engine.scenes().loadScene(1);   // the play scene again: the old badge is gone
    wait(network.settings.rewardCountdown + 0.2);
    EXPECT_TRUE(log.contains("missing object: the referenced object was destroyed"));
    EXPECT_EQ(engine.prefs().getInt("StickerStars"), 0);
}

TEST_F(Unlock, TheRewardedInterstitialRewardsToo) {
    // With no rewarded ad to be had, ShowReward() falls back to the rewarded interstitial, and the
    // reward takes the same way to the badge.
    network.settings.fill[size_t(engine::AdFormat::Rewarded)] = false;
    start();
    badge("StickerStars/Badge").WatchRewardedVideo();
    watch();
    EXPECT_TRUE(log.containsExact("Rewarded interstitial ad rewarded : 1"));
    EXPECT_EQ(engine.prefs().getInt("StickerStars"), 1);
}

}  // namespace
}  // namespace adstest
