#pragma once
// Leaves out what later opaque drawing hides. Layered scenery (a sky behind hills behind a road) fills
// most of the screen several times over; the lower layers only show where nothing opaque lies on top.
// Walking a frame's quads from the last drawn to the first, the screen rows that opaque, upright quads
// cover from the left edge to the right are known to be hidden; an earlier upright quad loses the rows
// at its top and bottom that are hidden (its texture coordinates cut to match, so what stays is drawn
// exactly as before). Buffers are kept between frames: no heap work once warm.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine::render {

class HiddenRows {
public:
    void trim(DrawList& list);

private:
    void cover(float top, float bottom, float left, float right);

    int width_ = 0, height_ = 0;
    std::vector<float> left_, right_;  // per row: the opaque span known so far (left > right: none)
    std::vector<uint8_t> hidden_;      // per row: covered edge to edge
};

}  // namespace engine::render
