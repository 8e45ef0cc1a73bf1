#pragma once
// Palette colours for a baked picture, where they cost nothing visible: the browser build downloads
// about a third of the bytes for the same pictures.
//
// The game reads the pictures' alpha on the CPU as three classes: clear (skipped margins, the brush's
// holes), partly clear (what a finished wash leaves of the foam) and opaque (drawn unblended, the
// brush's stamp). A shrunk picture keeps every pixel in its class, so none of that can change; its size
// stays too. A picture whose palette shows, seen as the eye does (small blocks averaged, so that the
// dither's grain counts as the colour it stands for), as banding or a colour shift keeps all its colours.
#include <cstdint>
#include <string>
#include <vector>

namespace artshrink {

struct Rgba {
    uint8_t r, g, b, a;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;  // rows top-down
};

// How far a shrunk picture may stray, in levels of 255 of the colour as drawn (premultiplied by alpha).
struct Tolerance {
    double meanPixel = 1.0;  // over the pixels that are not clear in both
    int worstBlock = 8;      // the mean of any 4 x 4 block, per channel
};

struct Shrunk {
    bool palette = false;      // false: keep the picture as it is (`why` says why)
    std::string why;
    std::vector<uint8_t> png;  // the palette PNG when `palette`
    int colours = 0;
    double meanPixel = 0;      // the error measures of the palette picture
    int worstBlock = 0;
};

// Picks at most 256 colours (at the given quality, 0-100 as pngquant counts it), maps every pixel to one
// of them with dithering, keeps alpha classes, measures the result against `tolerance`.
Shrunk shrinkToPalette(const Picture& picture, const Tolerance& tolerance = {}, int minQuality = 90);

// The pixels of the palette picture as the game will decode them (for the check and for tests).
struct Indexed {
    int width = 0, height = 0;
    std::vector<Rgba> palette;
    std::vector<uint8_t> indices;  // rows top-down
};
Picture expand(const Indexed& image);

// A palette PNG: the clear and partly clear entries first so the transparency chunk stays short.
std::vector<uint8_t> encodeIndexedPng(const Indexed& image);

}  // namespace artshrink
