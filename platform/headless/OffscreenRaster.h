#pragma once
// The software rasteriser of the offscreen renderer: fills a frame's triangles into RGBA memory the way
// the window's renderer draws them (vertex colour times the bilinearly filtered texel, blended over
// the frame by the source's alpha, or replacing it in batches drawn without blending; shared triangle
// edges are filled once).
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureTable.h"

namespace headless {

// `target` is resized to the draw list's size; rows top-down.
void rasterise(const engine::render::DrawList& list, const engine::render::TextureTable& textures,
               std::vector<engine::Rgba8>& target);

}  // namespace headless
