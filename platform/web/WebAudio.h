#pragma once
// Sound in the browser through OpenAL (Web Audio underneath): every clip one buffer, voices on a fixed
// pool of sources. The page unlocks the browser's audio on the first touch, as browsers require; until
// then (and while the tab is hidden) nothing is started, so the browser has nothing to warn about.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"

namespace web {

class WebAudio : public engine::AudioOut {
public:
    // The output, or nullptr with the reason when the page has no sound.
    static std::unique_ptr<WebAudio> open(std::string& why);
    ~WebAudio() override;

    void addClip(engine::AudioClipPtr clip) override;
    bool hasClip(const std::string& id) const override { return buffers_.count(id) != 0; }
    int play(const std::string& clipId, bool loop, float volume) override;
    void stop(int voice) override;
    // A paused voice still counts as playing.
    bool isPlaying(int voice) const override;
    void setPaused(bool paused) override;

    // Once a frame: whether the browser lets the page play now. Loops asked for while it did not (the
    // music, before the first touch) start as soon as it does; short sounds of that time are not heard.
    void frame();

private:
    struct HeldLoop {
        int voice;
        unsigned buffer;
        float volume;
    };
    WebAudio() { heldLoops_.reserve(8); }
    static constexpr int kSources = 24;
    void start(unsigned buffer, bool loop, float volume, int voice);

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::map<std::string, unsigned> buffers_;
    std::map<std::string, bool> clips_;   // whether each clip is music
    std::array<unsigned, kSources> sources_{};
    std::array<int, kSources> voiceOf_{};  // the voice each source plays, 0 for none
    int nextVoice_ = 1;
    bool running_ = false;
    std::vector<HeldLoop> heldLoops_;
};

}  // namespace web
