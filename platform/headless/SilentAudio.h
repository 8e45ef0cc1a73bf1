#pragma once
// Sound output without a device: nothing is heard, but a voice reports "playing" for its clip's length
// (or until stopped, for loops), advanced by the frame time.
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace headless {

class SilentAudio : public engine::AudioOut {
public:
    void addClip(engine::AudioClipPtr clip) override;
    bool hasClip(const std::string& id) const override;
    int play(const std::string& clipId, bool loop, float volume) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void advance(float dt) override;

    // Tests: how often each clip was started.
    int playCount(const std::string& clipId) const;
    // The volume the clip last started at, its group's volume applied; -1 if it never started.
    float lastVolume(const std::string& clipId) const;
    // A clip that was never added still "plays" for this long, so scenes work without the sound kit.
    float unknownClipLength = 1.0f;

private:
    struct Voice {
        int id;
        bool loop;
        float remaining;   // seconds left, for a voice that does not loop
    };
    std::map<std::string, engine::AudioClipPtr> clips_;
    std::map<std::string, int> counts_;
    std::map<std::string, float> lastVolumes_;
    std::vector<Voice> voices_;
    int nextVoice_ = 1;
};

}  // namespace headless
