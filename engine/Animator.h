#pragma once
// Keyframed clips of position, scale, rotation, tint and child activation, started by named triggers.
// A clip may target the animator's own object or a child path; clip events call named methods on the
// behaviours of the object or of a child path (a face's animation switching one eye off and on). The pose the targets had when the animator first ran is its default pose.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class AnimProperty { Position, Scale, Rotation, Tint, Active };

struct AnimKey {
    float time;
    float v[4];   // position/scale: x y z; rotation: degrees; tint: r g b a; active: 0 or 1
};

struct AnimTrack {
    std::string target;   // path below the animator's object; empty for the object itself
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys;
};

struct AnimEvent {
    float time;
    std::string method;
    std::string target;   // path below the animator's object; empty for the object itself
};

struct AnimClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::string next;     // clip to continue with when a non-looping clip ends; empty holds the last pose
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;

    // Builders for scene code.
    AnimClip& key(AnimProperty p, float t, Vec3 v, const std::string& target = {});
    AnimClip& tint(float t, Color c, const std::string& target = {});
    AnimClip& active(float t, bool on, const std::string& target);
    AnimClip& event(float t, std::string method, const std::string& target = {});
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    std::vector<AnimClip> clips;
    std::string defaultClip;   // played on enable and after a reset; empty: the default pose holds
    struct Transition {
        std::string trigger;
        std::string clip;
    };
    std::vector<Transition> transitions;

    Animator& addClip(AnimClip clip);
    Animator& on(std::string trigger, std::string clip);

    bool enabled() const { return enabled_; }
    // Enabling restarts from the default clip.
    void setEnabled(bool on);
    // Starts the clip bound to the trigger (from any state). A trigger with no transition does nothing.
    void setTrigger(const std::string& trigger);
    // Puts every animated target back in its default pose and returns to the default clip.
    void resetToDefaultPose();

    const std::string& currentClip() const { return current_; }
    float clipTime() const { return time_; }
    const std::string& lastTrigger() const { return lastTrigger_; }

    // Engine side, once per frame.
    void advance(float dt);
    void attachToEngine() override;
    void detachFromEngine() override;

private:
    const AnimClip* findClip(const std::string& name) const;
    void play(const std::string& clip);
    void sample(const AnimClip& clip, float t);
    void captureDefaultPose();
    void fireEvents(const AnimClip& clip, float from, float to);

    struct PoseEntry {
        std::string target;
        AnimProperty property;
        float v[4];
    };
    bool enabled_ = true;
    bool captured_ = false;
    std::vector<PoseEntry> defaultPose_;
    std::string current_;
    std::string lastTrigger_;
    float time_ = 0;
};

}  // namespace engine
