#pragma once
// The game's sounds are synthesised once the first frame is on screen, or when the first sound is played
// if that comes sooner: a fifth of a second of start-up a player waits through no longer (a browser
// plays no sound before the first touch anyway).
#include "engine/Audio.h"

namespace app {

class SoundsOnFirstUse : public engine::AudioOut {
public:
    explicit SoundsOnFirstUse(engine::AudioOut& out) : out_(out) {}

    // After a frame: the sounds are made now if they are not yet.
    void afterFrame() { synthesise(); }

    void addClip(engine::AudioClipPtr clip) override { out_.addClip(std::move(clip)); }
    bool hasClip(const std::string& id) const override;
    int play(const std::string& clipId, bool loop, float volume) override;
    void stop(int voice) override { out_.stop(voice); }
    bool isPlaying(int voice) const override { return out_.isPlaying(voice); }
    void advance(float dt) override { out_.advance(dt); }
    void setPaused(bool paused) override { out_.setPaused(paused); }

private:
    void synthesise() const;

    engine::AudioOut& out_;
    mutable bool synthesised_ = false;
};

}  // namespace app
