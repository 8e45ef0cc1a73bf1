#pragma once
// The monkey's purposeful side in the wash bay ("CarWashingscene"): it plays the wash as a child does,
// pressing the stage button that has just opened, scrubbing the car (the tyres, with the brush) with the
// tool that is out until the next stage opens, and picking in the decoration panels. It also watches every
// visit to the bay and counts the stages reached, whoever played them.
#include <array>
#include <optional>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

class WashPlay {
public:
    // In the order a child meets them: the six stage buttons' stages with the rinse, the final next
    // button, and the finished car kept in the garage.
    enum Stage { Soap, Shower, Tyres, Rinse, Paint, Style, Rims, Next, Kept, kStages };
    static const char* stageName(int stage);

    // A gesture for the monkey: a tap (path holds one point), a stroke along the path, or a wait.
    struct Gesture {
        enum Kind { Tap, Stroke, Wait } kind = Wait;
        std::vector<engine::Vec2> path;
        int frames = 1;
        engine::SceneObject* aimedAt = nullptr;
    };

    explicit WashPlay(engine::Engine& engine) : engine_(engine) {}

    // After every frame: a new visit to the bay (true when this frame began one), and the stages this
    // visit has reached.
    bool observe();
    // A car went into the garage (the garage says so in its log).
    void carKept() { ++reached_[Kept]; }
    // What a child would do now, while the bay is open; nothing elsewhere.
    std::optional<Gesture> next(engine::Random& rng);

    long visits() const { return visits_; }
    long reached(int stage) const { return reached_[size_t(stage)]; }

private:
    static constexpr int kButtonStages = Next + 1;   // Soap to Next each have a button
    // Handles to the bay's objects, found again at each visit.
    struct Bay {
        engine::Ref<engine::SceneObject> marker;   // a root of the visit's scene: gone when the scene is
        std::array<engine::Ref<engine::SceneObject>, kButtonStages> buttons;
        std::array<engine::Ref<engine::SceneObject>, 5> tools;   // soap, shower, brush, paint, style
        std::array<engine::Ref<engine::SceneObject>, 3> panels;  // paint, style, rims
        engine::Ref<engine::SceneObject> rinse, body;
        std::array<engine::Ref<engine::SceneObject>, 2> tyres;
    };
    bool findBay();
    bool shown(int stage) const;
    bool pressable(int stage) const;
    std::optional<engine::Rect> screenRect(const engine::Ref<engine::SceneObject>& o) const;
    engine::Vec2 pointIn(const engine::Rect& r, engine::Random& rng, float margin = 0.2f) const;
    Gesture tap(const engine::Ref<engine::SceneObject>& o, const engine::Rect& r, engine::Random& rng) const;
    std::optional<Gesture> scrub(const engine::Ref<engine::SceneObject>& tool, bool overTyres, engine::Random& rng) const;
    std::optional<Gesture> pickIn(engine::SceneObject& panel, engine::Random& rng) const;
    std::optional<Gesture> answerDialog(engine::Random& rng) const;

    engine::Engine& engine_;
    std::optional<Bay> bay_;
    unsigned visitStages_ = 0;   // bit per stage reached in this visit
    long visits_ = 0;
    std::array<long, kStages> reached_{};
};

}  // namespace app
