/*
 * Carries out the lifecycle and named-method calls of behaviours. Attaching enters a behaviour in
 * the context's registry, and becoming active then runs awake and onEnable through runHook.
 * setEnabled and the activation callbacks share enableCalled_, which keeps onEnable and onDisable
 * paired whichever side changes first. Named calls look their method up in the class's table:
 * invoke and invokeRepeating hand the entry to the scheduler, while sendMessage and callMethod run
 * it at once.
 */
#include "engine/Behaviour.h"

#include <cstring>

#include "engine/Camera.h"
#include "engine/internal/Registries.h"
#include "engine/internal/Scheduler.h"

namespace engine {

const MethodEntry* MethodTable::find(std::string_view name) const {
    // ENGINE_BEHAVIOUR ends its table with a null entry that count leaves out, so the loop must
    // stop at count: comparing with a null name is undefined.
    for (int i = 0; i < count; ++i)
        if (name == entries[i].name) return &entries[i];
    return nullptr;
}

const MethodTable& Behaviour::methodTable() const {
    static const MethodTable empty{};
    return empty;
}

Context& Behaviour::engine() const { return Component::engine(); }
const Time& Behaviour::time() const { return engine().time(); }
Input& Behaviour::input() const { return engine().input(); }
Log& Behaviour::log() const { return engine().log(); }
Prefs& Behaviour::prefs() const { return engine().prefs(); }
Random& Behaviour::random() const { return engine().random(); }
Scenes& Behaviour::scenes() const { return engine().scenes(); }
Camera* Behaviour::mainCamera() const { return Camera::main(engine()); }
Device& Behaviour::device() const { return engine().device(); }
AudioOut& Behaviour::audio() const { return engine().audio(); }

// attached() has to come before object() is used.
bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && attached() && object().live() && object().activeInHierarchy();
}

// While the object is inactive only the flag changes; onObjectActivated reads it later and runs
// onEnable then.
void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!attached() || !object().live() || !object().activeInHierarchy() || destroyed_) return;
    if (enabled && !enableCalled_) {
        // Set before the hook runs, so an onEnable that calls setEnabled(false) gets its onDisable
        // at once.
        enableCalled_ = true;
        runHook("onEnable", [&] { onEnable(); });
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        runHook("onDisable", [&] { onDisable(); });
    }
}

void Behaviour::attachToEngine() {
    if (registryIndex_ >= 0) return;
    auto& list = engine().registries().behaviours;
    registryIndex_ = int(list.size());
    list.push_back(this);
}

void Behaviour::detachFromEngine() {
    if (registryIndex_ < 0) return;
    // Erasing the slot would shift the later entries and make their registryIndex_ wrong, so
    // passes over the list must expect null.
    engine().registries().behaviours[size_t(registryIndex_)] = nullptr;   // compacted at the frame's end
    registryIndex_ = -1;
}

// awake runs even on a disabled behaviour; onEnable waits for enabled_.
void Behaviour::onObjectActivated() {
    if (!awoken_) {
        awoken_ = true;
        runHook("awake", [&] { awake(); });
    }
    // Tested after awake, which may itself have disabled the behaviour or deactivated its object.
    if (enabled_ && !enableCalled_ && !destroyed_ && object().activeInHierarchy()) {
        enableCalled_ = true;
        runHook("onEnable", [&] { onEnable(); });
    }
}

void Behaviour::onObjectDeactivated() {
    // A behaviour that was disabled already had its onDisable and gets no second one.
    if (!enableCalled_) return;
    enableCalled_ = false;
    runHook("onDisable", [&] { onDisable(); });
}

void Behaviour::reportFailure(const char* hook, const char* what) const {
    const std::string objName = attached() ? object().name() : std::string("?");
    log().error(std::string(typeName()) + "." + hook + " failed on object '" + objName + "': " + what);
}

namespace {
std::string unknownMethod(const Behaviour& b, std::string_view method, const char* what) {
    std::string objName = b.attached() ? b.object().name() : std::string("?");
    return std::string(what) + ": " + b.typeName() + " has no method '" + std::string(method) + "' (object '" +
           objName + "')";
}
}  // namespace

void Behaviour::invoke(std::string_view method, float delay) {
    const MethodEntry* m = methodTable().find(method);
    if (!m) {
        log().error(unknownMethod(*this, method, "invoke"));
        return;
    }
    if (destroyed_) return;
    // The due time is absolute and a negative delay counts as 0: at time 12.5, a delay of 2 is due
    // at 14.5 and a delay of -1 at 12.5. The last 0 means no repeat.
    engine().scheduler().add(this, m, engine().time().time + double(delay < 0 ? 0 : delay), 0);
}

void Behaviour::invokeRepeating(std::string_view method, float delay, float rate) {
    const MethodEntry* m = methodTable().find(method);
    if (!m) {
        log().error(unknownMethod(*this, method, "invokeRepeating"));
        return;
    }
    if (destroyed_) return;
    // A zero or negative rate would repeat forever within one frame; it is a single call instead.
    engine().scheduler().add(this, m, engine().time().time + double(delay < 0 ? 0 : delay),
                             rate > 0 ? double(rate) : 0);
}

void Behaviour::cancelInvoke() { engine().scheduler().cancel(this); }

void Behaviour::cancelInvoke(std::string_view method) {
    // Unlike invoke, an unknown name is ignored without a log line.
    if (const MethodEntry* m = methodTable().find(method)) engine().scheduler().cancel(this, m);
}

bool Behaviour::isInvoking(std::string_view method) const {
    const MethodEntry* m = methodTable().find(method);
    return m && const_cast<Behaviour*>(this)->engine().scheduler().pending(this, m);
}

void Behaviour::sendMessage(SceneObject& target, std::string_view method) { engine::sendMessage(target, method); }

void sendMessage(SceneObject& target, std::string_view method) {
    bool received = false;
    auto comps = target.components();
    for (auto& comp : comps) {
        auto* b = dynamic_cast<Behaviour*>(comp.get());
        if (!b) continue;
        const MethodEntry* m = b->methodTable().find(method);
        if (!m) continue;
        // Set before the call, so a method that fails is logged by runHook but not also reported
        // as having no receiver.
        received = true;
        b->runHook(m->name, [&] { m->call(*b); });
    }
    if (!received)
        target.scene()->engine().log().error("SendMessage " + std::string(method) + " has no receiver on '" + target.name() + "'");
}

bool Behaviour::callMethod(std::string_view name) {
    const MethodEntry* m = methodTable().find(name);
    if (!m) {
        log().error(unknownMethod(*this, name, "call"));
        return false;
    }
    // Called without runHook, so an exception from the method reaches the caller; true means only
    // that the name was found.
    m->call(*this);
    return true;
}

}  // namespace engine
