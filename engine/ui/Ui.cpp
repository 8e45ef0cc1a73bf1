/*
 * Works out where UI elements lie, in canvas units and in screen pixels. A UiRect asks its parent
 * for a rectangle, which asks its own parent in turn, up to a Canvas that gives the screen divided
 * by its scale; placeIn sets each element inside the result, and screenRect multiplies by the
 * scale again. Nothing is cached here, so a changed anchor or screen size shows in the next call.
 */
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/Context.h"
#include "engine/internal/Registries.h"

namespace engine {

void Canvas::attachToEngine() { engine().registries().canvases.push_back(this); }
void Canvas::detachFromEngine() { unregisterFrom(engine().registries().canvases, this); }

// An ad view's canvas shows its strip at the top or bottom edge of the device's safe part; that edge is
// then taken up to the strip's far side, as a notch takes its edge.
Insets safeArea(const Context& engine) {
    const Insets device = engine.deviceSafeArea();
    Insets in = device;
    const float screenH = float(engine.screenHeight());
    const float limit = screenH * 0.45f;
    for (const Canvas* c : engine.registries().canvases) {
        if (!c || !c->adView || !c->object().activeInHierarchy()) continue;
        for (const auto& child : c->object().children()) {
            const auto* rect = child->getComponent<UiRect>();
            if (!rect || !child->activeSelf()) continue;
            const Rect r = rect->screenRect();
            // Strips are tested against the device's insets, not the growing result, so their
            // order does not matter. With a device inset of 34, a strip at y 34 and 50 high raises
            // the bottom to 84, if the limit allows it.
            if (r.y <= device.bottom + 1) in.bottom = std::max(in.bottom, std::min(r.y + r.h, limit));
            else if (r.y + r.h >= screenH - device.top - 1) in.top = std::max(in.top, std::min(screenH - r.y, limit));
        }
    }
    return in;
}

float Canvas::scaleFactor() const {
    const float sw = float(engine().screenWidth()) / referenceResolution.x;
    const float sh = float(engine().screenHeight()) / referenceResolution.y;
    // Blend in log space so a wide and a tall screen of the same area get the same scale.
    const float logScale = std::log2(sw) * (1 - matchWidthOrHeight) + std::log2(sh) * matchWidthOrHeight;
    // On 2560 x 1080 with the default blend and reference, the ratios 1.333 and 1 give their
    // geometric mean, 1.155.
    const float scale = std::exp2(logScale);
    // An ad view must return here: safeArea measures its strips through screenRect, which calls
    // this method, and the two would recurse without end.
    if (minSafeHeight <= 0 || adView) return scale;
    const Insets in = safeArea(engine());
    const float room = float(engine().screenHeight()) - in.top - in.bottom;
    // Room of 900 pixels for a layout of 1000 caps the scale at 0.9. With no room left the plain
    // scale stays, since rect and safeRect divide by it.
    return room > 0 ? std::min(scale, room / minSafeHeight) : scale;
}

Rect Canvas::rect() const {
    const float s = scaleFactor();
    return {0, 0, float(engine().screenWidth()) / s, float(engine().screenHeight()) / s};
}

Canvas* UiRect::canvas() const {
    for (SceneObject* o = &object(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

Rect Canvas::safeRect() const {
    const float s = scaleFactor();
    const Insets in = adView ? engine().deviceSafeArea() : safeArea(engine());
    const Rect r = rect();
    return {in.left / s, in.bottom / s, r.w - (in.left + in.right) / s, r.h - (in.bottom + in.top) / s};
}

bool UiRect::stretched() const { return anchorMin == Vec2{0, 0} && anchorMax == Vec2{1, 1}; }

// A stretched element covers its parent's whole rectangle (a background, a dimmer, a panel's frame);
// anything else is placed in the parent's safe part, clear of the screen's notches and rounded corners.
Rect UiRect::parentRect(bool safe) const {
    SceneObject* p = object().parent();
    if (p && !p->getComponent<Canvas>()) {
        if (auto* pr = p->getComponent<UiRect>()) return safe ? pr->contentRect() : pr->canvasRect();
    } else if (p) {
        const Canvas* c = p->getComponent<Canvas>();
        return safe ? c->safeRect() : c->rect();
    }
    return {0, 0, 1920, 1080};
}

Rect UiRect::canvasRect() const {
    if (!object().parent())
        if (auto* own = object().getComponent<Canvas>()) return own->rect();
    return placeIn(parentRect(!stretched()));
}

// Differs from canvasRect only for a stretched element: that one is drawn across the parent's
// whole rectangle, while its children are placed from the safe part.
Rect UiRect::contentRect() const {
    if (!object().parent())
        if (auto* own = object().getComponent<Canvas>()) return own->safeRect();
    return placeIn(parentRect(true));
}

Rect UiRect::placeIn(Rect parentRect) const {
    const Vec2 aMin{parentRect.x + anchorMin.x * parentRect.w, parentRect.y + anchorMin.y * parentRect.h};
    const Vec2 aMax{parentRect.x + anchorMax.x * parentRect.w, parentRect.y + anchorMax.y * parentRect.h};
    Vec2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    const Vec2 pivotPoint{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                          aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
    const Vec3 s = object().localScale();
    // Scaling the size after the pivot point is fixed leaves that point in place. Anchored to the
    // bottom right of 1920 x 1080 at (-100, 80), a 200 x 100 element with a centred pivot lies at
    // {1720, 30, 200, 100}; at scale 0.5 it lies at {1770, 55, 100, 50}.
    size = {size.x * s.x, size.y * s.y};
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect UiRect::screenRect() const {
    Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    Rect r = canvasRect();
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

Rect TextLabel::textRect() const {
    if (fit.covered.w <= 0 || fit.covered.h <= 0) return {};
    const UiRect* rect = object().getComponent<UiRect>();
    const Rect box = rect ? rect->screenRect() : Rect{};
    return {std::round(box.x) + fit.covered.x, std::round(box.y) + fit.covered.y, fit.covered.w, fit.covered.h};
}

UiRect& UiRect::at(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

UiRect& UiRect::stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    // In a parent 400 wide, an inset of 20 gives a width of 360. The margins come out even only
    // with the pivot at the middle, which is not reset here.
    sizeDelta = {-2 * inset, -2 * inset};
    return *this;
}

}  // namespace engine
