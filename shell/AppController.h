#pragma once
// Game-wide state that every scene reads, and the conversions between the 1920 x 1080 reference
// resolution and the device's screen pixels. Nothing depends on an instance: it is all static.
#include <cstdint>

#include "engine/Behaviour.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

class AppController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AppController)
public:
    static bool isReadyToPaint;       // a colouring tool is being dragged over the car
    static bool isReadyToRemoveDirt;  // the shower is being dragged over the car
    static bool isMusic;
    static bool isSound;
    static int32_t CarsIndex;         // the car the player chose, 0 to 9

    // Reference pixels <-> screen pixels, evaluated exactly in this order (x 100, / reference, / 100).
    static float getMWidth(float pWidth);
    static float getMHeight(float pHeight);
    static float getRWidth(float pWidth);
    static float getRHeight(float pHeight);

    // The screen the conversions use; the game sets it from the engine each frame it changes.
    static void setScreenSize(int width, int height);
    static int screenWidth() { return screenWidth_; }
    static int screenHeight() { return screenHeight_; }
    // Back to the values of a fresh process (tests start each case from here).
    static void resetStatics();

    // Once at start-up, whatever the first scene: the flags the stored settings decide ("Music" and
    // "Sound" 0 switch them off; absent they stay on, as the switches store them on their first start).
    static void loadSharedState(const engine::Prefs& prefs);
    // The dump's "AppController" section (the game-wide statics), registered once for every scene.
    static void addDumpSection(engine::Engine& engine);

private:
    static int screenWidth_;
    static int screenHeight_;
};
