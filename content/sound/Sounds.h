#pragma once
// Every sound and the music of the game, synthesised at start-up (ids in content/sound/SoundIds.h).
#include <vector>

#include "engine/Audio.h"

namespace content {

std::vector<engine::AudioClipPtr> synthesiseSounds();

// The two halves of it, also used on their own by the start-up measure.
std::vector<engine::AudioClipPtr> synthesiseEffects();
engine::AudioClipPtr synthesiseMusic();

}  // namespace content
