/*
 * Simulates playback by bookkeeping alone. play() adds a voice with its clip's length, advance()
 * takes the frame time off it and drops it at zero, and isPlaying() merely looks for the id. Start
 * counts and volumes are kept by clip id, apart from the voices, so they outlast them.
 */
#include "platform/headless/SilentAudio.h"

#include <algorithm>

namespace headless {

void SilentAudio::addClip(engine::AudioClipPtr clip) { clips_[clip->id] = std::move(clip); }

bool SilentAudio::hasClip(const std::string& id) const { return clips_.count(id) > 0; }

int SilentAudio::play(const std::string& clipId, bool loop, float volume) {
    ++counts_[clipId];
    auto it = clips_.find(clipId);
    lastVolumes_[clipId] = volume * groupVolume(it != clips_.end() && it->second->music);
    const float length = it != clips_.end() ? it->second->lengthSeconds() : unknownClipLength;
    const int id = nextVoice_++;
    voices_.push_back({id, loop, length});
    return id;
}

void SilentAudio::stop(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool SilentAudio::isPlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudio::advance(float dt) {
    // A looping voice is left alone and goes only through stop(). A 1 s clip advanced by 0.25 is
    // dropped on the fourth call.
    for (auto& v : voices_)
        if (!v.loop) v.remaining -= dt;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

float SilentAudio::lastVolume(const std::string& clipId) const {
    auto it = lastVolumes_.find(clipId);
    return it == lastVolumes_.end() ? -1.0f : it->second;
}

int SilentAudio::playCount(const std::string& clipId) const {
    auto it = counts_.find(clipId);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace headless
