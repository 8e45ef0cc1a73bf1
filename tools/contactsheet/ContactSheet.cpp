// Puts screenshots side by side on one PNG, for people to compare a screen shape at a glance:
//   contact_sheet OUT.png COLUMNS TILE_WIDTH IN.png...
// Each picture is shrunk (averaging the pixels it covers) to TILE_WIDTH, keeping its shape, and laid
// out in rows of COLUMNS, in the order given, on a dark ground.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "engine/render/PngFile.h"

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<engine::Rgba8> pixels;   // rows top-down
};

// Stored alpha is dropped and replaced by 255, so a see-through pixel shows whatever colour lies
// under it. On failure out is left as it was.
bool load(const std::string& path, Picture& out) {
    int w, h, n;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return false;
    out.w = w;
    out.h = h;
    out.pixels.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = {data[4 * i], data[4 * i + 1], data[4 * i + 2], 255};
    stbi_image_free(data);
    return true;
}

// The average of the source pixels under each destination pixel.
Picture shrink(const Picture& src, int w) {
    Picture out;
    // Never enlarges: a picture narrower than w keeps its own size. Otherwise the height follows
    // in proportion, 1920 x 1080 at width 480 becoming 270 high.
    out.w = std::min(w, src.w);
    out.h = std::max(1, int(double(src.h) * out.w / src.w + 0.5));
    out.pixels.resize(size_t(out.w) * size_t(out.h));
    for (int y = 0; y < out.h; ++y) {
        // Each span ends where the next begins, so no source pixel is skipped or counted twice: 5
        // rows shrunk to 2 split into 0-1 and 2-4. The max keeps a span from being empty, which
        // would make n zero below.
        const int y0 = y * src.h / out.h, y1 = std::max(y0 + 1, (y + 1) * src.h / out.h);
        for (int x = 0; x < out.w; ++x) {
            const int x0 = x * src.w / out.w, x1 = std::max(x0 + 1, (x + 1) * src.w / out.w);
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const engine::Rgba8 p = src.pixels[size_t(sy) * size_t(src.w) + size_t(sx)];
                    r += p.r;
                    g += p.g;
                    b += p.b;
                    ++n;
                }
            out.pixels[size_t(y) * size_t(out.w) + size_t(x)] = {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 255};
        }
    }
    return out;
}

}  // namespace

// Returns 2 for missing arguments and 1 when no picture could be read or the sheet could not be
// written. Pictures left out do not change the 0 of a written sheet.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png COLUMNS TILE_WIDTH IN.png...\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, which these lower limits turn into 1 column and
    // 16 pixels.
    const int columns = std::max(1, std::atoi(argv[2]));
    const int tileW = std::max(16, std::atoi(argv[3]));
    constexpr int kGap = 16;
    std::vector<Picture> tiles;
    for (int i = 4; i < argc; ++i) {
        Picture p;
        if (!load(argv[i], p)) {
            std::fprintf(stderr, "contact_sheet: cannot read %s, left out\n", argv[i]);
            continue;
        }
        tiles.push_back(shrink(p, tileW));
    }
    if (tiles.empty()) {
        std::fprintf(stderr, "contact_sheet: no picture to put on the sheet\n");
        return 1;
    }
    // The tallest tile sets the height of every row; shorter ones sit at the top of their cell.
    int tileH = 0;
    for (const Picture& t : tiles) tileH = std::max(tileH, t.h);
    // Rounded up, so 7 tiles in 3 columns make 3 rows. With fewer tiles than columns, the sheet is
    // only as wide as the tiles need.
    const int rows = (int(tiles.size()) + columns - 1) / columns;
    const int cols = std::min(columns, int(tiles.size()));
    // One gap before the first tile and one after each: 3 columns of 480 make 16 + 3 x 496 = 1504.
    const int w = kGap + cols * (tileW + kGap), h = kGap + rows * (tileH + kGap);
    std::vector<engine::Rgba8> sheet(size_t(w) * size_t(h), engine::Rgba8{40, 36, 56, 255});
    for (size_t i = 0; i < tiles.size(); ++i) {
        // With 3 columns of 480, tile 4 falls in column 1 of row 1, and its left edge is at 16 +
        // 496 = 512.
        const int left = kGap + int(i) % columns * (tileW + kGap), top = kGap + int(i) / columns * (tileH + kGap);
        const Picture& t = tiles[i];
        for (int y = 0; y < t.h; ++y)
            std::copy_n(&t.pixels[size_t(y) * size_t(t.w)], t.w, &sheet[size_t(top + y) * size_t(w) + size_t(left)]);
    }
    std::string error;
    if (!engine::render::writePng(argv[1], w, h, sheet.data(), error)) {
        std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
