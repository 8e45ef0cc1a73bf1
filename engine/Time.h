#pragma once

namespace engine {

// Frame time, fixed step and time since start, as behaviours read them. Inside fixed steps and
// contacts `deltaTime` reads as the fixed step.
struct Time {
    float deltaTime = 0;
    float fixedDeltaTime = 0.02f;
    // A long stall (a slow frame, the app in the background) advances the game by at most this much.
    float maximumDeltaTime = 0.1f;
    double time = 0;          // seconds since start, at the start of this frame
    // The same two as they pass also while the game is paused under a full-screen ad (Engine::pauseGameUnder),
    // when deltaTime is 0 and time stands still: for the ad itself.
    float realDeltaTime = 0;
    double realTime = 0;
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
