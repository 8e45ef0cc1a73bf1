#include "shell/Homebtn.h"

#include "engine/Engine.h"
#include "engine/SoundSource.h"
#include "shell/AppController.h"

void Homebtn::Home() {
    if (AppController::isSound) object().require<engine::SoundSource>().play();
    invoke("Homescene", 0.5f);
}

// The start-up sequence runs again; the consent is already answered, so it is only a splash.
void Homebtn::Homescene() { scenes().loadScene(0); }
