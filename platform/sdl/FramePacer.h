#pragma once
// Frame pacing of the window: how long each frame lasts, and waiting out the rest of a frame when
// presenting does not wait for the display (no vsync, or a vsync that does not block, as on virtual
// displays). A stall never advances the game by more than the engine's longest frame, and the first
// frame after a pause counts as one ordinary frame.
#include <cstdint>

namespace sdl {

class FramePacer {
public:
    explicit FramePacer(bool vsync, double framesPerSecond = 60);

    // Seconds since the previous frame began.
    float beginFrame();
    // After presenting: sleeps out the frame when needed.
    void endFrame();
    // After a pause (the app in the background): the next frame is an ordinary one.
    void restart();

private:
    double now() const;

    double frame_;
    bool cap_;
    double frameStart_ = -1;
    int fastFrames_ = 0;
};

}  // namespace sdl
