#pragma once
// Where a child's finger can land on something: rectangles in screen pixels (origin bottom-left), from a
// world rectangle through the camera, clipped to the screen. Shared by the monkey's aims.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Camera.h"
#include "engine/Math.h"

namespace app {

// The part of `r` on a w x h screen; nothing when less than a pixel of it shows.
inline std::optional<engine::Rect> onScreen(const engine::Rect& r, float w, float h) {
    const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    const float x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
    if (x1 - x0 <= 1 || y1 - y0 <= 1) return std::nullopt;
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

inline engine::Rect worldToScreen(const engine::Camera& cam, const engine::Rect& world) {
    const engine::Vec3 a = cam.worldToScreen({world.x, world.y, 0});
    const engine::Vec3 b = cam.worldToScreen({world.x + world.w, world.y + world.h, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace app
