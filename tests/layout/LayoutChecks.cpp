#include "tests/layout/LayoutChecks.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"

namespace layout {

namespace {

using engine::Rect;
using engine::SceneObject;

std::string show(Rect r) {
    char buf[96];
    // Values are rounded to whole pixels, and text too long for the buffer is cut off, not written
    // past its end.
    std::snprintf(buf, sizeof buf, "[%.0f, %.0f, %.0f x %.0f]", r.x, r.y, r.w, r.h);
    return buf;
}

Rect intersection(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that only touch share nothing: one from 0 to 10 and one from 10 to 20 give x0 =
    // x1 = 10 and so the empty Rect. Callers need to test only the width.
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

bool below(const SceneObject& o, const SceneObject& ancestor) {
    // The search starts at the parent, so an object is not below itself.
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

bool inside(Rect inner, Rect outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

// What the UI draws, in drawing order: the texts, the pictures that can hide what lies under them, and
// the buttons a finger can press.
struct Drawn {
    // Cover: an opaque picture; Block: a picture that takes the presses (a dimmer under a panel).
    enum Kind { Text, Cover, Block, Press } kind;
    const SceneObject* object;
    Rect rect;
    bool adView;     // part of an ad view (the banner), which is placed in the notch's safe part alone
    bool stretched;  // covers its parent (a background or a dimmer)
};

void walk(const SceneObject& o, bool adView, std::vector<Drawn>& out) {
    if (!o.activeInHierarchy()) return;
    if (const auto* r = o.getComponent<engine::UiRect>()) {
        const bool stretched = r->stretched();
        const auto* image = o.getComponent<engine::Image>();
        const bool shown = image && image->visible && image->color.a > 0.02f;
        if (shown && image->color.a >= 0.9f) out.push_back({Drawn::Cover, &o, r->screenRect(), adView, stretched});
        else if (shown && image->raycastTarget) out.push_back({Drawn::Block, &o, r->screenRect(), adView, stretched});
        const auto* button = o.getComponent<engine::Button>();
        const auto* relay = o.getComponent<engine::EventRelay>();
        if (shown && ((button && button->interactable) || (relay && relay->enabled)))
            out.push_back({Drawn::Press, &o, r->screenRect(), adView, stretched});
        if (const auto* label = o.getComponent<engine::TextLabel>(); label && !label->text.empty() && label->color.a > 0.02f)
            out.push_back({Drawn::Text, &o, label->textRect(), adView, stretched});
    }
    for (const auto& c : o.children()) walk(*c, adView, out);
}

std::vector<Drawn> drawnUi(engine::Engine& engine) {
    std::vector<const SceneObject*> canvases;
    auto collect = [&](engine::Scene& scene) {
        for (const auto& root : scene.roots())
            if (root->getComponent<engine::Canvas>()) canvases.push_back(root.get());
    };
    if (engine.scenes().active()) collect(*engine.scenes().active());
    collect(engine.scenes().persistent());
    std::stable_sort(canvases.begin(), canvases.end(), [](const SceneObject* a, const SceneObject* b) {
        return a->getComponent<engine::Canvas>()->sortOrder < b->getComponent<engine::Canvas>()->sortOrder;
    });
    std::vector<Drawn> out;
    for (const SceneObject* c : canvases) walk(*c, c->getComponent<engine::Canvas>()->adView, out);
    return out;
}

// The strips the ad views (the banner) show.
std::vector<Drawn> adStrips(const std::vector<Drawn>& drawn) {
    std::vector<Drawn> out;
    for (const Drawn& d : drawn)
        if (d.adView && d.kind != Drawn::Text && d.object->parent() && d.object->parent()->getComponent<engine::Canvas>())
            out.push_back(d);
    return out;
}

}  // namespace

std::vector<std::string> textAndButtonFaults(engine::Engine& engine) {
    std::vector<std::string> faults;
    const std::vector<Drawn> drawn = drawnUi(engine);
    const Rect screen{0, 0, float(engine.screenWidth()), float(engine.screenHeight())};
    auto safePart = [&screen](engine::Insets in) {
        return Rect{in.left, in.bottom, screen.w - in.left - in.right, screen.h - in.bottom - in.top};
    };
    // The banner's strip is taken as the notch is; the banner itself keeps clear of the notch alone.
    const Rect safe = safePart(engine.safeArea());
    const Rect deviceSafe = safePart(engine.deviceSafeArea());
    const std::vector<Drawn> strips = adStrips(drawn);

    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        // Every heading, notice, panel and button of the game keeps clear of the banner.
        if (!d.adView && !d.stretched && d.rect.w > 0 && (d.kind == Drawn::Text || d.kind == Drawn::Cover))
            for (const Drawn& strip : strips) {
                const Rect both = intersection(d.rect, strip.rect);
                if (both.w > 1 && both.h > 1)
                    faults.push_back("under the banner: " + d.object->path() + " " + show(d.rect));
            }
        if (d.kind == Drawn::Text) {
            const auto& label = d.object->require<engine::TextLabel>();
            if (label.fit.overflows)
                faults.push_back("text overflows its box: " + d.object->path() + " \"" + label.text + "\"");
            if (d.rect.w <= 0) continue;
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& e = drawn[j];
                // A picture drawn over the earlier text, covering it, hides it: what is drawn after no longer meets it.
                if (e.kind == Drawn::Cover && inside(d.rect, e.rect, 0)) break;
                if (e.kind != Drawn::Text || e.rect.w <= 0) continue;
                const Rect both = intersection(d.rect, e.rect);
                if (both.w > 1 && both.h > 1)
                    faults.push_back("texts overlap: " + d.object->path() + " " + show(d.rect) + " and " +
                                     e.object->path() + " " + show(e.rect));
            }
        } else if (d.kind == Drawn::Press) {
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& e = drawn[j];
                // Under a picture that takes the presses, the earlier button cannot be pressed any more.
                if ((e.kind == Drawn::Cover || e.kind == Drawn::Block) && inside(d.rect, e.rect, 0)) break;
                if (e.kind != Drawn::Press || below(*e.object, *d.object) || below(*d.object, *e.object)) continue;
                const Rect both = intersection(d.rect, e.rect);
                if (both.w > 1 && both.h > 1)
                    faults.push_back("buttons overlap: " + d.object->path() + " " + show(d.rect) + " and " +
                                     e.object->path() + " " + show(e.rect));
            }
            if (intersection(d.rect, screen).w > 0 && !inside(d.rect, screen, 1))
                faults.push_back("button partly off the screen: " + d.object->path() + " " + show(d.rect));
            else if (!inside(d.rect, d.adView ? deviceSafe : safe, 1))
                faults.push_back("button in the screen's unsafe edge: " + d.object->path() + " " + show(d.rect));
        }
    }
    return faults;
}

namespace {

// The grown-ups' cards (the consent question, the parental gates that keep children out, the small
// grown-ups' button) and the grown-ups' screens (the parents' corner, the break) are not children's
// controls: their buttons need room to aim between, not a child's size (the layout test holds them to
// 7 mm on a phone instead).
bool forGrownUps(const SceneObject& o) {
    if (const engine::Scene* scene = o.scene(); scene && (scene->name() == "ParentsCorner" || scene->name() == "TimeForABreak"))
        return true;
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->name() == "Eula" || p->name() == "ParentalGate" || p->name() == "GrownUpsGate" || p->name() == "GrownUps")
            return true;
    return false;
}

}  // namespace

std::vector<std::string> touchTargetFaults(engine::Engine& engine) {
    std::vector<std::string> faults;
    std::vector<Drawn> presses;
    for (const Drawn& d : drawnUi(engine)) {
        // A button under a picture that takes the presses cannot be pressed any more.
        if (d.kind == Drawn::Cover || d.kind == Drawn::Block)
            std::erase_if(presses, [&](const Drawn& p) { return inside(p.rect, d.rect, 0); });
        if (d.kind == Drawn::Press) presses.push_back(d);
    }
    for (size_t i = 0; i < presses.size(); ++i) {
        const Drawn& d = presses[i];
        const engine::Canvas* canvas = d.object->require<engine::UiRect>().canvas();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        const float across = std::min(d.rect.w, d.rect.h) / scale;
        // An ad's strip has the size of its format; the gap to it still counts (no child should tap an
        // ad when aiming at a button).
        if (across < kMinTouchSize - 1 && !forGrownUps(*d.object) && !d.adView)
            faults.push_back("button too small for a finger (" + std::to_string(int(across)) + " reference pixels): " +
                             d.object->path() + " " + show(d.rect));
        for (size_t j = i + 1; j < presses.size(); ++j) {
            const Drawn& e = presses[j];
            if (below(*e.object, *d.object) || below(*d.object, *e.object)) continue;
            const float dx = std::max(e.rect.x - (d.rect.x + d.rect.w), d.rect.x - (e.rect.x + e.rect.w));
            const float dy = std::max(e.rect.y - (d.rect.y + d.rect.h), d.rect.y - (e.rect.y + e.rect.h));
            const float gap = std::max(dx, dy) / scale;
            if (gap >= 0 && gap < kMinTouchGap - 1)
                faults.push_back("buttons too close to aim between (" + std::to_string(int(gap)) + " reference pixels): " +
                                 d.object->path() + " " + show(d.rect) + " and " + e.object->path() + " " + show(e.rect));
        }
    }
    return faults;
}

std::vector<std::string> worldTargetFaults(engine::Engine& engine, const SceneObject& object) {
    std::vector<std::string> faults;
    const engine::Camera* camera = engine.mainCamera();
    if (!camera) return {"no camera to see " + object.path()};
    const float perReference = camera->pixelsPerUnit() / 100;   // screen pixels per reference pixel
    const auto toScreen = [&](Rect w) {
        const engine::Vec3 a = camera->worldToScreen({w.x, w.y, 0}), b = camera->worldToScreen({w.x + w.w, w.y + w.h, 0});
        return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    if (const auto* area = object.getComponent<engine::BoxCollider>()) {
        const Rect r = toScreen(area->bounds());
        const float across = std::min(r.w, r.h) / perReference;
        if (across < kMinTouchSize - 1)
            faults.push_back("press area too small for a finger (" + std::to_string(int(across)) + " reference pixels): " +
                             object.path() + " " + show(r));
    }
    if (const auto* sr = object.getComponent<engine::SpriteRenderer>(); sr && sr->sprite) {
        const Rect r = toScreen(sr->visibleWorldBounds());
        if (!inside(r, {0, 0, float(engine.screenWidth()), float(engine.screenHeight())}, 1))
            faults.push_back("picture not wholly on the screen: " + object.path() + " " + show(r));
    }
    return faults;
}

std::vector<std::string> halfHiddenTexts(engine::Engine& engine) {
    std::vector<std::string> faults;
    const std::vector<Drawn> drawn = drawnUi(engine);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        if (d.kind != Drawn::Text || d.rect.w <= 0) continue;
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            const Drawn& e = drawn[j];
            if (e.kind != Drawn::Cover || below(*e.object, *d.object)) continue;
            if (inside(d.rect, e.rect, 0)) break;
            const Rect both = intersection(d.rect, e.rect);
            if (both.w > 1 && both.h > 1) {
                faults.push_back("text half hidden: " + d.object->path() + " " + show(d.rect) + " under " +
                                 e.object->path() + " " + show(e.rect));
                break;
            }
        }
    }
    return faults;
}

std::vector<std::string> backgroundFaults(engine::Engine& engine, const SceneObject& background) {
    const engine::Camera* camera = engine.mainCamera();
    if (!camera) return {"no camera to see " + background.path()};
    const Rect view = camera->viewRect();
    // The pictures side by side: how far they reach left and right of the view's middle row.
    float left = view.x + view.w, right = view.x, low = view.y + view.h, high = view.y;
    auto add = [&](const SceneObject& o) {
        const auto* sr = o.getComponent<engine::SpriteRenderer>();
        if (!sr || !sr->sprite || !sr->visible || !o.activeInHierarchy()) return;
        const Rect b = sr->worldBounds();
        left = std::min(left, b.x), right = std::max(right, b.x + b.w);
        low = std::min(low, b.y), high = std::max(high, b.y + b.h);
    };
    add(background);
    for (const auto& c : background.children()) add(*c);
    const float slack = 0.01f;
    if (left > view.x + slack || right < view.x + view.w - slack || low > view.y + slack || high < view.y + view.h - slack)
        return {"background leaves the screen bare: " + background.path() + " covers [" + std::to_string(left) + ", " +
                std::to_string(right) + "] x [" + std::to_string(low) + ", " + std::to_string(high) + "] of " + show(view)};
    return {};
}

Rect visibleScreenBounds(engine::Engine& engine, const SceneObject& object) {
    const engine::Camera* camera = engine.mainCamera();
    if (!camera) return {};
    // The car's own picture and its tyres, which stand out below it.
    Rect w;
    auto add = [&w](const SceneObject& o) {
        const auto* sr = o.getComponent<engine::SpriteRenderer>();
        if (!sr || !sr->sprite || !sr->visible || !o.activeInHierarchy()) return;
        const Rect b = sr->visibleWorldBounds();
        // A width of zero means nothing has been added yet. The first box replaces w, because
        // joining it to the empty one would stretch the result to the world's origin.
        if (w.w <= 0) {
            w = b;
            return;
        }
        // The box around both: {2, 1, 4, 2} and {3, 0, 1, 1} give {2, 0, 4, 3}.
        const float x0 = std::min(w.x, b.x), y0 = std::min(w.y, b.y);
        w = {x0, y0, std::max(w.x + w.w, b.x + b.w) - x0, std::max(w.y + w.h, b.y + b.h) - y0};
    };
    add(object);
    for (const auto& wheel : object.children())
        if (const SceneObject* tyre = wheel->findChild("Tyre")) add(*tyre);
    if (w.w <= 0) return {};
    // Two opposite corners are enough as long as the camera does not turn the picture.
    const engine::Vec3 a = camera->worldToScreen({w.x, w.y, 0}), b = camera->worldToScreen({w.x + w.w, w.y + w.h, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

std::vector<std::string> buttonsOver(engine::Engine& engine, const SceneObject& object) {
    std::vector<std::string> faults;
    const Rect car = visibleScreenBounds(engine, object);
    if (car.w <= 0) return {"no picture to check: " + object.path()};
    // The banner lies over the world as it does on a phone; the car is what the game's own buttons keep off.
    for (const Drawn& d : drawnUi(engine))
        if (d.kind == Drawn::Press && !d.adView && intersection(d.rect, car).w > 0)
            faults.push_back("button over " + object.path() + " " + show(car) + ": " + d.object->path() + " " +
                             show(d.rect));
    return faults;
}

}  // namespace layout
