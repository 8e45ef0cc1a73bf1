// The parents' corner as a grown-up uses it: the ads answer changed either way (and the ads asked for
// again with it), the volumes, the play-time reminder and its break, the garage's pictures and emptying
// it, the language; and what a damaged settings file holds in their place.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <regex>

#include "content/Assets.h"
#include "content/scenes/Scenes.h"
#include "content/sound/SoundIds.h"
#include "parents/AdsAnswer.h"
#include "parents/GaragePictures.h"
#include "shell/BreakTime.h"
#include "shell/LanguageSetting.h"
#include "shell/PlayTimeReminder.h"
#include "shell/SoundLevels.h"
#include "tests/parents/CornerGame.h"

namespace {

using cornertest::CornerGame;

class Corner : public CornerGame {
protected:
    // From the start, as a player comes, with the consent answered (personalised or not) to the title.
    void startAnswered(int npa) {
        engine.prefs().setInt("AppConstant", 1);
        engine.prefs().setInt("AppConstant.npa", npa);
        start();
        play("wait 3.5\nexpect-scene CarSelectionScene1\n");
    }
    // The ad requests logged since the last clear: "FORMAT request for 'UNIT'" -> personalised or not.
    std::vector<std::pair<std::string, std::string>> requests() {
        static const std::regex line("House ads: (.+ request for '[^']+') \\(non-personalised: (yes|no), child-directed: yes\\)");
        std::vector<std::pair<std::string, std::string>> out;
        std::smatch m;
        for (const auto& l : log.lines())
            if (std::regex_match(l.text, m, line)) out.emplace_back(m[1], m[2]);
        return out;
    }
};

TEST_F(Corner, TheAdsAnswerChangesEitherWayAndEveryFormatIsAskedForAgainWithIt) {
    startAnswered(AdsAnswer::kPersonalised);
    const auto before = requests();
    ASSERT_GE(before.size(), 6u) << "every format was asked for at the start";
    for (auto& [request, nonPersonalised] : before) EXPECT_EQ(nonPersonalised, "no") << request;

    openCorner(0);
    EXPECT_EQ(component<engine::TextLabel>("Canvas/AdsPage/Now").text, "Now: ads may be chosen to suit your interests.");
    log.clear();
    play("tap-object Canvas/AdsPage/NotPersonalised\nframes 2\n");
    EXPECT_EQ(engine.prefs().getInt("AppConstant"), 1);
    EXPECT_EQ(engine.prefs().getInt("AppConstant.npa"), 1);
    EXPECT_EQ(component<engine::TextLabel>("Canvas/AdsPage/Now").text, "Now: ads are not personalised.");
    const auto after = requests();
    ASSERT_EQ(after.size(), before.size()) << "each format once more";
    for (size_t k = 0; k < after.size(); ++k) {
        EXPECT_EQ(after[k].first, before[k].first);
        EXPECT_EQ(after[k].second, "yes") << after[k].first;
    }

    // The same answer again asks for nothing; the other one asks for every format once more.
    log.clear();
    play("tap-object Canvas/AdsPage/NotPersonalised\nframes 2\n");
    EXPECT_TRUE(requests().empty());
    play("tap-object Canvas/AdsPage/Personalised\nframes 2\n");
    EXPECT_EQ(engine.prefs().getInt("AppConstant.npa"), 0);
    ASSERT_EQ(requests().size(), before.size());
    for (auto& [request, nonPersonalised] : requests()) EXPECT_EQ(nonPersonalised, "no") << request;

    play("tap-object Canvas/Back\nframes 2\nexpect-scene CarSelectionScene1\n");
}

TEST_F(Corner, BeforeTheConsentIsAnsweredTheCornerAnswersItAndTheAdsStart) {
    start("StartupScene");
    play("frames 2\nexpect-scene ConsentScene\n");
    EXPECT_TRUE(requests().empty()) << "no ad before the answer";
    openCorner(0);
    EXPECT_EQ(component<engine::TextLabel>("Canvas/AdsPage/Now").text, "Not answered yet: no ads are shown until you choose.");
    play("tap-object Canvas/AdsPage/NotPersonalised\nframes 2\n");
    EXPECT_EQ(engine.prefs().getInt("AppConstant"), 1);
    EXPECT_GE(requests().size(), 6u);
}

TEST_F(Corner, VolumesAreKeptAndWhatPlaysFollowsThemWhileTheTitleSwitchesStillTurnThemOnAndOff) {
    using soundlevels::Level;
    engine.prefs().setInt("AppConstant", 1);
    openCorner(1);
    play("tap-object Canvas/SoundPage/Music1\ntap-object Canvas/SoundPage/Sound2\nframes 1\n");
    EXPECT_EQ(engine.prefs().getInt(soundlevels::kMusicKey), int(Level::Low));
    EXPECT_EQ(engine.prefs().getInt(soundlevels::kSoundKey), int(Level::Medium));
    EXPECT_FLOAT_EQ(audio.lastVolume(content::sound::kChime), soundlevels::gain(Level::Medium)) << "the effect heard at once";
    play("tap-object Canvas/SoundPage/Music1\nframes 1\n");
    EXPECT_FLOAT_EQ(audio.lastVolume(content::sound::kMusic), soundlevels::gain(Level::Low)) << "a moment of music";
    play("wait 3.1\n");
    EXPECT_FALSE(component<engine::SoundSource>("Canvas/SoundPage/MusicPreview").isPlaying());

    // The title's music plays at the chosen volume; its switch still turns it off and on again.
    play("tap-object Canvas/Back\nframes 2\nexpect-scene CarSelectionScene1\n");
    const int started = audio.playCount(content::sound::kMusic);
    EXPECT_FLOAT_EQ(audio.lastVolume(content::sound::kMusic), soundlevels::gain(Level::Low));
    play("tap-object Canvas/Music\nframes 1\n");
    EXPECT_FALSE(component<engine::SoundSource>("Canvas/Music").isPlaying());
    EXPECT_EQ(engine.prefs().getInt("Music"), 0);
    play("tap-object Canvas/Music\nframes 1\n");
    EXPECT_TRUE(component<engine::SoundSource>("Canvas/Music").isPlaying());
    EXPECT_EQ(audio.playCount(content::sound::kMusic), started + 1);
    EXPECT_FLOAT_EQ(audio.lastVolume(content::sound::kMusic), soundlevels::gain(Level::Low));

    // Off is silence even with the switch on.
    openCorner(1);
    play("tap-object Canvas/SoundPage/Sound0\nframes 1\n");
    EXPECT_FLOAT_EQ(audio.lastVolume(content::sound::kChime), 0);
    EXPECT_FLOAT_EQ(audio.groupVolume(engine::SoundGroup::Effects), 0);
}

TEST_F(Corner, WithATitleSwitchOffItsPageSaysSoAndPlaysNoPreview) {
    engine.prefs().setInt("Music", 0);
    AppController::loadSharedState(engine.prefs());
    openCorner(1);
    EXPECT_TRUE(object("Canvas/SoundPage/MusicOff").activeSelf());
    EXPECT_FALSE(object("Canvas/SoundPage/SoundOff").activeSelf());
    play("tap-object Canvas/SoundPage/Music2\nframes 1\n");
    EXPECT_EQ(engine.prefs().getInt(soundlevels::kMusicKey), 2);
    EXPECT_EQ(audio.playCount(content::sound::kMusic), 0);
}

// What a damaged or foreign settings file may hold instead of a choice: each reads as its safe default
// with one warning, and the game goes on.
TEST(DamagedSettings, AValueThatIsNotAChoiceFallsBackWithALogLine) {
    struct Case {
        const char* key;
        int stored;
        bool warns;
    };
    const Case cases[] = {
        {soundlevels::kMusicKey, 3, false}, {soundlevels::kMusicKey, 4, true},  {soundlevels::kSoundKey, -1, true},
        {soundlevels::kSoundKey, 0, false}, {PlayTimeReminder::kMinutesKey, 20, false},
        {PlayTimeReminder::kMinutesKey, 15, true}, {PlayTimeReminder::kMinutesKey, -10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        engine::Log log;
        engine::LogRecorder rec(log);
        engine::Prefs prefs(log);
        prefs.openInMemory();
        prefs.setInt(c.key, c.stored);
        const bool volume = std::string(c.key) != PlayTimeReminder::kMinutesKey;
        const int read = volume ? int(soundlevels::read(prefs, c.key, log)) : PlayTimeReminder::minutes(prefs, log);
        EXPECT_EQ(read, c.warns ? (volume ? 3 : 0) : c.stored) << "high for a volume, off for the reminder";
        EXPECT_EQ(rec.lines().size(), c.warns ? 1u : 0u);
    }
}

TEST_F(Corner, TheBreakComesAfterTheChosenMinutesOfPlayOnTheScreenAndEndsOnlyThroughTheGate) {
    // No welcome-back ad over the title when the app returns (the game stands still under an ad).
    network.settings.fill[size_t(engine::AdFormat::AppOpen)] = false;
    startAnswered(1);
    openCorner(2);
    play("tap-object Canvas/PlayTimePage/Choice1\nframes 1\n");
    EXPECT_EQ(engine.prefs().getInt(PlayTimeReminder::kMinutesKey), 10);
    EXPECT_EQ(component<engine::TextLabel>("Canvas/PlayTimePage/Played").text, "Played since the last break: 0 minutes");
    playFor(120);   // the corner is not play
    play("tap-object Canvas/Back\nframes 1\n");

    playFor(4 * 60);
    // In the background the clock stands still.
    play("app background\n");
    playFor(20 * 60);
    play("app foreground\n");
    playFor(5 * 60 + 50);
    EXPECT_EQ(sceneName(), "CarSelectionScene1");
    playFor(15);
    EXPECT_EQ(sceneName(), "TimeForABreak");
    EXPECT_EQ(engine.prefs().getInt(PlayTimeReminder::kBreakKey), 1);
    EXPECT_TRUE(log.contains("Play time: 10 minutes played, time for a break"));

    // The car rolls in, yawns, drives on and sleeps; then the card. A child's taps change nothing.
    play("wait 2.3\n");
    EXPECT_TRUE(log.contains("Break: the car yawns"));
    play("wait 5\n");
    ASSERT_TRUE(component<BreakTime>("Break").asleep());
    EXPECT_TRUE(object("Canvas/Card").activeSelf());
    play("tap 960 540\ntap-object Canvas/Card/GrownUps\ntap 300 300\nframes 2\n");
    EXPECT_EQ(sceneName(), "TimeForABreak");

    play("press-object Canvas/Card/GrownUps\nwait 2.1\nrelease\nframes 1\n");
    answerGate(false);
    play("wait 1.3\n");
    EXPECT_EQ(sceneName(), "TimeForABreak") << "a wrong answer leaves the break as it is";
    play("press-object Canvas/Card/GrownUps\nwait 2.1\nrelease\nframes 1\n");
    answerGate();
    play("frames 2\n");
    EXPECT_EQ(sceneName(), "CarSelectionScene1");
    EXPECT_FALSE(engine.prefs().hasKey(PlayTimeReminder::kBreakKey));
    EXPECT_LT(PlayTimeReminder::find(engine)->played(), 1.0) << "the count starts again";
}

TEST_F(Corner, ABreakDueWhenTheGameWasClosedComesBackAfterTheSplash) {
    engine.prefs().setInt(PlayTimeReminder::kMinutesKey, 20);
    engine.prefs().setInt(PlayTimeReminder::kBreakKey, 1);
    engine.prefs().setInt("AppConstant", 1);
    start();
    play("wait 3.5\nexpect-scene TimeForABreak\n");
    // The parents' corner is still open to a grown-up, and the break is there again after it.
    openCorner(0);
    playFor(30);
    EXPECT_EQ(sceneName(), "ParentsCorner");
    play("tap-object Canvas/Back\nframes 3\nexpect-scene TimeForABreak\n");
}

TEST_F(Corner, APictureOfAKeptCarIsSavedAndTheGarageEmptiesOnlyAfterAskingAgain) {
    keepCar(3, {40, 90, 230, 255});
    keepCar(5, {230, 60, 40, 255});
    openCorner(3);
    auto& pictures = component<GaragePictures>("Canvas/GaragePage");
    ASSERT_EQ(pictures.cars().size(), 2u);
    EXPECT_FALSE(object("Canvas/GaragePage/Car2").activeSelf());
    EXPECT_EQ(pictures.picked(), 0) << "the newest is picked";

    play("tap-object Canvas/GaragePage/Car1\ntap-object Canvas/GaragePage/Save\nframes 1\n");
    ASSERT_EQ(device.savedPictures.size(), 1u);
    const auto& [name, png] = device.savedPictures[0];
    EXPECT_EQ(name, "Bubble Car Wash - car " + std::to_string(pictures.cars()[1].number) + ".png");
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), int(png.size()), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, garage::Garage::kPictureWidth);
    EXPECT_EQ(h, garage::Garage::kPictureHeight);
    // Opaque all over (a backdrop where the car is not), and the blue car in the middle.
    bool opaque = true;
    for (int i = 0; i < w * h; ++i) opaque &= pixels[i * 4 + 3] == 255;
    EXPECT_TRUE(opaque);
    const stbi_uc* middle = pixels + (size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4;
    EXPECT_GT(middle[2], 200);
    EXPECT_LT(middle[0], 80);
    stbi_image_free(pixels);
    EXPECT_EQ(component<engine::TextLabel>("Canvas/GaragePage/Result").text, "Saved to " + name);

    // Emptying asks first; keeping the cars keeps them.
    play("tap-object Canvas/GaragePage/Empty\n");
    EXPECT_TRUE(object("Canvas/GaragePage/Confirm").activeSelf());
    EXPECT_EQ(component<engine::TextLabel>("Canvas/GaragePage/Confirm/Text").text,
              "Take all 2 cars out of the garage? This cannot be undone.");
    play("tap-object Canvas/GaragePage/Confirm/Keep\n");
    EXPECT_EQ(garage_->cars().size(), 2u);
    play("tap-object Canvas/GaragePage/Empty\ntap-object Canvas/GaragePage/Confirm/Empty\nframes 1\n");
    EXPECT_TRUE(garage_->cars().empty());
    EXPECT_FALSE(object("Canvas/GaragePage/Car0").activeSelf());
    EXPECT_FALSE(object("Canvas/GaragePage/Save").activeSelf());
    EXPECT_FALSE(object("Canvas/GaragePage/Empty").activeSelf());
}

TEST_F(Corner, AChosenLanguageIsKeptAndTheCornerSpeaksItAtOnce) {
    engine.catalogue().load(content::Assets::defaultDir() / "lang", "en", engine.log());
    openCorner(4);
    play("tap-object Canvas/LanguagePage/Language2\nframes 2\nexpect-scene ParentsCorner\n");   // Deutsch, after the device's and English
    EXPECT_EQ(engine.catalogue().language(), "de");
    EXPECT_EQ(engine.prefs().getInt("Language de"), 1);
    EXPECT_EQ(component<engine::TextLabel>("Canvas/Heading").text, "<b>Elternbereich</b>");
    EXPECT_TRUE(object("Canvas/LanguagePage").activeSelf()) << "it stays on the language page";

    play("tap-object Canvas/LanguagePage/Language0\nframes 2\n");
    EXPECT_EQ(engine.catalogue().language(), "en") << "the device's";
    for (auto& [key, value] : engine.prefs().all()) EXPECT_NE(key.rfind(languagesetting::kKeyPrefix, 0), 0u) << key;
}

// Past the gate already: the privacy policy opens at once, with no second question on the way.
TEST_F(Corner, TheAboutPageShowsTheVersionAndOpensThePrivacyPolicyAtOnce) {
    openCorner(5);
    const std::string version = component<engine::TextLabel>("Canvas/AboutPage/Version").text;
    EXPECT_TRUE(std::regex_match(version, std::regex("Game version [0-9]+\\.[0-9]+\\.[0-9]+"))) << version;
    play("tap-object Canvas/AboutPage/Privacy\nframes 1\nexpect-scene ParentsCorner\n");
    EXPECT_EQ(device.openedLinks, std::vector<std::string>{content::privacyPolicyPage(engine.catalogue())});
}

}  // namespace
