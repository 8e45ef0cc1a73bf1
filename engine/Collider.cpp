/*
 * Places box and circle colliders in the world and tests them against points and each other.
 * Sizes, radii and offsets are local values, scaled by the object's `lossyScale` at each call, so
 * nothing is cached when an object moves. The `overlaps` methods pick the exact test by the other
 * collider's type and otherwise use its bounds.
 */
#include "engine/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/Context.h"
#include "engine/internal/Registries.h"

namespace engine {

void Collider::attachToEngine() { engine().registries().colliders.push_back(this); }
void Collider::detachFromEngine() { unregisterFrom(engine().registries().colliders, this); }

// `attached()` must be tested before `object()`, which dereferences the owner pointer.
bool Collider::isLive() const { return enabled && attached() && object().live() && object().activeInHierarchy(); }

Vec2 Collider::worldCenter() const {
    const Vec3 s = object().lossyScale();
    // The scale keeps its sign here, so a mirrored object carries its offset to the other side:
    // offset 1 at scale -2 lands at -2.
    return object().position().xy() + Vec2{offset.x * s.x, offset.y * s.y};
}

Rect BoxCollider::bounds() const {
    const Vec3 s = object().lossyScale();
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    const Vec2 c = worldCenter();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool BoxCollider::containsPoint(Vec2 p) const { return bounds().contains(p); }

float CircleCollider::worldRadius() const {
    const Vec3 s = object().lossyScale();
    // The larger axis wins, so the shape stays a circle: radius 0.5 at scale (2, 3) gives 1.5.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Rect CircleCollider::bounds() const {
    const float r = worldRadius();
    const Vec2 c = worldCenter();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool CircleCollider::containsPoint(Vec2 p) const {
    const Vec2 d = p - worldCenter();
    const float r = worldRadius();
    return d.x * d.x + d.y * d.y <= r * r;
}

namespace {
bool boxCircle(const Rect& b, Vec2 c, float r) {
    // Clamping the centre to the box gives the box's nearest point; a centre inside gives distance
    // 0.
    const float cx = std::clamp(c.x, b.x, b.x + b.w);
    const float cy = std::clamp(c.y, b.y, b.y + b.h);
    const float dx = c.x - cx, dy = c.y - cy;
    return dx * dx + dy * dy <= r * r;
}
bool boxBox(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
}  // namespace

bool BoxCollider::overlaps(const Collider& other) const {
    if (auto* c = dynamic_cast<const CircleCollider*>(&other)) return boxCircle(bounds(), c->worldCenter(), c->worldRadius());
    return boxBox(bounds(), other.bounds());
}

bool CircleCollider::overlaps(const Collider& other) const {
    if (auto* c = dynamic_cast<const CircleCollider*>(&other)) {
        const Vec2 d = c->worldCenter() - worldCenter();
        const float r = worldRadius() + c->worldRadius();
        return d.x * d.x + d.y * d.y <= r * r;
    }
    return boxCircle(other.bounds(), worldCenter(), worldRadius());
}

}  // namespace engine
