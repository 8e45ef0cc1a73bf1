#pragma once
// Plays one clip of the audio output. Whether game code may play (the sound switch) is the game's
// business; this only plays, stops and reports.
#include <string>

#include "engine/Component.h"

namespace engine {

class SoundSource : public Component {
    ENGINE_COMPONENT(SoundSource)
public:
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
    bool playOnAwake = false;

    void play();        // from the start
    void stop();
    bool isPlaying() const;
    // How many times play() has been called; tests read it to see that a sound was asked for.
    int playCount() const { return playCount_; }

    void detachFromEngine() override;
    void onObjectActivated() override;
    void onObjectDeactivated() override { stop(); }

private:
    int voice_ = -1;
    int playCount_ = 0;
};

}  // namespace engine
