/*
 * Feeds seeded random input to the engine and keeps count of what comes of it. feed takes one Beat
 * per frame from a queue; when the queue is empty, startGesture looks up what is on the screen,
 * chooses a gesture and queues beats for the frames it lasts. After the frame, afterFrame turns a
 * quit into a restart and notes the scene, while a log sink counts errors and gate answers as the
 * lines are written. The random choices are drawn from rng_, so a draw added or moved changes what
 * a seed plays from there on.
 */
#include "app/Monkey.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ScreenAim.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/internal/Registries.h"
#include "engine/ui/Ui.h"

namespace app {

namespace {

using engine::PointerEventKind;
using engine::Rect;
using engine::Vec2;

// The ad network's own answers: an ad that failed to load, is not ready or could not be shown (real
// networks do this all the time and the game copes), and no ad manager at all in a run started past the
// start-up scene. Anything else at error level is a fault.
bool expectedAdEvent(const std::string& text) {
    // Matched as substrings. An entry added here no longer counts as unexpected, and unexpected
    // errors are what make run() return 1.
    static const char* const kAdEvents[] = {" ad failed to load an ad with error", " ad is not ready yet.",
                                            " ad failed to open full screen content", "Banner view failed to load",
                                            "there is no ad manager"};
    for (const char* e : kAdEvents)
        if (text.find(e) != std::string::npos) return true;
    return false;
}

// The log lines a parental gate writes for each answer: the question, then the answer tapped.
constexpr const char* kGateQuestion = "text.text : ";
// noteLog recognises these texts letter by letter; if the wording of the log line changes, the
// counts stay at zero without an error.
constexpr const char* kGateAnswer = "answer[num].text : ";
// What the grown-ups' gate writes when it opens, and when a right answer gets through.
constexpr const char* kGrownUpsGateOpened = "Grown-ups' gate: opened";
constexpr const char* kGrownUpsGatePassed = "Grown-ups' gate: passed";
// What the garage writes when a finished car is kept.
constexpr const char* kCarKept = "Garage: kept car ";

// rfind from position 0 can match only at the very start, so a prefix further along the line does
// not count.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Buttons that take a press and enabled event relays, in the active part of a canvas.
void collectUi(engine::SceneObject& o, std::vector<engine::SceneObject*>& out) {
    // An inactive object ends the walk for its whole subtree, whatever its children say of
    // themselves.
    if (!o.activeSelf()) return;
    auto* btn = o.getComponent<engine::Button>();
    auto* relay = o.getComponent<engine::EventRelay>();
    // The UiRect is required because gatherTargets reads it from each collected object without a
    // check. An object with both a button and a relay goes in once.
    if (((btn && btn->interactable) || (relay && relay->enabled)) && o.getComponent<engine::UiRect>()) out.push_back(&o);
    for (auto& c : o.children()) collectUi(*c, out);
}

}  // namespace

Monkey::Monkey(engine::Engine& engine, long inputs, uint64_t seed, int startScene, std::function<void(bool)> setNetwork)
    : engine_(engine), inputs_(inputs), startScene_(startScene), setNetwork_(std::move(setNetwork)), rng_(seed),
      wash_(engine) {
    // The sink holds a pointer to this object, so the destructor has to remove it and the class
    // cannot be copied. It counts from construction on, before the first gesture.
    logSink_ = engine_.log().addSink([this](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Debug) noteLog(text);
        if (level == engine::LogLevel::Warning) ++warnings_;
        if (level != engine::LogLevel::Error) return;
        ++errors_;
        if (!expectedAdEvent(text)) ++unexpectedErrors_;
    });
}

// Pairs a question with the answer logged after it. "text.text : 3 * 4" stores 12, and
// "answer[num].text : 12" then counts as one answer and one pass.
void Monkey::noteLog(const std::string& text) {
    if (startsWith(text, kCarKept)) {
        wash_.carKept();
    } else if (startsWith(text, kGateQuestion)) {
        int a = 0, b = 0;
        // -1 means no known product: the next answer is counted but cannot be a pass.
        gateProduct_ = std::sscanf(text.c_str() + std::strlen(kGateQuestion), "%d * %d", &a, &b) == 2 ? a * b : -1;
    } else if (text == kGrownUpsGateOpened) {
        ++grownUpsOpenings_;
    } else if (text == kGrownUpsGatePassed) {
        ++grownUpsPasses_;
    } else if (startsWith(text, kGateAnswer)) {
        ++gateAnswers_;
        if (gateProduct_ >= 0 && std::atoi(text.c_str() + std::strlen(kGateAnswer)) == gateProduct_) ++gatePasses_;
        // Forgets the question, so a second answer without a new question cannot pass on the old
        // product.
        gateProduct_ = -1;
    }
}

Monkey::~Monkey() { engine_.log().removeSink(logSink_); }

// Both ends can come up: range leaves out its upper end, hence hi + 1. It also serves as the dice,
// as frames(0, 1) for a coin toss.
int Monkey::frames(int lo, int hi) { return rng_.range(lo, hi + 1); }

Vec2 Monkey::pointIn(const Rect& r) {
    return {r.x + r.w * rng_.unit(), r.y + r.h * rng_.unit()};
}

Vec2 Monkey::anywhere() { return pointIn({0, 0, float(engine_.screenWidth()), float(engine_.screenHeight())}); }

// Half the time a target not touched yet, if there is one: curiosity takes the monkey deeper.
const Monkey::Target* Monkey::pick(const std::vector<Target>& from) {
    // Null for an empty list. Otherwise the pointer leads into one of the target lists and holds
    // until the next gatherTargets clears them.
    if (from.empty()) return nullptr;
    if (frames(0, 1) == 0) {
        std::vector<const Target*> fresh;
        for (const Target& t : from)
            if (!objects_.count(keyOf(*t.object))) fresh.push_back(&t);
        // When each target has been touched before, the choice falls through to an even draw over
        // the whole list.
        if (!fresh.empty()) return fresh[size_t(rng_.range(0, int(fresh.size())))];
    }
    return &from[size_t(rng_.range(0, int(from.size())))];
}

// A text key stays valid after the object is gone, which a pointer would not. Objects with the
// same path in scenes of the same name share one key.
std::string Monkey::keyOf(const engine::SceneObject& o) {
    return (o.scene() ? o.scene()->name() : std::string()) + ":" + o.path();
}

void Monkey::touched(const Target* t) {
    if (t) objects_.insert(keyOf(*t->object));
}

// What a child could touch now, in screen pixels and clipped to the screen.
void Monkey::gatherTargets() {
    buttons_.clear();
    colliders_.clear();
    surfaces_.clear();
    const float w = float(engine_.screenWidth()), h = float(engine_.screenHeight());
    // Targets wholly off the screen are dropped here, so the rectangles kept are ones a press can
    // land in.
    auto add = [&](std::vector<Target>& to, engine::SceneObject& o, const Rect& r) {
        if (const std::optional<Rect> c = onScreen(r, w, h)) to.push_back({&o, *c});
    };
    const auto& reg = engine_.registries();
    std::vector<engine::SceneObject*> ui;
    for (engine::Canvas* c : reg.canvases)
        if (c && c->object().activeInHierarchy()) collectUi(c->object(), ui);
    for (engine::SceneObject* o : ui) add(buttons_, *o, o->getComponent<engine::UiRect>()->screenRect());

    engine::Camera* cam = engine_.mainCamera();
    // Colliders and sprites need the camera to be placed on the screen; the buttons found above
    // can be aimed at without one.
    if (!cam) return;
    for (engine::Collider* c : reg.colliders)
        if (c && c->isLive()) add(colliders_, c->object(), worldToScreen(*cam, c->bounds()));
    for (engine::SpriteRenderer* s : reg.sprites)
        if (s && s->visible && s->sprite && s->object().activeInHierarchy())
            add(surfaces_, s->object(), worldToScreen(*cam, s->worldBounds()));
    for (const auto* list : {&buttons_, &colliders_})
        for (const Target& t : *list) touchables_.insert(keyOf(*t.object));
}

// Index 0 is the next frame to be fed. Beats added to fill a gap stay empty and play as frames
// without input.
Monkey::Beat& Monkey::beat(size_t i) {
    while (beats_.size() <= i) beats_.emplace_back();
    return beats_[i];
}

void Monkey::add(size_t frame, int finger, PointerEventKind kind, Vec2 at) {
    Beat& b = beat(frame);
    // A beat has room for two presses and a third would be dropped; the gestures here put at most
    // one per finger in a frame.
    if (b.count < 2) b.presses[b.count++] = {finger, kind, at};
}

void Monkey::tap(Vec2 at, int holdFrames) {
    const size_t base = beats_.size();
    add(base, 0, PointerEventKind::Down, at);
    // At least one frame lies between Down and Up. With holdFrames 3, Down is in the first beat,
    // two beats are empty and Up is in the fourth.
    add(base + size_t(std::max(holdFrames, 1)), 0, PointerEventKind::Up, at);
}

// Down at the first point, then along the path over `frames` frames, up at the last point.
void Monkey::stroke(const std::vector<Vec2>& path, int frames, int finger) {
    // Read once, before the first add: each add can lengthen the queue, and a size read later
    // would shift the offsets.
    const size_t base = beats_.size();
    add(base, finger, PointerEventKind::Down, path.front());
    const int legs = std::max(int(path.size()) - 1, 1);
    for (int f = 1; f <= frames; ++f) {
        // t counts legs. Three points over 10 frames make 2 legs: frame 5 gives t = 1, the middle
        // point, and frame 10 gives t = 2.
        const float t = float(f) / float(frames) * float(legs);
        // Capped so that the last frame stays on the last leg: t = 2 gives leg 1 with a fraction
        // of 1, which is the end point.
        const size_t leg = size_t(std::min(int(t), legs - 1));
        const Vec2 from = path[std::min(leg, path.size() - 1)], to = path[std::min(leg + 1, path.size() - 1)];
        add(base + size_t(f), finger, PointerEventKind::Move, from + (to - from) * (t - float(leg)));
    }
    add(base + size_t(frames) + 1, finger, PointerEventKind::Up, path.back());
}

// Two fingers down together and moving; they do not lift together, the second a frame later.
void Monkey::twoFingers(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2, int frames) {
    const size_t base = beats_.size();
    for (int f = 0; f <= frames; ++f) {
        // frames must be at least 1, as it is the divisor; the caller draws 5 to 40.
        const float t = float(f) / float(frames);
        const PointerEventKind kind = f == 0 ? PointerEventKind::Down : PointerEventKind::Move;
        add(base + size_t(f), 0, kind, a1 + (a2 - a1) * t);
        add(base + size_t(f), 1, kind, b1 + (b2 - b1) * t);
    }
    add(base + size_t(frames) + 1, 0, PointerEventKind::Up, a2);
    add(base + size_t(frames) + 2, 1, PointerEventKind::Up, b2);
}

// Queues at least one empty beat even for n = 0, because feed takes a beat straight after a
// gesture has been started.
void Monkey::idle(int n) { beat(beats_.size() + size_t(std::max(n, 1)) - 1); }

// A tap or a stroke needs at least one point in its path; a wait does not read the path.
void Monkey::play(const WashPlay::Gesture& g) {
    if (g.aimedAt) objects_.insert(keyOf(*g.aimedAt));
    switch (g.kind) {
        case WashPlay::Gesture::Tap: tap(g.path.front(), g.frames); break;
        case WashPlay::Gesture::Stroke: stroke(g.path, g.frames, 0); break;
        case WashPlay::Gesture::Wait: idle(g.frames); break;
    }
}

void Monkey::startGesture() {
    ++played_;
    gatherTargets();
    // Spells of mischief and of play take turns, each some ten to a hundred gestures long.
    if (spellLeft_ <= 0) startSpell(!playSpell_);
    --spellLeft_;
    if (playSpell_) {
        // When the wash play has nothing to offer, the gesture is drawn as mischief below, and
        // still uses up one of the spell's gestures.
        if (const std::optional<WashPlay::Gesture> g = wash_.next(rng_)) return play(*g);
    }
    const int roll = frames(0, 99);
    auto surface = [&]() -> Vec2 {
        const Target* t = pick(surfaces_);
        touched(t);
        return t ? pointIn(t->screen) : anywhere();
    };
    // The roll is a percentage, and a branch whose targets are missing passes it on to the next
    // that accepts it. A roll of 5 without buttons taps a collider; without colliders either, it
    // becomes a scribble.
    if (roll < 20 && !buttons_.empty()) {
        const Target* t = pick(buttons_);
        touched(t);
        // One press in ten is a long hold of 20 to 90 frames.
        tap(pointIn(t->screen), frames(0, 9) == 0 ? frames(20, 90) : frames(1, 3));
    } else if (roll < 30 && !colliders_.empty()) {
        const Target* t = pick(colliders_);
        touched(t);
        tap(pointIn(t->screen), frames(1, 40));
    } else if (roll < 55 && (!colliders_.empty() || !buttons_.empty())) {
        // A tool (or a relay that drags) pulled across the car.
        const Target* from = frames(0, 3) == 0 || colliders_.empty() ? pick(buttons_) : pick(colliders_);
        // The draw can choose buttons when there are none. The branch's condition then guarantees
        // a collider, so from is not null below.
        if (!from) from = pick(colliders_);
        touched(from);
        stroke({pointIn(from->screen), surface(), surface()}, frames(10, 60), 0);
    } else if (roll < 65) {
        // A long scribble over the car and its layers.
        std::vector<Vec2> path{colliders_.empty() ? surface() : pointIn(pick(colliders_)->screen)};
        for (int i = frames(3, 7); i > 0; --i) path.push_back(surface());
        stroke(path, frames(60, 240), 0);
    } else if (roll < 70) {
        twoFingers(surface(), surface(), surface(), surface(), frames(5, 40));
    } else if (roll < 73) {
        beat(beats_.size()).extra = Extra::Back;
    } else if (roll < 75) {
        // Nothing flips it back at the end of the gesture: the network stays as it is until the
        // next flip.
        beat(beats_.size()).extra = Extra::NetworkFlip;
    } else if (roll < 77) {
        // Leaving and coming back are queued in one gesture, so the game is in the foreground
        // again before the next gesture is chosen.
        beat(beats_.size()).extra = Extra::Background;
        idle(frames(1, 30));
        beat(beats_.size()).extra = Extra::Foreground;
    } else if (roll < 87) {
        tap(anywhere(), frames(1, 5));
    } else {
        idle(frames(5, 60));
    }
}

void Monkey::feed() {
    if (beats_.empty()) {
        if (played_ >= inputs_) return;
        startGesture();
    }
    // Copied before the pop, which destroys the front element. The queue cannot be empty here,
    // since each gesture queues at least one beat.
    const Beat b = beats_.front();
    beats_.pop_front();
    for (int i = 0; i < b.count; ++i) engine_.input().feed(b.presses[i].kind, b.presses[i].finger, b.presses[i].at);
    switch (b.extra) {
        case Extra::None: break;
        case Extra::Back: engine_.input().feedBack(); break;
        case Extra::NetworkFlip:
            network_ = !network_;
            if (setNetwork_) setNetwork_(network_);
            break;
        case Extra::Background: engine_.reportAppState(engine::AppState::Background); break;
        case Extra::Foreground: engine_.reportAppState(engine::AppState::Foreground); break;
    }
}

void Monkey::afterFrame() {
    // The quit has to be cancelled within the frame that asked for it: the run loop tests
    // quitRequested before the next one and would end the run.
    if (engine_.quitRequested()) {
        // A child who quits starts the game again.
        engine_.cancelQuit();
        ++restarts_;
        engine_.startScene(startScene_);
    }
    if (engine::Scene* s = engine_.scenes().active()) scenes_.insert(s->name());
    // A child arriving in the wash bay plays first.
    if (wash_.observe()) startSpell(true);
}

void Monkey::startSpell(bool play) {
    playSpell_ = play;
    // Replaces what was left of the old spell, so arriving in the wash bay cuts mischief short.
    spellLeft_ = frames(10, 120);
}

std::string Monkey::summary() const {
    std::string names;
    for (const auto& s : scenes_) names += (names.empty() ? "" : ", ") + s;
    return "monkey: " + std::to_string(played_) + " inputs played, " + std::to_string(scenes_.size()) +
           " scenes visited (" + names + "), " + std::to_string(objects_.size()) + " objects touched, " +
           std::to_string(errors_) + " errors (" + std::to_string(unexpectedErrors_) + " not ad events) and " +
           std::to_string(warnings_) + " warnings logged, " + std::to_string(restarts_) +
           " quits turned into restarts, the parental gate passed " + std::to_string(gatePasses_) + " times in " +
           std::to_string(gateAnswers_) + " answers, the grown-ups' gate passed " + std::to_string(grownUpsPasses_) +
           " times in " + std::to_string(grownUpsOpenings_) + " openings";
}

std::string Monkey::stages() const {
    std::string line = "monkey: the wash bay visited " + std::to_string(wash_.visits()) + " times; stages reached:";
    for (int s = 0; s < WashPlay::kStages; ++s)
        line += std::string(s ? ", " : " ") + WashPlay::stageName(s) + " " + std::to_string(wash_.reached(s));
    return line;
}

// The touchables seen minus the objects touched, in key order. The count also picks the separator:
// ": " before the first name and ", " before the rest.
std::string Monkey::untouched() const {
    std::string names;
    int count = 0;
    for (const std::string& key : touchables_)
        if (!objects_.count(key)) {
            names += (count++ ? ", " : ": ") + key;
        }
    return "monkey: " + std::to_string(count) + " of " + std::to_string(touchables_.size()) +
           " touchable objects seen were never touched" + names;
}

}  // namespace app
