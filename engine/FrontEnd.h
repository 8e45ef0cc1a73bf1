#pragma once
// The engine as front ends see it (headless, the window, the browser): the FrontEnd interface the run loop
// drives, and the headers a front end may use, grouped by task. A front end is a driver: it fills these in
// and never calls the game; app::run owns set-up, the frame loop, scenarios and exit codes. A front end
// may also use what engine/Game.h offers (the house ads are drawn as scene objects); the rest of engine/
// is the engine's own (tests/layering fails on platform/ reaching it).
#include <string>

// --- The engine it drives: frames, the screen's size and safe area, quit, the app's state, the log ---------
#include "engine/AppState.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"

// --- Input feeding: pointer, touches and keys queued between frames ----------------------------------------
#include "engine/Input.h"
#include "engine/TouchSlots.h"

// --- Sound: the mixer behind the clips and voices ----------------------------------------------------------
#include "engine/Audio.h"

// --- Device and the ads network: links, reachability, keep-awake; the house ads behind the interface -------
#include "engine/AdNetwork.h"
#include "engine/Device.h"

// --- Render: the frame's draw list, textures uploaded once per change, the drawing size and the CPU scale-up
//     of a frame drawn smaller, screenshots ---------------------------------------------------------------
#include "engine/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawingSizeCap.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/PictureShrink.h"
#include "engine/render/PngFile.h"
#include "engine/render/ScaleUp.h"
#include "engine/render/TextureTable.h"

namespace engine {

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
    // Shows the player why the game did not start, where no window is open yet and the console line may
    // never be read (a second start from the desktop); returns once it is dismissed. Front ends without
    // a display of their own leave it to that line.
    virtual void tellUser(const std::string& text) { (void)text; }
    // The game's data folder changed (a settings write, a car kept or taken out of the garage): the
    // browser copies the folder on to its lasting storage here, once for each finished change.
    virtual void storageChanged() {}
    // A scenario's frames last as long as the display takes (the browser), not a fixed frame time: its
    // waits and drags are then measured in the game's time instead of counted in frames.
    virtual bool scriptFramesVary() const { return false; }
    // A scenario's dumps go to the log as one line "dump NAME {json}" instead of a file (the browser).
    virtual bool printsDumps() const { return false; }
};

}  // namespace engine
