/*
 * Reads the music flag once, on awake, so switching it on later starts nothing here.
 */
#include "shell/GameMusic.h"

#include "engine/Engine.h"
#include "engine/SoundSource.h"
#include "shell/AppController.h"

void GameMusic::awake() {
    if (AppController::isMusic) object().require<engine::SoundSource>().play();
}
