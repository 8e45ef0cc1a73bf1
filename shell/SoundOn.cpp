#include "shell/SoundOn.h"

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "settings/Keys.h"
#include "shell/AppController.h"

void SoundOn::awake() {
    if (!prefs().hasKey(keys::kSound)) prefs().setInt(keys::kSound, 1);
    if (prefs().getInt(keys::kSound, 0) != 0) return;
    AppController::isSound = false;
    object().require<engine::Image>().sprite = Soff;
}

// Switching off does not cut effects already playing; it only keeps new ones from starting.
void SoundOn::Click() {
    auto& image = object().require<engine::Image>();
    if (prefs().getInt(keys::kSound, 0) == 1) {
        image.sprite = Soff;
        AppController::isSound = false;
        prefs().setInt(keys::kSound, 0);
    } else {
        image.sprite = Son;
        AppController::isSound = true;
        prefs().setInt(keys::kSound, 1);
    }
}
