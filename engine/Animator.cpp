/*
 * Plays one clip at a time on an object and its children. A trigger, enabling, a reset or a
 * finished clip's successor leads to play(), which rewinds, applies the first frame and fires the
 * events at time 0; advance() then moves the clock, fires the events it passed and writes the
 * interpolated values. Both look the current clip up by name and resolve targets by path at each
 * use, so no pointers to clips or objects are kept between frames.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Context.h"
#include "engine/SpriteRenderer.h"
#include "engine/internal/Registries.h"
#include "engine/ui/Ui.h"

namespace engine {

AnimClip& AnimClip::key(AnimProperty p, float t, Vec3 v, const std::string& target) {
    AnimTrack* track = nullptr;
    for (auto& tr : tracks)
        if (tr.property == p && tr.target == target) track = &tr;
    // There is one track per target and property, so two tracks built this way never compete for
    // the same value. The pointer is taken after the push, which may move the vector's elements.
    if (!track) {
        tracks.push_back({target, p, {}});
        track = &tracks.back();
    }
    track->keys.push_back({t, {v.x, v.y, v.z, 0}});
    // sample() relies on ascending times; sorting here lets scene code add keys in any order.
    std::sort(track->keys.begin(), track->keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    return *this;
}

AnimClip& AnimClip::tint(float t, Color c, const std::string& target) {
    // key() carries only three numbers, so it stores a placeholder and the loop fills in all four
    // channels. The exact float comparison works because the key was stored with this same `t`.
    key(AnimProperty::Tint, t, {}, target);
    for (auto& tr : tracks)
        if (tr.property == AnimProperty::Tint && tr.target == target)
            for (auto& k : tr.keys)
                if (k.time == t) {
                    k.v[0] = c.r;
                    k.v[1] = c.g;
                    k.v[2] = c.b;
                    k.v[3] = c.a;
                }
    return *this;
}

AnimClip& AnimClip::active(float t, bool on, const std::string& target) {
    return key(AnimProperty::Active, t, {on ? 1.0f : 0.0f, 0, 0}, target);
}

AnimClip& AnimClip::event(float t, std::string method, const std::string& target) {
    events.push_back({t, std::move(method), target});
    return *this;
}

Animator& Animator::addClip(AnimClip clip) {
    clips.push_back(std::move(clip));
    return *this;
}

Animator& Animator::on(std::string trigger, std::string clip) {
    transitions.push_back({std::move(trigger), std::move(clip)});
    return *this;
}

const AnimClip* Animator::findClip(const std::string& name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animator::attachToEngine() {
    engine().registries().animators.push_back(this);
    // The pose must be read before play(), whose first sample already overwrites the targets.
    captureDefaultPose();
    if (enabled_) play(defaultClip);
}

void Animator::detachFromEngine() { unregisterFrom(engine().registries().animators, this); }

namespace {

SceneObject* targetOf(SceneObject& self, const std::string& path) { return path.empty() ? &self : self.find(path); }

void readValue(SceneObject& o, AnimProperty p, float v[4]) {
    switch (p) {
        case AnimProperty::Position: {
            Vec3 x = o.localPosition();
            v[0] = x.x; v[1] = x.y; v[2] = x.z;
            break;
        }
        case AnimProperty::Scale: {
            Vec3 x = o.localScale();
            v[0] = x.x; v[1] = x.y; v[2] = x.z;
            break;
        }
        case AnimProperty::Rotation: v[0] = o.localRotation(); break;
        // The sprite wins over the image when an object has both. With neither, reading gives
        // white and writing changes nothing.
        case AnimProperty::Tint: {
            Color c = Color::white();
            if (auto* sr = o.getComponent<SpriteRenderer>()) c = sr->color;
            else if (auto* img = o.getComponent<Image>()) c = img->color;
            v[0] = c.r; v[1] = c.g; v[2] = c.b; v[3] = c.a;
            break;
        }
        case AnimProperty::Active: v[0] = o.activeSelf() ? 1.0f : 0.0f; break;
    }
}

void writeValue(SceneObject& o, AnimProperty p, const float v[4]) {
    switch (p) {
        case AnimProperty::Position: o.setLocalPosition({v[0], v[1], v[2]}); break;
        case AnimProperty::Scale: o.setLocalScale({v[0], v[1], v[2]}); break;
        case AnimProperty::Rotation: o.setLocalRotation(v[0]); break;
        case AnimProperty::Tint: {
            Color c{v[0], v[1], v[2], v[3]};
            if (auto* sr = o.getComponent<SpriteRenderer>()) sr->color = c;
            else if (auto* img = o.getComponent<Image>()) img->color = c;
            break;
        }
        case AnimProperty::Active: o.setActive(v[0] >= 0.5f); break;
    }
}

}  // namespace

void Animator::captureDefaultPose() {
    // Attaching again keeps the first pose, so values left by a running clip are not mistaken for
    // the default. Targets of clips added after the capture have no entry, so add clips before
    // attaching.
    if (captured_) return;
    captured_ = true;
    for (auto& clip : clips)
        for (auto& tr : clip.tracks) {
            bool known = std::any_of(defaultPose_.begin(), defaultPose_.end(), [&](const PoseEntry& e) {
                return e.target == tr.target && e.property == tr.property;
            });
            // Several clips may animate the same property of a target; one entry is enough.
            if (known) continue;
            SceneObject* o = targetOf(object(), tr.target);
            if (!o) continue;
            PoseEntry e{tr.target, tr.property, {0, 0, 0, 0}};
            readValue(*o, tr.property, e.v);
            defaultPose_.push_back(e);
        }
}

void Animator::setEnabled(bool on) {
    if (on == enabled_) return;
    // Disabling writes nothing: the targets stay as last sampled, and advance() does nothing until
    // the animator is enabled again.
    enabled_ = on;
    if (on) play(defaultClip);
}

void Animator::setTrigger(const std::string& trigger) {
    lastTrigger_ = trigger;
    // The first transition bound to the trigger wins. Firing the current clip's trigger again
    // restarts it from 0.
    for (auto& t : transitions)
        if (t.trigger == trigger) {
            play(t.clip);
            return;
        }
}

void Animator::resetToDefaultPose() {
    for (auto& e : defaultPose_)
        if (SceneObject* o = targetOf(object(), e.target)) writeValue(*o, e.property, e.v);
    // Runs after the pose is restored, so the default clip's first frame has the last word on what
    // it animates.
    play(defaultClip);
}

void Animator::play(const std::string& clip) {
    // An unknown or empty name normally leaves no current clip, and advance() then leaves the
    // targets alone.
    current_ = findClip(clip) ? clip : std::string();
    time_ = 0;
    if (const AnimClip* c = findClip(current_)) {
        sample(*c, 0);
        // Starting from -1 lets events at time 0 through, since fireEvents() leaves out its lower
        // bound.
        fireEvents(*c, -1, 0);
    }
}

void Animator::sample(const AnimClip& clip, float t) {
    for (auto& tr : clip.tracks) {
        if (tr.keys.empty()) continue;
        SceneObject* o = targetOf(object(), tr.target);
        if (!o) continue;
        float v[4];
        const auto& keys = tr.keys;
        // Before the first key and after the last the nearest key's value holds, which also covers
        // a track with a single key.
        if (t <= keys.front().time) {
            std::copy(keys.front().v, keys.front().v + 4, v);
        } else if (t >= keys.back().time) {
            std::copy(keys.back().v, keys.back().v + 4, v);
        } else {
            // `t` lies strictly between the first and last key here, so the search stops inside
            // the vector and keys[i - 1] exists.
            size_t i = 1;
            while (keys[i].time < t) ++i;
            const AnimKey& a = keys[i - 1];
            const AnimKey& b = keys[i];
            // On and off cannot be blended, so the earlier key's value stands.
            if (tr.property == AnimProperty::Active) {
                std::copy(a.v, a.v + 4, v);
            } else {
                // Keys at 0 and 1 with values 0 and 10 give 2.5 at t = 0.25. The lower limit
                // avoids dividing by zero when two keys share a time.
                const float f = (t - a.time) / std::max(1e-6f, b.time - a.time);
                for (int k = 0; k < 4; ++k) v[k] = a.v[k] + (b.v[k] - a.v[k]) * f;
            }
        }
        writeValue(*o, tr.property, v);
    }
}

void Animator::fireEvents(const AnimClip& clip, float from, float to) {
    for (auto& ev : clip.events) {
        // The range excludes `from` and includes `to`, so an event on a frame boundary fires once:
        // at 0.12 it belongs to the step 0.10 to 0.12, not to the one after.
        if (ev.time <= from || ev.time > to) continue;
        if (SceneObject* o = targetOf(object(), ev.target)) sendMessage(*o, ev.method);
        else engine().log().error("Animator on '" + object().name() + "': no object '" + ev.target + "' for the event " + ev.method);
    }
}

void Animator::advance(float dt) {
    // The clock stands still while the object is inactive, so the clip resumes where it was.
    if (!enabled_ || !attached() || !object().activeInHierarchy()) return;
    const AnimClip* clip = findClip(current_);
    if (!clip) return;
    const float from = time_;
    time_ += dt;
    if (time_ >= clip->length) {
        // With length 1, a step from 0.95 to 1.05 fires the events up to 1, wraps to 0.05, then
        // fires those from 0 to 0.05. A looping clip of zero length takes the other branch, which
        // keeps fmod from dividing by zero.
        if (clip->loop && clip->length > 0) {
            fireEvents(*clip, from, clip->length);
            time_ = std::fmod(time_, clip->length);
            fireEvents(*clip, -1, time_);
        } else {
            fireEvents(*clip, from, clip->length);
            sample(*clip, clip->length);
            if (!clip->next.empty()) {
                play(clip->next);
            } else {
                // Pinning the clock to the end keeps the last events from firing again, while the
                // final pose is still written every frame.
                time_ = clip->length;
            }
            return;
        }
    } else {
        fireEvents(*clip, from, time_);
    }
    sample(*clip, time_);
}

}  // namespace engine
