/*
 * Lists the renderer with the engine while it is attached, and computes its sprite's world
 * rectangle, which visibleWorldBounds narrows to the texture's measured coverage.
 */
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Context.h"
#include "engine/internal/Registries.h"

namespace engine {

void SpriteRenderer::attachToEngine() {
    seq_ = engine().nextDrawSequence();
    engine().registries().sprites.push_back(this);
}
void SpriteRenderer::detachFromEngine() { unregisterFrom(engine().registries().sprites, this); }

Rect SpriteRenderer::worldBounds() const {
    if (!sprite || !attached()) {
        Vec3 p = attached() ? object().position() : Vec3{};
        return {p.x, p.y, 0, 0};
    }
    const Vec3 p = object().position();
    const Vec3 s = object().lossyScale();
    const Vec2 size = sprite->worldSize();
    // A negative scale mirrors the sprite; fabs keeps the width and height from going negative.
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    return {p.x - w * sprite->pivot.x, p.y - h * sprite->pivot.y, w, h};
}

Rect SpriteRenderer::visibleWorldBounds() const {
    Rect w = worldBounds();
    if (!sprite || !sprite->texture || sprite->rect.w <= 0 || sprite->rect.h <= 0) return w;
    const Texture::Coverage* coverage = sprite->texture->coverage();
    if (!coverage) return w;
    const IntRect v = coverage->visible, r = sprite->rect;
    // Coverage is in texture pixels, so it is clamped to the sprite's rect and made a fraction of
    // it: visible x 10 to 50 with r.x 20 and r.w 40 gives 0 and 0.75.
    const float x0 = float(std::clamp(v.x - r.x, 0, r.w)) / float(r.w), x1 = float(std::clamp(v.x + v.w - r.x, 0, r.w)) / float(r.w);
    const float y0 = float(std::clamp(v.y - r.y, 0, r.h)) / float(r.h), y1 = float(std::clamp(v.y + v.h - r.y, 0, r.h)) / float(r.h);
    // Flipping mirrors the span, so 0 to 0.75 becomes 0.25 to 1.
    const float left = flipX ? 1 - x1 : x0, right = flipX ? 1 - x0 : x1;
    return {w.x + w.w * left, w.y + w.h * y0, w.w * (right - left), w.h * (y1 - y0)};
}

}  // namespace engine
