/*
 * Plays clips through SDL_mixer, one channel per voice. open() starts the device and hands the
 * format it really got to the constructor; addClip() converts samples to that format, and play()
 * picks a channel and returns a voice number that contains it. stop() and isPlaying() get the
 * channel back from the number and compare it with voiceOnChannel_, so a number from an earlier
 * sound does not touch the one that replaced it.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace sdl {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kEffectsGroup = 1;

// Undoes the packing in play(): serial 3 on channel 5 is voice 3 * 32 + 5 = 101, and 101 % 32 is 5
// again.
int channelOf(int voice) {
    return voice % SdlAudio::kChannels;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(engine::Log& log, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with other values than those asked for, and clips must be
    // converted to the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // the music's, out of reach of effects
    Mix_GroupChannels(1, kChannels - 1, kEffectsGroup);
    return std::unique_ptr<SdlAudio>(new SdlAudio(log, frequency, format, channels));
}

SdlAudio::SdlAudio(engine::Log& log, int frequency, unsigned short format, int channels)
    : log_(log), frequency_(frequency), format_(format), deviceChannels_(channels) {
    std::fill(std::begin(voiceOnChannel_), std::end(voiceOnChannel_), -1);
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [id, clip] : clips_) Mix_FreeChunk(clip->chunk);  // the samples are ours, not the chunk's
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::haltChannelsPlaying(const Mix_Chunk* chunk) {
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
}

void SdlAudio::addClip(engine::AudioClipPtr clip) {
    if (!clip) return;
    if (clip->samples.empty() || clip->sampleRate <= 0 || clip->channels < 1 || clip->channels > 2) {
        log_.warning("sound clip '" + clip->id + "' has no usable samples; it stays silent");
        return;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip->channels), clip->sampleRate, format_, Uint8(deviceChannels_),
                          frequency_) < 0) {
        log_.warning("sound clip '" + clip->id + "' cannot be converted for the sound device: " + SDL_GetError());
        return;
    }
    auto entry = std::make_unique<Clip>();
    entry->source = clip;
    const size_t bytes = clip->samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer must hold the largest intermediate size: 2000 bytes
    // with a len_mult of 4 need 8000. Afterwards it is cut to the converted length.
    entry->pcm.resize(bytes * size_t(std::max(1, cvt.len_mult)));
    std::memcpy(entry->pcm.data(), clip->samples.data(), bytes);
    if (cvt.needed) {
        cvt.len = int(bytes);
        cvt.buf = entry->pcm.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            log_.warning("sound clip '" + clip->id + "' cannot be converted for the sound device: " + SDL_GetError());
            return;
        }
        entry->pcm.resize(size_t(cvt.len_cvt));
    } else {
        entry->pcm.resize(bytes);
    }
    // The chunk points into pcm without copying it, so pcm must not be resized from here on and
    // must live as long as the chunk.
    entry->chunk = Mix_QuickLoad_RAW(entry->pcm.data(), Uint32(entry->pcm.size()));
    if (!entry->chunk) {
        log_.warning("sound clip '" + clip->id + "' cannot be loaded: " + std::string(Mix_GetError()));
        return;
    }
    // The old clip of this id is replaced only now, so a new one that failed above leaves it
    // playable.
    auto& slot = clips_[clip->id];
    if (slot) {
        haltChannelsPlaying(slot->chunk);
        Mix_FreeChunk(slot->chunk);
    }
    slot = std::move(entry);
}

bool SdlAudio::hasClip(const std::string& id) const {
    return clips_.count(id) > 0;
}

int SdlAudio::play(const std::string& clipId, bool loop, float volume) {
    auto it = clips_.find(clipId);
    if (it == clips_.end()) return -1;
    const Clip& clip = *it->second;
    int channel;
    if (clip.source->music) {
        channel = kMusicChannel;
    } else {
        channel = Mix_GroupAvailable(kEffectsGroup);
        if (channel < 0) channel = Mix_GroupOldest(kEffectsGroup);
        if (channel < 0) return -1;
    }
    Mix_HaltChannel(channel);
    volume *= groupVolume(clip.source->music);
    // The 0.5 rounds to the nearest step: volume 0.3 gives 38.4 + 0.5, cut to 38 of 128.
    Mix_Volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    // A looping chunk restarts inside the same mix pass: music loops without a gap.
    if (Mix_PlayChannel(channel, clip.chunk, loop ? -1 : 0) < 0) return -1;
    // The mask keeps the number positive and within an int: at most 0xffffff * 32 + 31 =
    // 536870911.
    const int voice = (nextSerial_++ & 0xffffff) * kChannels + channel;
    voiceOnChannel_[channel] = voice;
    return voice;
}

void SdlAudio::stop(int voice) {
    if (voice < 0) return;
    const int ch = channelOf(voice);
    if (voiceOnChannel_[ch] != voice) return;
    Mix_HaltChannel(ch);
    voiceOnChannel_[ch] = -1;
}

bool SdlAudio::isPlaying(int voice) const {
    if (voice < 0) return false;
    const int ch = channelOf(voice);
    // A sound that ends by itself leaves its number in voiceOnChannel_, so the mixer has to be
    // asked as well.
    return voiceOnChannel_[ch] == voice && Mix_Playing(ch);
}

void SdlAudio::setPaused(bool paused) {
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace sdl
