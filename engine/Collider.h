#pragma once
// 2D colliders: press areas for pointer events and trigger contacts, checked every fixed step.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Collider : public Component {
public:
    bool enabled = true;
    bool isTrigger = true;
    Vec2 offset;

    virtual bool containsPoint(Vec2 world) const = 0;
    virtual bool overlaps(const Collider& other) const = 0;
    // World-space axis-aligned bounds.
    virtual Rect bounds() const = 0;
    Vec2 worldCenter() const;
    bool isLive() const;   // enabled, attached and active in the hierarchy

    void attachToEngine() override;
    void detachFromEngine() override;
};

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vec2 size{1, 1};
    bool containsPoint(Vec2 world) const override;
    bool overlaps(const Collider& other) const override;
    Rect bounds() const override;
};

class CircleCollider : public Collider {
    ENGINE_COMPONENT(CircleCollider)
public:
    float radius = 0.5f;
    bool containsPoint(Vec2 world) const override;
    bool overlaps(const Collider& other) const override;
    Rect bounds() const override;
    float worldRadius() const;
};

}  // namespace engine
