#include "app/WashPlay.h"

#include "app/ScreenAim.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "shell/AppController.h"

namespace app {

namespace {

using engine::Rect;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;

constexpr const char* kBay = "CarWashingscene";
constexpr const char* kAfterBay = "Lastscene";

// The bay's objects by path, as the wash bay's scene lays them out.
constexpr const char* kButtonPaths[] = {"Canvas/UiButtons/Soapbtn", "Canvas/UiButtons/Showerbtn",
                                        "Canvas/UiButtons/Tyrebtn", "Canvas/Nxtbtn1",
                                        "Canvas/Paintbtn",          "Canvas/Stylebtn",
                                        "Canvas/Rimsbtn",           "Canvas/Next"};
constexpr const char* kToolPaths[] = {"Tools/Soap", "Tools/Shower", "Tools/Brush", "Tools/Paint", "Tools/Style"};
constexpr const char* kPanelPaths[] = {"Canvas/PaintPanel", "Canvas/StylePanel", "Canvas/RimsPanel"};
constexpr const char* kAdClose = "HouseAd/Card/Close";
constexpr const char* kGamePanels = "AdManager/AdPanels";   // the exit question, the video offers
constexpr int kBrush = 2;

bool on(const Ref<SceneObject>& o) {
    SceneObject* p = o.getOrNull();
    return p && p->activeInHierarchy();
}

int between(engine::Random& rng, int lo, int hi) { return rng.range(lo, hi + 1); }

}  // namespace

const char* WashPlay::stageName(int stage) {
    static const char* const kNames[kStages] = {"soap",  "shower", "tyres", "rinse",           "paint",
                                                "style", "rims",   "next",  "kept in the garage"};
    return stage >= 0 && stage < kStages ? kNames[stage] : "?";
}

bool WashPlay::findBay() {
    engine::Scene* s = engine_.scenes().active();
    if (!s || s->roots().empty()) return false;
    Bay bay;
    bay.marker = Ref<SceneObject>(s->roots().front());
    auto find = [s](const char* path) -> Ref<SceneObject> {
        SceneObject* o = s->find(path);
        return o ? o->ref() : Ref<SceneObject>();
    };
    for (int b = 0; b < kButtonStages; ++b) bay.buttons[size_t(b)] = find(kButtonPaths[b]);
    for (size_t t = 0; t < bay.tools.size(); ++t) bay.tools[t] = find(kToolPaths[t]);
    for (size_t p = 0; p < bay.panels.size(); ++p) bay.panels[p] = find(kPanelPaths[p]);
    bay.rinse = find("Effects/Endshower");
    // The chosen car: its soap layer is the body a child scrubs, its first two wheels carry the tyres.
    const int car = AppController::CarsIndex;
    SceneObject* layers = s->find("Outerlayer");
    SceneObject* cars = s->find("Cars");
    if (!layers || !cars || car < 0 || car >= layers->childCount() || car >= cars->childCount()) return false;
    SceneObject& chosen = cars->child(car);
    if (layers->child(car).childCount() < 1 || chosen.childCount() < 2) return false;
    bay.body = layers->child(car).child(0).ref();
    for (int w = 0; w < 2; ++w)
        if (chosen.child(w).childCount() > 0) bay.tyres[size_t(w)] = chosen.child(w).child(0).ref();
    bay_ = std::move(bay);
    return true;
}

bool WashPlay::observe() {
    engine::Scene* s = engine_.scenes().active();
    bool arrived = false;
    if (bay_ && !bay_->marker.alive()) {
        // The bay was left: through its final next button when the final drive follows.
        if (s && s->name() == kAfterBay) ++reached_[Next];
        bay_.reset();
    }
    if (!bay_ && s && s->name() == kBay && findBay()) {
        ++visits_;
        visitStages_ = 0;
        arrived = true;
    }
    if (!bay_) return arrived;
    for (int stage = Soap; stage < Next; ++stage) {
        const unsigned bit = 1u << stage;
        if (!(visitStages_ & bit) && shown(stage)) {
            visitStages_ |= bit;
            ++reached_[size_t(stage)];
        }
    }
    return arrived;
}

// The stage is under way: its tool, its panel or its rinse is out.
bool WashPlay::shown(int stage) const {
    const Bay& b = *bay_;
    switch (stage) {
        case Soap: return on(b.tools[0]);
        case Shower: return on(b.tools[1]);
        case Tyres: return on(b.tools[2]);
        case Rinse: return on(b.rinse);
        case Paint: return on(b.panels[0]) || on(b.tools[3]);
        case Style: return on(b.panels[1]) || on(b.tools[4]);
        case Rims: return on(b.panels[2]);
        default: return false;
    }
}

// Its button shows and takes a press (a locked stage button has neither its relay nor its button on).
bool WashPlay::pressable(int stage) const {
    const Ref<SceneObject>& ref = bay_->buttons[size_t(stage)];
    if (!on(ref)) return false;
    SceneObject& o = *ref;
    auto* button = o.getComponent<engine::Button>();
    auto* relay = o.getComponent<engine::EventRelay>();
    return (!button || button->interactable) && (!relay || relay->enabled);
}

std::optional<Rect> WashPlay::screenRect(const Ref<SceneObject>& ref) const {
    SceneObject* o = ref.getOrNull();
    if (!o) return std::nullopt;
    const float w = float(engine_.screenWidth()), h = float(engine_.screenHeight());
    if (auto* ui = o->getComponent<engine::UiRect>()) return onScreen(ui->screenRect(), w, h);
    engine::Camera* cam = engine_.mainCamera();
    if (!cam) return std::nullopt;
    if (auto* c = o->getComponent<engine::Collider>()) return onScreen(worldToScreen(*cam, c->bounds()), w, h);
    if (auto* sr = o->getComponent<engine::SpriteRenderer>()) return onScreen(worldToScreen(*cam, sr->worldBounds()), w, h);
    return std::nullopt;
}

// A point inside `r`, `margin` of its size away from each edge.
Vec2 WashPlay::pointIn(const Rect& r, engine::Random& rng, float margin) const {
    const float span = 1.0f - 2 * margin;
    return {r.x + r.w * (margin + span * rng.unit()), r.y + r.h * (margin + span * rng.unit())};
}

WashPlay::Gesture WashPlay::tap(const Ref<SceneObject>& o, const Rect& r, engine::Random& rng) const {
    Gesture g;
    g.kind = Gesture::Tap;
    g.path = {pointIn(r, rng)};
    g.frames = between(rng, 1, 3);
    g.aimedAt = o.getOrNull();
    return g;
}

// The tool picked up where it stands and rubbed to and fro over the car's body; the brush goes in and out
// of the tyres, as each new touch scrubs a little more dirt off.
std::optional<WashPlay::Gesture> WashPlay::scrub(const Ref<SceneObject>& tool, bool overTyres, engine::Random& rng) const {
    const std::optional<Rect> grip = screenRect(tool), body = screenRect(bay_->body);
    if (!grip || !body) return std::nullopt;
    Gesture g;
    g.kind = Gesture::Stroke;
    g.aimedAt = tool.getOrNull();
    g.path = {pointIn(*grip, rng, 0.3f)};
    const int legs = between(rng, 4, 8);
    const Rect upper{body->x, body->y + body->h * 0.5f, body->w, body->h * 0.5f};
    for (int leg = 0; leg < legs; ++leg) {
        std::optional<Rect> tyre = overTyres && leg % 2 == 0 ? screenRect(bay_->tyres[size_t(between(rng, 0, 1))]) : std::nullopt;
        if (tyre) g.path.push_back(pointIn(*tyre, rng, 0.3f));
        else g.path.push_back(pointIn(overTyres ? upper : *body, rng, 0.15f));
    }
    g.frames = legs * between(rng, 20, 45);
    return g;
}

// Something over the bay: a full-screen ad (its big close button, as a child soon learns) or one of the
// game's own panels (the exit question, a video offer): mostly "no" or "close", as a child who wants to
// go on playing, now and then another of its buttons.
std::optional<WashPlay::Gesture> WashPlay::answerDialog(engine::Random& rng) const {
    engine::Scene& kept = engine_.scenes().persistent();
    if (SceneObject* close = kept.find(kAdClose); close && close->activeInHierarchy()) {
        if (const std::optional<Rect> r = screenRect(close->ref())) return tap(close->ref(), *r, rng);
    }
    SceneObject* panels = kept.find(kGamePanels);
    if (!panels || !panels->activeInHierarchy()) return std::nullopt;
    for (const auto& panel : panels->children()) {
        if (!panel->activeSelf()) continue;
        std::vector<Ref<SceneObject>> buttons;
        Ref<SceneObject> goOn;
        for (const auto& c : panel->children()) {
            auto* b = c->getComponent<engine::Button>();
            if (!b || !b->interactable || !c->activeSelf()) continue;
            buttons.push_back(c->ref());
            if (c->name() == "No" || c->name() == "Close") goOn = c->ref();
        }
        if (buttons.empty()) return std::nullopt;   // a panel that only waits
        const Ref<SceneObject> choice =
            goOn && between(rng, 0, 3) > 0 ? goOn : buttons[size_t(between(rng, 0, int(buttons.size()) - 1))];
        if (const std::optional<Rect> r = screenRect(choice)) return tap(choice, *r, rng);
        return std::nullopt;
    }
    return std::nullopt;
}

// A picker of the open panel, now and then its close button (child 0).
std::optional<WashPlay::Gesture> WashPlay::pickIn(SceneObject& panel, engine::Random& rng) const {
    std::vector<Ref<SceneObject>> pickers;
    for (int c = 1; c < panel.childCount(); ++c)
        if (panel.child(c).activeSelf()) pickers.push_back(panel.child(c).ref());
    const Ref<SceneObject> choice = pickers.empty() || between(rng, 0, 7) == 0
                                        ? (panel.childCount() > 0 ? panel.child(0).ref() : Ref<SceneObject>())
                                        : pickers[size_t(between(rng, 0, int(pickers.size()) - 1))];
    const std::optional<Rect> r = screenRect(choice);
    if (!r) return std::nullopt;
    return tap(choice, *r, rng);
}

std::optional<WashPlay::Gesture> WashPlay::next(engine::Random& rng) {
    if (!bay_ || !bay_->marker.alive()) return std::nullopt;
    if (auto g = answerDialog(rng)) return g;
    for (const Ref<SceneObject>& p : bay_->panels)
        if (on(p)) return pickIn(*p, rng);
    int frontier = -1;
    for (int stage = Next; stage >= Soap && frontier < 0; --stage)
        if (pressable(stage)) frontier = stage;
    int tool = -1;
    for (int t = 0; t < int(bay_->tools.size()) && tool < 0; ++t)
        if (on(bay_->tools[size_t(t)])) tool = t;
    // A stage that has just opened draws the finger, though a child with a tool out may scrub on a while.
    if (frontier >= 0 && !shown(frontier) && (tool < 0 || between(rng, 0, 2) == 0)) {
        const Ref<SceneObject>& button = bay_->buttons[size_t(frontier)];
        if (const std::optional<Rect> r = screenRect(button)) return tap(button, *r, rng);
    }
    if (tool >= 0) {
        if (auto g = scrub(bay_->tools[size_t(tool)], tool == kBrush, rng)) return g;
    }
    // Nothing to do yet: the car rolling in, the rinse.
    Gesture wait;
    wait.frames = between(rng, 10, 40);
    return wait;
}

}  // namespace app
