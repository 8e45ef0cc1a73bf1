/*
 * Holds at most one voice at a time on the engine's audio output; voice_ is -1 when there is none.
 */
#include "engine/SoundSource.h"

#include "engine/Context.h"

namespace engine {

void SoundSource::play() {
    ++playCount_;
    if (!attached()) return;
    AudioOut& out = engine().audio();
    // Overwriting the id without stopping it first would leave a looping voice that stop() can no
    // longer reach.
    if (voice_ >= 0) out.stop(voice_);
    voice_ = out.play(clip, loop, volume);
    engine().noteSoundStarted(clip, object().path());
}

void SoundSource::stop() {
    if (voice_ >= 0 && attached()) engine().audio().stop(voice_);
    voice_ = -1;
}

bool SoundSource::isPlaying() const { return voice_ >= 0 && attached() && engine().audio().isPlaying(voice_); }

void SoundSource::detachFromEngine() { stop(); }

void SoundSource::onObjectActivated() {
    if (playOnAwake) play();
}

}  // namespace engine
