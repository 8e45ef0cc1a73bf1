#pragma once
// Writes screenshots: RGBA pixels, rows top-down, to a PNG file (its folder is made when missing).
// The picture is written opaque, as a window shows it.
#include <string>

#include "engine/Math.h"

namespace engine::render {

bool writePng(const std::string& path, int width, int height, const Rgba8* topDownRows, std::string& error);

}  // namespace engine::render
