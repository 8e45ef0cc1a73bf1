#pragma once
// A picture at a smaller size, for a renderer that draws the whole frame smaller than the screen (see
// DrawingSizeCap): its copy then needs no more texels than the frame has pixels. Each texel is the area
// average of the picture's texels it covers, weighted by their alpha, so the transparent margins of our
// art do not darken its outlines.
#include <vector>

#include "engine/Texture.h"

namespace engine::render {

// The scale a picture's copy is made at when a screen of `screenWidth` x `screenHeight` is drawn at
// `drawnWidth` x `drawnHeight`: the drawn frame's, never under a half (the least a copy is shrunk to;
// it then has more texels than the frame needs, never fewer), and 1 where it would save little.
float copyScale(int screenWidth, int screenHeight, int drawnWidth, int drawnHeight);
// The size of `picture` at `scale` (0 < scale <= 1), never below one texel.
IntRect shrunkSize(const Texture& picture, float scale);
// `out` gets width x height texels, rows bottom-up as in the texture. The picture's pixels are read as a
// renderer reads them for an upload (they may go afterwards).
void shrinkPicture(const Texture& picture, int width, int height, std::vector<Rgba8>& out);

}  // namespace engine::render
