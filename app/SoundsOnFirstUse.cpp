/*
 * Fills the wrapped output with the game's sounds once, before the first lookup or play is
 * forwarded.
 */
#include "app/SoundsOnFirstUse.h"

#include "app/Game.h"

namespace app {

void SoundsOnFirstUse::synthesise() const {
    if (synthesised_) return;
    synthesised_ = true;
    addGameSounds(out_);
}

bool SoundsOnFirstUse::hasClip(const std::string& id) const {
    // A lookup also triggers synthesis, otherwise an early one would miss the game's clips.
    synthesise();
    return out_.hasClip(id);
}

int SoundsOnFirstUse::play(const std::string& clipId, bool loop, float volume) {
    synthesise();
    return out_.play(clipId, loop, volume);
}

}  // namespace app
