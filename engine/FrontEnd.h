#pragma once
// What the run loop needs from a front end (headless, the window, the browser): the input pump, the
// clock, presenting frames, the sound output, the device and screenshots. A front end is a driver: it
// fills these in and never calls the game; app::run owns set-up, the frame loop, scenarios and exit codes.
#include <string>

namespace engine {

class Engine;
class AudioOut;
class Device;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Opens the display and the outputs for `engine` (configured, no scene started yet) and sets its
    // screen size. False with a one-line reason when the game cannot be shown.
    virtual bool open(Engine& engine, std::string& why) = 0;
    // The outputs; they outlive the engine (unloading the last scene still stops its sounds).
    virtual AudioOut& audio() = 0;
    virtual Device& device() = 0;
    // Time passes as on a wall clock (not a virtual one): the ads network answers after a network's delay.
    virtual bool realTime() const = 0;
    // Worker threads can run here (the ads network answers from one).
    virtual bool threads() const = 0;

    // Feeds the events since the last frame into the engine's input. False while the app stands still in
    // the background: no frame runs then.
    virtual bool pumpInput() = 0;
    // The length of the frame about to run, in seconds.
    virtual float frameTime() = 0;
    // Draws what the engine shows now and puts it on screen (at the end of every frame).
    virtual void present() = 0;
    // After the frame: waits for the display's next frame where presenting does not.
    virtual void endFrame() = 0;

    // A PNG of the screen; false with a reason when it cannot be written.
    virtual bool screenshot(const std::string& path, std::string& why) = 0;
    // Network reachability as a scenario script switches it.
    virtual void setNetwork(bool on) = 0;
    // Lays the current frame out without showing it, so the text labels' fit (what a dump reports) is
    // that of the screen now. Front ends that build every frame they present need do nothing.
    virtual void layOut() {}
    // A scenario's dumps go to the log as one line "dump NAME {json}" instead of a file (the browser).
    virtual bool printsDumps() const { return false; }
};

}  // namespace engine
