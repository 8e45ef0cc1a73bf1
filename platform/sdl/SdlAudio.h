#pragma once
// The engine's sound output on SDL2_mixer. Clips are converted once, when added, to the device's own
// format. Effects mix on a pool of channels (many overlap; when all are busy the oldest effect gives
// way); music plays on a channel of its own and loops without a gap. A voice is "playing" exactly while
// its channel plays it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"

struct Mix_Chunk;

namespace sdl {

class SdlAudio : public engine::AudioOut {
public:
    static constexpr int kChannels = 32;  // channel 0 is the music's

    // Opens the default sound device; nullptr with the reason when there is none.
    static std::unique_ptr<SdlAudio> open(engine::Log& log, std::string& why);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void addClip(engine::AudioClipPtr clip) override;
    bool hasClip(const std::string& id) const override;
    int play(const std::string& clipId, bool loop, float volume) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setPaused(bool paused) override;

private:
    struct Clip {
        engine::AudioClipPtr source;
        std::vector<unsigned char> pcm;  // in the device's format
        Mix_Chunk* chunk = nullptr;
    };
    SdlAudio(engine::Log& log, int frequency, unsigned short format, int channels);
    void haltChannelsPlaying(const Mix_Chunk* chunk);

    engine::Log& log_;
    int frequency_;
    unsigned short format_;
    int deviceChannels_;
    std::map<std::string, std::unique_ptr<Clip>> clips_;
    int voiceOnChannel_[kChannels] = {};
    int nextSerial_ = 1;
};

}  // namespace sdl
