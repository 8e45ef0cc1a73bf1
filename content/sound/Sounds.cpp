/*
 * Collects the effect clips first and appends the music as the last entry.
 */
#include "content/sound/Sounds.h"

namespace content {

std::vector<engine::AudioClipPtr> synthesiseSounds() {
    auto clips = synthesiseEffects();
    clips.push_back(synthesiseMusic());
    return clips;
}

}  // namespace content
