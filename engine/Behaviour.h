#pragma once
// Behaviours: the game's code on scene objects. The engine calls the lifecycle hooks (see Engine.cpp for
// the frame order), pointer hooks over the object's collider and trigger hooks. Methods that may be
// scheduled or messaged by name are listed once per class with ENGINE_BEHAVIOUR(Class, names...).
// A behaviour stands on the engine context (engine/Context.h); the frame (Engine) stands on it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace engine {

class Behaviour;
class Collider;
struct Time;
class Input;
class Log;
class Prefs;
class Random;
class Scenes;
class Camera;
class Device;
class AudioOut;

// Runs `method` on every behaviour of `target` that lists it; logs an error when none does.
void sendMessage(SceneObject& target, std::string_view method);

struct MethodEntry {
    const char* name;
    void (*call)(Behaviour&);
};

struct MethodTable {
    const MethodEntry* entries = nullptr;
    int count = 0;
    const MethodEntry* find(std::string_view name) const;
};

// The other side of a trigger contact. `other` is empty when that object has gone by the time an
// end-of-contact is delivered; `otherTag` is kept so the tag can still be compared.
struct Contact {
    Ref<Collider> other;
    std::string otherTag;
    std::string otherName;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    // Runs onEnable/onDisable at once when the object is active in the hierarchy.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Pointer over this object's collider: press, every frame while held, release (wherever it ends).
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    // Trigger contacts with another collider.
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}

    // Scheduled calls of this behaviour's own named methods. They keep running while the behaviour is
    // disabled or its object inactive, and die with the behaviour. An unknown name logs an error.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float rate);
    void cancelInvoke();                           // every pending call of this behaviour
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;
    // Runs `method` on every behaviour of `target` that lists it.
    void sendMessage(SceneObject& target, std::string_view method);

    // Named methods.
    virtual const MethodTable& methodTable() const;
    // Runs a named method; false (and an error line) when this class does not list it.
    bool callMethod(std::string_view name);

    // The engine context.
    Context& engine() const;
    const Time& time() const;
    Input& input() const;
    Log& log() const;
    Prefs& prefs() const;
    Random& random() const;
    Scenes& scenes() const;
    Camera* mainCamera() const;
    Device& device() const;
    AudioOut& audio() const;

    // Engine side.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Runs one of this behaviour's hooks (or named methods) at the engine boundary: a failure of any kind
    // is logged with the class, the hook and the object's name, and the game goes on. False when it failed.
    template <class Fn>
    bool runHook(const char* hook, Fn&& fn) {
        return Context::runGuarded(fn, [&](const char* what) { reportFailure(hook, what); });
    }
    // Joining a live scene registers the behaviour for the frame's passes; the object becoming active runs
    // awake (once) and onEnable, becoming inactive onDisable.
    void attachToEngine() final;
    void detachFromEngine() final;
    void onObjectActivated() final;
    void onObjectDeactivated() final;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}

private:
    friend class Engine;
    void reportFailure(const char* hook, const char* what) const;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;   // onEnable ran and onDisable has not yet
    bool destroyed_ = false;
    int registryIndex_ = -1;
};

#define ENGINE_PP_CAT(a, b) ENGINE_PP_CAT_(a, b)
#define ENGINE_PP_CAT_(a, b) a##b
#define ENGINE_PP_NARGS(...) ENGINE_PP_NARGS_(__VA_ARGS__ __VA_OPT__(, ) 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, \
                                              14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define ENGINE_PP_NARGS_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, \
                         _20, _21, _22, _23, _24, N, ...) N
#define ENGINE_METHOD_ENTRY(Cls, m) {#m, [](::engine::Behaviour& b) { static_cast<Cls&>(b).m(); }},
#define ENGINE_ME_0(C)
#define ENGINE_ME_1(C, a) ENGINE_METHOD_ENTRY(C, a)
#define ENGINE_ME_2(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_1(C, __VA_ARGS__)
#define ENGINE_ME_3(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_2(C, __VA_ARGS__)
#define ENGINE_ME_4(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_3(C, __VA_ARGS__)
#define ENGINE_ME_5(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_4(C, __VA_ARGS__)
#define ENGINE_ME_6(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_5(C, __VA_ARGS__)
#define ENGINE_ME_7(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_6(C, __VA_ARGS__)
#define ENGINE_ME_8(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_7(C, __VA_ARGS__)
#define ENGINE_ME_9(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_8(C, __VA_ARGS__)
#define ENGINE_ME_10(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_9(C, __VA_ARGS__)
#define ENGINE_ME_11(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_10(C, __VA_ARGS__)
#define ENGINE_ME_12(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_11(C, __VA_ARGS__)
#define ENGINE_ME_13(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_12(C, __VA_ARGS__)
#define ENGINE_ME_14(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_13(C, __VA_ARGS__)
#define ENGINE_ME_15(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_14(C, __VA_ARGS__)
#define ENGINE_ME_16(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_15(C, __VA_ARGS__)
#define ENGINE_ME_17(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_16(C, __VA_ARGS__)
#define ENGINE_ME_18(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_17(C, __VA_ARGS__)
#define ENGINE_ME_19(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_18(C, __VA_ARGS__)
#define ENGINE_ME_20(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_19(C, __VA_ARGS__)
#define ENGINE_ME_21(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_20(C, __VA_ARGS__)
#define ENGINE_ME_22(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_21(C, __VA_ARGS__)
#define ENGINE_ME_23(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_22(C, __VA_ARGS__)
#define ENGINE_ME_24(C, a, ...) ENGINE_METHOD_ENTRY(C, a) ENGINE_ME_23(C, __VA_ARGS__)

// Whether `name` is one of `listed`, the names of an ENGINE_BEHAVIOUR line as the preprocessor writes
// them ("AnimOn, delaying, timer").
consteval bool listsName(std::string_view listed, std::string_view name) {
    size_t at = 0;
    while (at < listed.size()) {
        while (at < listed.size() && (listed[at] == ',' || listed[at] == ' ')) ++at;
        size_t end = at;
        while (end < listed.size() && listed[end] != ',' && listed[end] != ' ') ++end;
        if (listed.substr(at, end - at) == name) return true;
        at = end;
    }
    return false;
}
// Never defined and not constexpr: a name checked at compile time that the class does not list calls it,
// and the build stops at that call with this name in the message.
void scheduledNameNotListedByThisBehaviour();

// Inside a behaviour class: its type name, its clone and the table of methods that may be scheduled
// or messaged by name. ENGINE_BEHAVIOUR(LeftButton, AnimOn, delaying, timer, colidr)
// The class's own invoke, invokeRepeating, cancelInvoke and isInvoking take only names it lists, checked
// while the game builds: invoke("HappyEyesDelay", 1) in a class that does not list HappyEyesDelay does not
// compile. A name made at run time goes through engine::Behaviour's, which logs an unknown one.
#define ENGINE_BEHAVIOUR(Cls, ...)                                                                      \
    ENGINE_COMPONENT(Cls)                                                                               \
    const ::engine::MethodTable& methodTable() const override {                                         \
        static const ::engine::MethodEntry entries[] = {                                               \
            ENGINE_PP_CAT(ENGINE_ME_, ENGINE_PP_NARGS(__VA_ARGS__))(Cls __VA_OPT__(, ) __VA_ARGS__){     \
                nullptr, nullptr}};                                                                     \
        static const ::engine::MethodTable table{entries, int(sizeof(entries) / sizeof(entries[0])) - 1}; \
        return table;                                                                                   \
    }                                                                                                   \
    struct ListedName {                                                                                 \
        std::string_view name;                                                                          \
        consteval ListedName(const char* n) : name(n) {                                                 \
            if (!::engine::listsName(#__VA_ARGS__, name)) ::engine::scheduledNameNotListedByThisBehaviour(); \
        }                                                                                               \
    };                                                                                                  \
    void invoke(ListedName m, float delay) { ::engine::Behaviour::invoke(m.name, delay); }              \
    void invokeRepeating(ListedName m, float delay, float rate) {                                       \
        ::engine::Behaviour::invokeRepeating(m.name, delay, rate);                                      \
    }                                                                                                   \
    void cancelInvoke() { ::engine::Behaviour::cancelInvoke(); }                                        \
    void cancelInvoke(ListedName m) { ::engine::Behaviour::cancelInvoke(m.name); }                      \
    bool isInvoking(ListedName m) const { return ::engine::Behaviour::isInvoking(m.name); }

}  // namespace engine
