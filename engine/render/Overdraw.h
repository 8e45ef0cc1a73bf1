#pragma once
// How much a frame's draw list fills, from the list alone (no device, so the figure is the same on
// every machine): the pixels its triangles cover inside the screen, as a multiple of the screen's area,
// and how much of that is blended over what lies below.
#include "engine/render/DrawList.h"

namespace engine::render {

struct Overdraw {
    double drawn = 0;    // all triangles, screen areas
    double blended = 0;  // the part drawn with blending
};

Overdraw measureOverdraw(const DrawList& list);

}  // namespace engine::render
