#pragma once
// Sound effects follow the sound switch: an effect plays only while it is on (AppController::isSound,
// read at the moment the effect would play). Behaviours that need nothing else of the game-wide state
// play their effects through this one call.
namespace engine {
class SoundSource;
}

namespace effects {

// Plays `sound` when the sound switch is on; nothing when there is no sound to play.
void play(engine::SoundSource* sound);

}  // namespace effects
