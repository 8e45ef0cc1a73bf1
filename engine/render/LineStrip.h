#pragma once
// Triangles for a line strip in screen pixels: the width and colour run from the start to the end
// along the strip's length; corners and both ends are round, as a finger's stroke is, however sharp
// the turn.
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace engine::render {

class LineStrip {
public:
    // `points` in screen pixels; widths in pixels. Points closer than a hundredth of a pixel to the
    // previous one are skipped. Nothing is drawn for fewer than two distinct points.
    void add(DrawList& out, const std::vector<Vec2>& points, float startWidth, float endWidth, Color startColor,
             Color endColor);

private:
    std::vector<Vec2> kept_;
    std::vector<float> along_;  // 0..1 of the length at each kept point
};

}  // namespace engine::render
