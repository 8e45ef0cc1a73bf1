#include "shell/SoundEffects.h"

#include "engine/SoundSource.h"
#include "shell/AppController.h"

namespace effects {

void play(engine::SoundSource* sound) {
    if (sound && AppController::isSound) sound->play();
}

}  // namespace effects
