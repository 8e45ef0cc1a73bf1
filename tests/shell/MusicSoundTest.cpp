// The music and sound switches on the title screen, with the stored settings behind them.
#include "engine/SoundSource.h"
#include "engine/ui/Ui.h"
#include "settings/Keys.h"
#include "shell/MusicOn.h"
#include "shell/SoundOn.h"
#include "tests/shell/ShellGame.h"

namespace {

class Switches : public shelltest::ShellGame {
protected:
    engine::Image& image(const std::string& path) { return component<engine::Image>(path); }
    // The sound source sits on the same object as the music switch and its image.
    engine::SoundSource& music() { return component<engine::SoundSource>("Canvas/Music"); }
};

TEST_F(Switches, AFirstStartStoresBothOnShowsTheOnImagesAndPlaysTheMusic) {
    start("CarSelectionScene1");
    // The preferences begin empty, so both values of 1 must have been written by the scene itself.
    play("frames 1\nexpect-pref Music 1\nexpect-pref Sound 1");
    // Compared with the switch's own sprite field, so the test holds whichever picture the scene
    // assigns.
    EXPECT_EQ(image("Canvas/Music").sprite, component<MusicOn>("Canvas/Music").Mon);
    EXPECT_EQ(image("Canvas/Sound").sprite, component<SoundOn>("Canvas/Sound").Son);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(AppController::isMusic && AppController::isSound);
}

TEST_F(Switches, StoredOffSettingsAreShownAndKeepEverySoundQuiet) {
    // Both zeros go in before start(), since the fixture resets the static flags and only the
    // store can turn them off.
    engine.prefs().setInt(keys::kMusic, 0);
    engine.prefs().setInt(keys::kSound, 0);
    start("CarSelectionScene1");
    play("frames 1");
    EXPECT_EQ(image("Canvas/Music").sprite, component<MusicOn>("Canvas/Music").Moff);
    EXPECT_EQ(image("Canvas/Sound").sprite, component<SoundOn>("Canvas/Sound").Soff);
    EXPECT_FALSE(AppController::isMusic);
    EXPECT_FALSE(AppController::isSound);
    // No music in this scene, nor in one loaded later; no click on the way.
    play(std::string(shelltest::kTitleToWashing) + "tap-object Canvas/Back\nframes 1\nexpect-scene CarSelectionScene1");
    // One audio output serves the whole trip, so zero covers the title, the dirt drive, the
    // washing scene and the way back, including the taps on the buttons between them.
    EXPECT_EQ(audio.playCount("music"), 0);
    EXPECT_EQ(audio.playCount("click"), 0);
}

TEST_F(Switches, ClicksChangeTheFlagTheImageAndTheStoreTogether) {
    start("CarSelectionScene1");
    // Both switches start on, so one tap each turns them off and the second round of taps turns
    // them on again.
    play("frames 1\n"
         "tap-object Canvas/Music\nexpect-pref Music 0\n"
         "tap-object Canvas/Sound\nexpect-pref Sound 0");
    EXPECT_FALSE(music().isPlaying());
    EXPECT_FALSE(AppController::isMusic);
    EXPECT_FALSE(AppController::isSound);
    EXPECT_EQ(image("Canvas/Sound").sprite, component<SoundOn>("Canvas/Sound").Soff);

    // Read while the music is off, so the play from the first start is already counted. If that
    // made 1, the tap below must bring it to 2.
    const int starts = audio.playCount("music");
    play("tap-object Canvas/Music\nexpect-pref Music 1\n"
         "tap-object Canvas/Sound\nexpect-pref Sound 1");
    // Switching music on again starts it from the beginning.
    EXPECT_EQ(audio.playCount("music"), starts + 1);
    // The count shows only that a play began; this checks that it is still running.
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(AppController::isMusic && AppController::isSound);
    EXPECT_EQ(image("Canvas/Music").sprite, component<MusicOn>("Canvas/Music").Mon);
}

}  // namespace
