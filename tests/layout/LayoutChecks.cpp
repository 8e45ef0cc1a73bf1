#include "tests/layout/LayoutChecks.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/Camera.h"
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
    std::snprintf(buf, sizeof buf, "[%.0f, %.0f, %.0f x %.0f]", r.x, r.y, r.w, r.h);
    return buf;
}

Rect intersection(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

bool below(const SceneObject& o, const SceneObject& ancestor) {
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

Rect visibleScreenBounds(engine::Engine& engine, const SceneObject& object) {
    const engine::Camera* camera = engine.mainCamera();
    if (!camera) return {};
    // The car's own picture and its tyres, which stand out below it.
    Rect w;
    auto add = [&w](const SceneObject& o) {
        const auto* sr = o.getComponent<engine::SpriteRenderer>();
        if (!sr || !sr->sprite || !sr->visible || !o.activeInHierarchy()) return;
        const Rect b = sr->visibleWorldBounds();
        if (w.w <= 0) {
            w = b;
            return;
        }
        const float x0 = std::min(w.x, b.x), y0 = std::min(w.y, b.y);
        w = {x0, y0, std::max(w.x + w.w, b.x + b.w) - x0, std::max(w.y + w.h, b.y + b.h) - y0};
    };
    add(object);
    for (const auto& wheel : object.children())
        if (const SceneObject* tyre = wheel->findChild("Tyre")) add(*tyre);
    if (w.w <= 0) return {};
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
