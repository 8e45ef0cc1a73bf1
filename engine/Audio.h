#pragma once
// Sound output as the engine sees it. Clips are synthesised PCM registered by id; sound sources play
// them on voices. The front end supplies a real mixer, the headless build a silent one that still
// reports a voice as playing for its clip's length.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string id;
    int sampleRate = 44100;
    int channels = 1;               // 1 mono, 2 interleaved stereo
    std::vector<int16_t> samples;   // interleaved
    bool music = false;             // streamed as background music rather than mixed as an effect
    float lengthSeconds() const {
        return channels > 0 && sampleRate > 0 ? float(samples.size()) / float(channels * sampleRate) : 0.0f;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The two groups a player sets the volume of: the background music and every other sound.
enum class SoundGroup { Music, Effects };

class AudioOut {
public:
    virtual ~AudioOut() = default;
    virtual void addClip(AudioClipPtr clip) = 0;
    virtual bool hasClip(const std::string& id) const = 0;
    // Starts a clip from its beginning; returns a voice id, or -1 when the clip is unknown.
    virtual int play(const std::string& clipId, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual bool isPlaying(int voice) const = 0;
    // Called once per frame with the frame time (the silent output keeps its voices' clocks with it);
    // not while the game is paused.
    virtual void advance(float dt) { (void)dt; }
    // While paused (a full-screen ad on screen) every voice holds where it is, and goes on after.
    virtual void setPaused(bool paused) { (void)paused; }

    // The player's volume of a group, 0 (silent) to 1 (as loud as the clips are made): a voice started
    // from now on plays at its own volume times its group's. A voice already playing keeps its volume.
    void setGroupVolume(SoundGroup group, float volume) { groupVolume_[int(group)] = volume; }
    float groupVolume(SoundGroup group) const { return groupVolume_[int(group)]; }
    float groupVolume(bool music) const { return groupVolume(music ? SoundGroup::Music : SoundGroup::Effects); }

private:
    float groupVolume_[2] = {1.0f, 1.0f};
};

}  // namespace engine
