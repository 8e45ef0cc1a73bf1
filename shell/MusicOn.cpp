#include "shell/MusicOn.h"

#include "engine/Engine.h"
#include "engine/SoundSource.h"
#include "engine/ui/Ui.h"
#include "settings/Keys.h"
#include "shell/AppController.h"

// A first start writes "Music" = 1. Only the off state is applied here: the scene shows the on image.
void MusicOn::awake() {
    if (!prefs().hasKey(keys::kMusic)) prefs().setInt(keys::kMusic, 1);
    if (prefs().getInt(keys::kMusic, 0) != 0) return;
    AppController::isMusic = false;
    object().require<engine::Image>().sprite = Moff;
    object().require<engine::SoundSource>().stop();
}

void MusicOn::Onclick() {
    auto& image = object().require<engine::Image>();
    auto& music = object().require<engine::SoundSource>();
    if (prefs().getInt(keys::kMusic, 0) == 1) {
        image.sprite = Moff;
        music.stop();
        AppController::isMusic = false;
        prefs().setInt(keys::kMusic, 0);
    } else {
        image.sprite = Mon;
        music.play();
        AppController::isMusic = true;
        prefs().setInt(keys::kMusic, 1);
    }
}
