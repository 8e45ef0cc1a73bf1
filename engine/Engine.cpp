#include "engine/Engine.h"

#include <algorithm>
#include <utility>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/PixelMemory.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/internal/Registries.h"
#include "engine/internal/Scheduler.h"
#include "engine/ui/Ui.h"

namespace engine {

// What the passes keep from frame to frame.
struct Engine::PassState {
    bool registryDirty = false;
    double fixedAccumulator = 0;
    std::vector<std::shared_ptr<Component>> pointerHeld;   // the pointer pass's components under call

    // World pointer target: the object whose collider took the press.
    std::weak_ptr<SceneObject> pressTarget;
    bool pressTargetFresh = false;

    // Trigger contacts, by collider pair, as of the last fixed step.
    struct ContactPair {
        std::weak_ptr<Component> a, b;
        Collider* ra;
        Collider* rb;
        std::string tagA, tagB, nameA, nameB;
        bool seen;
    };
    std::vector<ContactPair> contacts;
    // Starts and ends found by this fixed step's pair pass, delivered once it is done.
    struct ContactEvent {
        ContactPair pair;
        bool started;
    };
    std::vector<ContactEvent> contactEvents;

    // UI pointer state.
    std::weak_ptr<SceneObject> uiPressTarget;
    Vec2 uiLastPointer;
};

Engine::Engine() : pass_(std::make_unique<PassState>()) {}

Engine::~Engine() {
    // Scenes go first, while the registries and the scheduler they unregister from still exist.
    if (scenes_.active_) unloadScene(*scenes_.active_);
    unloadScene(*scenes_.persistent_);
}

Insets Engine::safeArea() const { return engine::safeArea(*this); }

Camera* Engine::mainCamera() const { return Camera::main(*this); }

bool Engine::startScene(const std::string& name) {
    int index = scenes_.indexOf(name);
    if (index < 0) return false;
    loadNow(index);
    return true;
}

bool Engine::startScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= scenes_.count()) return false;
    loadNow(buildIndex);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The frame. This is the only place that decides what runs when. Engine::step runs steps 1 to 10; the
// run loop's frame (app::run in app/Run.cpp) wraps it in the front end's steps 0 and 11:
//
//  0. The front end pumps the events since the last frame into the input queue (FrontEnd::pumpInput; no
//     frame runs while the app stands still in the background), then the monkey, when it plays, adds its
//     own.
//  1. Poll input (this frame's state from the queue); advance the clock.
//     While a full-screen ad pauses the game (pauseGameUnder), the game's clock stands still: steps 3,
//     6 and 7 are left out, and steps 2, 4 and 5 reach only the ad's own objects.
//  2. `start` for behaviours that are enabled and active and have not started.
//  3. Fixed steps while the accumulator allows: `fixedUpdate` of every live behaviour, then trigger
//     contacts (frame time reads as the fixed step meanwhile).
//  4. UI pointer events, then world pointer events (press / drag / release over colliders).
//  5. `update` of every live behaviour.
//  6. Scheduled calls that are due, oldest due time first.
//  7. Animators, particles, sound state.
//  8. Main-thread queue.
//  9. Destroys requested this frame, then a requested scene load, if any.
// 10. Render (onFrameEnd, which app::run points at FrontEnd::present): changed textures uploaded once,
//     sprites by sorting order, then the UI, then any full-screen ad; the picture goes on screen.
// 11. The front end waits for the display's next frame where presenting does not (FrontEnd::endFrame).
//     Then the run loop's own look back: the monkey's, and a screenshot that has come due.
// ---------------------------------------------------------------------------------------------------
void Engine::step(float dt) {
    // 1.
    input_.beginFrame();
    if (dt < 0) dt = 0;
    dt = std::min(dt, time_.maximumDeltaTime);
    const bool paused = gamePaused();
    time_.realDeltaTime = dt;
    time_.realTime += dt;
    time_.deltaTime = paused ? 0 : dt;
    if (!paused) time_.time += dt;
    ++time_.frameCount;

    // 2.
    startPass();

    // 3.
    if (!paused) {
        pass_->fixedAccumulator += dt;
        int steps = 0;
        const double fixed = time_.fixedDeltaTime > 0 ? time_.fixedDeltaTime : 0.02;
        while (pass_->fixedAccumulator + 1e-9 >= fixed && steps < 16) {
            pass_->fixedAccumulator -= fixed;
            ++steps;
        }
        if (steps > 0) fixedPass(steps);
    }

    // 4.
    pointerPass();

    // 5.
    updatePass();

    // 6.
    if (!paused)
        scheduler_->runDue(time_.time, [this](Behaviour* b, const MethodEntry* m) {
            b->runHook(m->name, [&] { m->call(*b); });
        });

    // 7.
    if (!paused) {
        animationPass();
        audio().advance(dt);
    }

    // 8.
    queue_.drain([this](const char* what) { log_.error(std::string("main-thread task failed: ") + what); });

    // 9.
    applyDestroys();
    applySceneLoad();
    compactRegistries();

    // 10.
    if (onFrameEnd) onFrameEnd();
}

void Engine::startPass() {
    auto& list = reg_->behaviours;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || b->started_ || !b->isActiveAndEnabled() || !runsNow(b->object())) continue;
        b->started_ = true;
        b->runHook("start", [&] { b->start(); });
    }
}

void Engine::fixedPass(int steps) {
    const float frameDt = time_.deltaTime;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    for (int s = 0; s < steps; ++s) {
        auto& list = reg_->behaviours;
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = list[i];
            if (!b || !b->started_ || !b->isActiveAndEnabled()) continue;
            b->runHook("fixedUpdate", [&] { b->fixedUpdate(); });
        }
        contactsPass();
    }
    time_.inFixedStep = false;
    time_.deltaTime = frameDt;
}

void Engine::updatePass() {
    auto& list = reg_->behaviours;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->started_ || !b->isActiveAndEnabled() || !runsNow(b->object())) continue;
        b->runHook("update", [&] { b->update(); });
    }
}

void Engine::animationPass() {
    const float dt = time_.deltaTime;
    for (size_t i = 0; i < reg_->animators.size(); ++i)
        if (Animator* a = reg_->animators[i]) a->advance(dt);
    for (size_t i = 0; i < reg_->particles.size(); ++i)
        if (ParticleEffect* p = reg_->particles[i]) p->simulate(dt);
}

// --- trigger contacts --------------------------------------------------------------------------------

namespace {

void deliverContact(Collider& self, const Contact& c, bool enter) {
    SceneObject& obj = self.object();
    if (!obj.activeInHierarchy()) return;
    // Copy: a callback may add or remove components.
    auto comps = obj.components();
    for (auto& comp : comps) {
        auto* b = dynamic_cast<Behaviour*>(comp.get());
        if (!b || !b->awoken()) continue;
        b->runHook(enter ? "onTriggerEnter" : "onTriggerExit",
                   [&] { enter ? b->onTriggerEnter(c) : b->onTriggerExit(c); });
    }
}

Contact contactFor(const std::shared_ptr<Component>& otherPtr, const std::string& tag, const std::string& name) {
    Contact c;
    if (otherPtr) c.other = Ref<Collider>(std::static_pointer_cast<Collider>(otherPtr));
    c.otherTag = tag;
    c.otherName = name;
    return c;
}

}  // namespace

// Two phases: the pair pass only finds the contacts that started and ended, then they are delivered.
// A hook that destroys, moves, disables or adds colliders therefore cannot disturb the pass it came from.
void Engine::contactsPass() {
    using ContactPair = PassState::ContactPair;
    auto& contacts = pass_->contacts;
    auto& events = pass_->contactEvents;
    events.clear();
    for (auto& p : contacts) p.seen = false;
    auto& cols = reg_->colliders;
    const size_t n = cols.size();
    for (size_t i = 0; i < n; ++i) {
        Collider* a = cols[i];
        if (!a || !a->isLive()) continue;
        for (size_t j = i + 1; j < n; ++j) {
            Collider* b = cols[j];
            if (!b || !b->isLive() || &a->object() == &b->object()) continue;
            if (!a->isTrigger && !b->isTrigger) continue;
            if (!a->overlaps(*b)) continue;
            auto it = std::find_if(contacts.begin(), contacts.end(), [&](const ContactPair& cp) {
                return (cp.ra == a && cp.rb == b) || (cp.ra == b && cp.rb == a);
            });
            if (it != contacts.end() && !it->a.expired() && !it->b.expired()) {
                it->seen = true;
                continue;
            }
            ContactPair cp{a->weak_from_this(), b->weak_from_this(), a, b,
                           a->object().tag(), b->object().tag(), a->object().name(), b->object().name(), true};
            contacts.push_back(cp);
            events.push_back({std::move(cp), true});
        }
    }
    // Contacts that ended (apart, disabled or gone).
    for (size_t k = 0; k < contacts.size();) {
        if (contacts[k].seen) {
            ++k;
            continue;
        }
        events.push_back({std::move(contacts[k]), false});
        contacts.erase(contacts.begin() + long(k));
    }

    // Delivery, to each side that is still there; the other side's handle is empty once it has gone.
    for (auto& ev : events) {
        const ContactPair& cp = ev.pair;
        auto pa = cp.a.lock();
        auto pb = cp.b.lock();
        const bool aAlive = pa && cp.ra->attached() && cp.ra->object().live();
        const bool bAlive = pb && cp.rb->attached() && cp.rb->object().live();
        if (aAlive) deliverContact(*cp.ra, contactFor(bAlive ? pb : nullptr, cp.tagB, cp.nameB), ev.started);
        if (bAlive) deliverContact(*cp.rb, contactFor(aAlive ? pa : nullptr, cp.tagA, cp.nameA), ev.started);
    }
    events.clear();
}

// --- pointer events ------------------------------------------------------------------------------------

namespace {

// The topmost raycast target under `p` in one canvas subtree (later in tree order is on top).
void hitTest(SceneObject& o, Vec2 p, SceneObject*& top) {
    if (!o.activeSelf()) return;
    if (auto* r = o.getComponent<UiRect>()) {
        auto* img = o.getComponent<Image>();
        auto* txt = o.getComponent<TextLabel>();
        bool target = (img && img->raycastTarget && img->visible) || (txt && txt->raycastTarget && txt->visible);
        if (target && r->screenRect().contains(p)) top = &o;
    }
    for (auto& c : o.children()) hitTest(*c, p, top);
}

SceneObject* handlerFor(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent()) {
        if (o->getComponent<Button>() || o->getComponent<EventRelay>()) return o;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

bool takesPointer(SceneObject* handler) {
    if (!handler) return false;
    auto* btn = handler->getComponent<Button>();
    auto* relay = handler->getComponent<EventRelay>();
    return (btn && btn->interactable) || (relay && relay->enabled);
}

// The components are held for the calls (a hook may remove one); `held` keeps its room from frame to
// frame, so a drag held every frame allocates nothing.
void callBehaviours(SceneObject& obj, void (Behaviour::*hook)(), const char* name,
                    std::vector<std::shared_ptr<Component>>& held) {
    held.assign(obj.components().begin(), obj.components().end());
    for (auto& comp : held) {
        auto* b = dynamic_cast<Behaviour*>(comp.get());
        if (!b || !b->isActiveAndEnabled()) continue;
        b->runHook(name, [&] { (b->*hook)(); });
    }
    held.clear();
}

}  // namespace

void Engine::pointerPass() {
    const Vec2 pos = input_.pointerPosition();
    // Lifted and put down again within this frame: the release ends the earlier press before the new one
    // starts, and the new press ends only if it came up too.
    const bool repressed = input_.releasedBeforePress();
    const bool newPressEnds = input_.pointerReleased() && !input_.pointerHeld();

    // While a full-screen ad pauses the game, only its own tree takes the pointer.
    const std::shared_ptr<SceneObject> overlay = pauseOverlay_.lock();
    auto reachable = [&overlay](const SceneObject* o) {
        if (!overlay) return true;
        for (; o; o = o->parent())
            if (o == overlay.get()) return true;
        return false;
    };

    // UI: the topmost raycast target of the canvases, highest sort order last.
    auto uiHit = [&](Vec2 p) {
        SceneObject* top = nullptr;
        int bestOrder = 0;
        for (Canvas* c : reg_->canvases) {
            if (!c || !c->object().activeInHierarchy() || !reachable(&c->object())) continue;
            SceneObject* hit = nullptr;
            hitTest(c->object(), p, hit);
            if (hit && (!top || c->sortOrder >= bestOrder)) {
                top = hit;
                bestOrder = c->sortOrder;
            }
        }
        return top;
    };
    SceneObject* top = uiHit(pos);
    input_.setPointerOverUI(top != nullptr);

    auto relayEvent = [&](SceneObject& obj, std::vector<EventRelay::Handler> EventRelay::*list, Vec2 at) {
        auto* relay = obj.getComponent<EventRelay>();
        if (!relay || !relay->enabled) return;
        PointerEvent ev{at, at - pass_->uiLastPointer, input_.pressPosition()};
        auto handlers = (*relay).*list;   // handlers may rebind during the call
        for (auto& h : handlers) guardedHandler(obj, [&] { h(ev); });
    };
    // Ends the UI press released at `at`; a click when `over` (the element there) is the pressed one.
    auto uiRelease = [&](Vec2 at, SceneObject* over) {
        auto t = pass_->uiPressTarget.lock();
        if (!t) return;
        pass_->uiPressTarget.reset();
        if (auto* btn = t->getComponent<Button>()) btn->setPressed(false);
        relayEvent(*t, &EventRelay::onPointerUp, at);
        if (handlerFor(over) == t.get() && t->activeInHierarchy()) {
            if (auto* btn = t->getComponent<Button>(); btn && btn->interactable) {
                input_.setLastClickedUI(t->ref());
                auto handlers = btn->onClick;
                for (auto& h : handlers) guardedHandler(*t, h);
            }
            relayEvent(*t, &EventRelay::onClick, at);
        }
    };
    // A press held on the game when an ad took the screen is let go without a click.
    if (auto t = pass_->uiPressTarget.lock(); t && !reachable(t.get())) {
        pass_->uiPressTarget.reset();
        if (auto* btn = t->getComponent<Button>()) btn->setPressed(false);
        relayEvent(*t, &EventRelay::onPointerUp, pos);
    }
    if (repressed) uiRelease(input_.releasePosition(), uiHit(input_.releasePosition()));

    bool uiTookPress = false;
    if (input_.pointerPressed()) {
        SceneObject* handler = handlerFor(top);
        if (takesPointer(handler)) {
            uiTookPress = true;
            pass_->uiPressTarget = handler->weak_from_this();
            input_.setLastClickedUI(handler->ref());
            if (auto* btn = handler->getComponent<Button>(); btn && btn->interactable) btn->setPressed(true);
            relayEvent(*handler, &EventRelay::onPointerDown, pos);
        }
    }
    if (auto t = pass_->uiPressTarget.lock()) {
        if (input_.pointerHeld() && !input_.pointerPressed() && pos != pass_->uiLastPointer && t->activeInHierarchy())
            relayEvent(*t, &EventRelay::onDrag, pos);
    }
    if (newPressEnds) uiRelease(pos, top);
    pass_->uiLastPointer = pos;

    // World: the collider under the press, highest sprite sorting order on top.
    auto worldRelease = [this] {
        auto t = pass_->pressTarget.lock();
        if (!t) return;
        pass_->pressTarget.reset();
        callBehaviours(*t, &Behaviour::onPointerUp, "onPointerUp", pass_->pointerHeld);
    };
    if (overlay) {
        // The world stands still under the ad; a press held on it is let go.
        worldRelease();
        pass_->pressTargetFresh = false;
        return;
    }
    if (repressed) worldRelease();
    if (input_.pointerPressed() && !uiTookPress) {
        if (Camera* cam = mainCamera()) {
            const Vec2 world = cam->screenToWorld({pos.x, pos.y, 0}).xy();
            Collider* best = nullptr;
            int bestSort = 0;
            for (Collider* c : reg_->colliders) {
                if (!c || !c->isLive() || !c->containsPoint(world)) continue;
                auto* sr = c->object().getComponent<SpriteRenderer>();
                int order = sr ? sr->sortingOrder : 0;
                if (!best || order >= bestSort) {
                    best = c;
                    bestSort = order;
                }
            }
            if (best) {
                pass_->pressTarget = best->object().weak_from_this();
                pass_->pressTargetFresh = true;
                callBehaviours(best->object(), &Behaviour::onPointerDown, "onPointerDown", pass_->pointerHeld);
            }
        }
    }
    if (auto t = pass_->pressTarget.lock()) {
        if (input_.pointerHeld() && !pass_->pressTargetFresh)
            callBehaviours(*t, &Behaviour::onPointerDrag, "onPointerDrag", pass_->pointerHeld);
    }
    if (newPressEnds) worldRelease();
    pass_->pressTargetFresh = false;
}

// --- objects -----------------------------------------------------------------------------------------

void Engine::compactRegistries() {
    if (!pass_->registryDirty) return;
    pass_->registryDirty = false;
    auto& list = reg_->behaviours;
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->registryIndex_ = int(i);
    std::erase(reg_->sprites, nullptr);
    std::erase(reg_->lines, nullptr);
    std::erase(reg_->particles, nullptr);
    std::erase(reg_->animators, nullptr);
    std::erase(reg_->colliders, nullptr);
    std::erase(reg_->cameras, nullptr);
    std::erase(reg_->canvases, nullptr);
}

void Engine::applyDestroys() {
    // Destroys requested by onDestroy hooks are applied in the same pass.
    for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
        if (auto p = pendingDestroys_[i].lock()) destroyNow(*p);
    }
    pendingDestroys_.clear();
}

void Engine::destroyNow(SceneObject& obj) {
    auto keep = obj.shared_from_this();
    if (obj.live_ && obj.activeInHierarchy()) {
        obj.activeSelf_ = false;   // children first, onDisable
        obj.propagateActivation(false);
    }
    // onDestroy, children first; then the object leaves the registries and its scheduled calls die.
    std::function<void(SceneObject&)> teardown = [&](SceneObject& o) {
        auto children = o.children_;
        for (auto& c : children) teardown(*c);
        auto comps = o.components_;
        for (auto& comp : comps) {
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) {
                if (b->destroyed_) continue;
                b->destroyed_ = true;
                if (b->awoken_) b->runHook("onDestroy", [&] { b->onDestroy(); });
                scheduler_->cancel(b);
                b->detachFromEngine();
            } else if (o.live_) {
                comp->detachFromEngine();
            }
        }
        o.live_ = false;
    };
    teardown(obj);
    obj.detachFromParentList();
    pass_->registryDirty = true;
}

// --- scenes --------------------------------------------------------------------------------------------

void Engine::applySceneLoad() {
    if (scenes_.pendingIndex_ < 0) return;
    if (scenes_.pendingFrames_ > 0) {
        --scenes_.pendingFrames_;
        return;
    }
    int index = scenes_.pendingIndex_;
    scenes_.pendingIndex_ = -1;
    loadNow(index);
}

void Engine::unloadScene(Scene& scene) {
    auto roots = scene.top_.roots;
    for (auto& r : roots) destroyNow(*r);
    scene.top_.roots.clear();
    scene.top_.live = false;
}

void Engine::loadNow(int index) {
    if (scenes_.active_) {
        unloadScene(*scenes_.active_);
        scenes_.active_.reset();
    }
    compactRegistries();
    pixelmemory::returnFreePages();
    auto& entry = scenes_.list_[size_t(index)];
    scenes_.active_ = std::make_unique<Scene>(*this, entry.name, index);
    Scene& scene = *scenes_.active_;
    runGuarded([&] { entry.build(scene); },
               [&](const char* what) { log_.error("Scene '" + entry.name + "' failed to build: " + what); });
    scene.top_.live = true;
    auto roots = scene.top_.roots;   // awake may move roots to the persistent scene
    for (auto& r : roots) r->makeLive();
}

}  // namespace engine
