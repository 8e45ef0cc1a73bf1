/*
 * Stores each chosen level before applying it, because apply takes the levels from the
 * preferences, and stops one preview before starting the other so that they do not overlap.
 */
#include "parents/VolumeChoice.h"

#include "engine/Engine.h"
#include "shell/AppController.h"
#include "shell/SoundEffects.h"
#include "shell/SoundLevels.h"

void VolumeChoice::start() {
    Music.show(int(soundlevels::read(prefs(), soundlevels::kMusicKey, log())));
    Sound.show(int(soundlevels::read(prefs(), soundlevels::kSoundKey, log())));
    MusicSwitchedOff->setActive(!AppController::isMusic);
    SoundSwitchedOff->setActive(!AppController::isSound);
}

void VolumeChoice::ChooseMusic(int level) {
    if (level < 0 || level > int(soundlevels::Level::High)) return;
    prefs().setInt(soundlevels::kMusicKey, level);
    soundlevels::apply(prefs(), audio(), log());
    Music.show(level);
    log().debug("Parents' corner: music volume " + std::to_string(level));
    SoundPreview->stop();
    // With music switched off the new level is still stored and shown, only not played.
    if (!AppController::isMusic) return;
    MusicPreview->play();
    // Drops the stop left over from an earlier tap: a second choice 2 seconds after the first
    // would otherwise be cut off after 1 second instead of kPreviewFor.
    cancelInvoke("StopPreview");
    invoke("StopPreview", kPreviewFor);
}

void VolumeChoice::ChooseSound(int level) {
    if (level < 0 || level > int(soundlevels::Level::High)) return;
    prefs().setInt(soundlevels::kSoundKey, level);
    soundlevels::apply(prefs(), audio(), log());
    Sound.show(level);
    log().debug("Parents' corner: sound effects volume " + std::to_string(level));
    MusicPreview->stop();
    effects::play(&*SoundPreview);
}

void VolumeChoice::StopPreview() { MusicPreview->stop(); }
