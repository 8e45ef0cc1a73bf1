#pragma once
// Draws a sprite at its object's transform, tinted, in sorting order (ties keep creation order).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    SpritePtr sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    bool visible = true;
    bool flipX = false;
    // When set, the sprite shows only where this sprite is opaque (paint stays inside a car body).
    // The mask is drawn with the same transform and must have the sprite's pixel size.
    SpritePtr mask;

    // Axis-aligned bounds in world units (rotation ignored).
    Rect worldBounds() const;
    // The part of worldBounds() its picture's pixels really cover (transparent margins left out), where
    // the picture's coverage is known; else worldBounds().
    Rect visibleWorldBounds() const;
    void attachToEngine() override;
    void detachFromEngine() override;
    // Creation order, for stable ties.
    uint64_t drawSequence() const { return seq_; }

private:
    uint64_t seq_ = 0;
};

}  // namespace engine
