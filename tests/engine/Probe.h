#pragma once
// A behaviour that writes every callback it receives into a shared list as "<object> <hook>", and can be
// given an action to run on any hook. Lifecycle and frame-order tests read the list.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace probe {

using Calls = std::vector<std::string>;

class Probe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Probe, Tick, Tock, Ping)
public:
    using Actions = std::map<std::string, std::function<void(Probe&)>>;
    // Both are given at construction, so a probe added to a live object sees its own awake.
    explicit Probe(Calls* c = nullptr, Actions a = {}) : calls(c), on(std::move(a)) {}

    Calls* calls;
    // Actions by hook name ("update", "Tick", "onTriggerEnter" ...), run after the hook is written down.
    Actions on;
    // The last contact delivered, for trigger tests.
    engine::Contact lastContact;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onPointerDown() override { note("onPointerDown"); }
    void onPointerDrag() override { note("onPointerDrag"); }
    void onPointerUp() override { note("onPointerUp"); }
    void onTriggerEnter(const engine::Contact& c) override {
        lastContact = c;
        note("onTriggerEnter " + c.otherTag);
    }
    void onTriggerExit(const engine::Contact& c) override {
        lastContact = c;
        note("onTriggerExit " + c.otherTag);
    }
    void Tick() { note("Tick"); }
    void Tock() { note("Tock"); }
    void Ping() { note("Ping"); }

private:
    void note(const std::string& hook) {
        if (calls) calls->push_back(object().name() + " " + hook);
        const std::string key = hook.substr(0, hook.find(' '));
        if (auto it = on.find(key); it != on.end()) it->second(*this);
    }
};

inline Probe& addProbe(engine::SceneObject& obj, Calls& calls, Probe::Actions actions = {}) {
    return obj.addComponent<Probe>(&calls, std::move(actions));
}

// The calls that start with `prefix` (an object's name and a space, say), in order.
inline Calls only(const Calls& calls, const std::string& prefix) {
    Calls out;
    for (auto& c : calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

inline int count(const Calls& calls, const std::string& call) {
    return int(std::count(calls.begin(), calls.end(), call));
}

// Index of the first occurrence, or -1.
inline int indexOf(const Calls& calls, const std::string& call) {
    auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : int(it - calls.begin());
}

}  // namespace probe
