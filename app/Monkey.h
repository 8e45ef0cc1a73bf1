#pragma once
// The monkey: seeded random play aimed at what a child can touch right now (buttons and event relays
// that take a press, colliders, tools dragged across the car and its layers, long strokes, two fingers
// at once, Back, the network and the app going to the background, the odd tap anywhere). It plays in
// spells, as a child does: mischief, then a spell of play with a purpose, where in the wash bay it washes
// and decorates the car stage by stage (WashPlay). It is an input source: the run loop lets it feed the
// engine's input before each frame and look at the game after it.
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/WashPlay.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

class Monkey {
public:
    // `inputs` gestures are played; `startScene` is where a quit the game asks for goes back to.
    Monkey(engine::Engine& engine, long inputs, uint64_t seed, int startScene, std::function<void(bool)> setNetwork);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Before a frame: queues this frame's part of the gesture under way (a new one when it is done).
    void feed();
    // After the frame: notes the scene, and turns a quit into a fresh start of the start scene.
    void afterFrame();
    bool done() const { return played_ >= inputs_ && beats_.empty(); }

    // "monkey: N inputs played, ..." — the line printed at the end of a run, then the stages line and the
    // touchable objects never touched.
    std::string summary() const;
    std::string stages() const;
    std::string untouched() const;
    // Error lines that are not an ad network's expected answers (a failed load, an ad not ready ...).
    int unexpectedErrors() const { return unexpectedErrors_; }
    // The wash bay's stages: visits, and how many visits reached each stage.
    const WashPlay& wash() const { return wash_; }
    // Answers given at a parental gate, and how many of them were right (by chance or by play).
    int gateAnswers() const { return gateAnswers_; }
    int gatePasses() const { return gatePasses_; }
    // Times the grown-ups' gate (parents' corner, garage, break) opened, and was got through.
    int grownUpsOpenings() const { return grownUpsOpenings_; }
    int grownUpsPasses() const { return grownUpsPasses_; }

private:
    struct Press {
        int finger;
        engine::PointerEventKind kind;
        engine::Vec2 at;
    };
    enum class Extra { None, Back, NetworkFlip, Background, Foreground };
    // One frame of a gesture: up to two finger events and one other event.
    struct Beat {
        Press presses[2];
        int count = 0;
        Extra extra = Extra::None;
    };
    struct Target {
        engine::SceneObject* object;
        engine::Rect screen;
    };

    void gatherTargets();
    void startGesture();
    void play(const WashPlay::Gesture& g);
    void startSpell(bool play);
    void noteLog(const std::string& text);
    const Target* pick(const std::vector<Target>& from);
    engine::Vec2 pointIn(const engine::Rect& r);
    engine::Vec2 anywhere();
    void touched(const Target* t);
    static std::string keyOf(const engine::SceneObject& o);
    void add(size_t frame, int finger, engine::PointerEventKind kind, engine::Vec2 at);
    void tap(engine::Vec2 at, int holdFrames);
    void stroke(const std::vector<engine::Vec2>& path, int frames, int finger);
    void twoFingers(engine::Vec2 a1, engine::Vec2 a2, engine::Vec2 b1, engine::Vec2 b2, int frames);
    void idle(int frames);
    Beat& beat(size_t i);
    int frames(int lo, int hi);

    engine::Engine& engine_;
    long inputs_;
    long played_ = 0;
    int startScene_;
    std::function<void(bool)> setNetwork_;
    bool network_ = true;
    engine::Random rng_;   // the game's generator, so a seed plays the same in every build
    std::deque<Beat> beats_;

    std::vector<Target> buttons_, colliders_, surfaces_;
    std::set<std::string> scenes_, objects_;
    std::set<std::string> touchables_;   // every button and collider seen, to name those never touched
    WashPlay wash_;
    bool playSpell_ = false;
    int spellLeft_ = 0;
    int gateProduct_ = -1, gateAnswers_ = 0, gatePasses_ = 0;
    int grownUpsOpenings_ = 0, grownUpsPasses_ = 0;
    int logSink_ = 0;
    int errors_ = 0, warnings_ = 0, unexpectedErrors_ = 0, restarts_ = 0;
};

}  // namespace app
