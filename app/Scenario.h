#pragma once
// Scenario scripts: scripted input, waits, expectations, screenshots and dumps, one command per line.
// The format is documented in docs/scenario-scripts.md.
#include <functional>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

struct ScenarioHost {
    engine::Engine* engine = nullptr;
    float frameTime = 1.0f / 60.0f;
    // The frames last as long as the display takes (the browser): waits and drags are measured in the
    // game's time instead of counted in frames of frameTime (the time that goes on under a full-screen
    // ad too).
    bool wallClock = false;
    // Advances one frame; the default steps the engine by frameTime.
    std::function<void()> stepFrame;
    std::function<void(bool)> setNetwork;
    // Writes a PNG of the current screen; false with a reason when it cannot.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    // Lays the current frame out without drawing it, so a dump's text rectangles match the screen.
    std::function<void()> layOut;
    // Set: a dump is handed here (name, JSON on one line) instead of being written to the file.
    std::function<void(const std::string& name, const std::string& json)> printDump;
};

class ScenarioRunner {
public:
    explicit ScenarioRunner(ScenarioHost host);
    ~ScenarioRunner();

    // Each returns true when every line ran and every expectation held; otherwise error() says where.
    bool runFile(const std::string& path);
    bool runText(const std::string& text, const std::string& sourceName = "script");
    const std::string& error() const { return error_; }

private:
    bool runLine(const std::string& line, std::string& why);
    void frames(int n);
    // Runs frames until `seconds` of the game's time have passed; each frame gets the fraction done.
    void framesFor(float seconds, const std::function<void(float)>& eachFrame = {});
    engine::Vec2 toScreen(float refX, float refY) const;
    bool objectScreenPoint(const std::string& path, engine::Vec2& out, std::string& why) const;
    void pointer(int kind, engine::Vec2 screen);

    ScenarioHost host_;
    engine::LogRecorder log_;
    std::string error_;
    std::string baseDir_;
    engine::Vec2 pointerPos_;
};

}  // namespace app
