/*
 * Loads up to two typefaces and rasterises their glyphs on demand into one square texture,
 * remembering where each landed. A glyph request picks a face, looks in the cache, and on a miss
 * measures the glyph, finds room on the current shelf and copies its coverage into the texture.
 * When no room is left, everything is wiped and packing starts again, so earlier rects and glyph
 * references die together and the generation number tells callers so.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine::render {

FontFiles FontFiles::system() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

struct GlyphAtlas::Face {
    std::vector<unsigned char> data;
    // Points into `data` rather than copying it, so the bytes must stay unchanged for as long as
    // the face is used.
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;

    bool load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (data.empty()) return false;
        const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return false;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        return true;
    }
    float scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize)); }
};

GlyphAtlas::GlyphAtlas(Log& log, const FontFiles& files) {
    texture_ = std::make_shared<Texture>(kSize, kSize, "text atlas");
    auto regular = std::make_unique<Face>();
    if (!regular->load(files.regular)) {
        log.warning("cannot read the font " + files.regular + "; text is not drawn");
    } else {
        // Bold is tried only once regular has loaded, so slot 0 is filled whenever slot 1 is; the
        // fallback in faceFor relies on this.
        faces_[0] = std::move(regular);
        auto bold = std::make_unique<Face>();
        if (bold->load(files.bold))
            faces_[1] = std::move(bold);
        else
            log.warning("cannot read the font " + files.bold + "; bold text uses the regular face");
    }
    clear();
}

// Defined here because destroying the unique_ptrs needs the complete Face type, which the header
// only declares.
GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::hasFonts() const {
    return faces_[0] != nullptr;
}

bool GlyphAtlas::covers(FontFace face, uint32_t codepoint) const {
    const Face* f = faceFor(face);
    return f && stbtt_FindGlyphIndex(&f->info, int(codepoint)) != 0;
}

const GlyphAtlas::Face* GlyphAtlas::faceFor(FontFace face) const {
    const Face* f = faces_[int(face)].get();
    return f ? f : faces_[0].get();
}

void GlyphAtlas::clear() {
    // Transparent white, so filtered glyph edges never pick up a dark fringe.
    const Rgba8 blank{255, 255, 255, 0};
    std::fill(texture_->data(), texture_->data() + size_t(kSize) * kSize, blank);
    texture_->markChanged({0, 0, kSize, kSize});
    glyphs_.clear();
    shelfX_ = shelfTop_ = shelfHeight_ = 0;
    ++generation_;
}

// Fills shelves left to right, top to bottom, with a one-texel border round each glyph. In an
// empty atlas a 10 by 12 glyph lands at (1, 1), moves shelfX_ to 12 and makes the shelf 14 high.
bool GlyphAtlas::place(int w, int h, int& x, int& yTop) {
    constexpr int pad = 1;
    if (w + 2 * pad > kSize || h + 2 * pad > kSize) return false;
    if (shelfX_ + w + 2 * pad > kSize) {
        shelfTop_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfTop_ + h + 2 * pad > kSize) return false;
    x = shelfX_ + pad;
    yTop = shelfTop_ + pad;
    shelfX_ += w + 2 * pad;
    shelfHeight_ = std::max(shelfHeight_, h + 2 * pad);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(FontFace face, int pixelSize, uint32_t codepoint) {
    static const Glyph blank{};
    const Face* f = faceFor(face);
    if (!f) return blank;
    // Uses the face actually drawn, so bold requests falling back to regular share its cache
    // entries.
    const int faceIndex = faces_[int(face)] ? int(face) : 0;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Codepoint in bits 0 to 23, size from 24, face from 40: bold 'A' at 16 pixels gives
    // 0x10010000041. The clamp above keeps the size inside its field.
    const uint64_t key = (uint64_t(faceIndex) << 40) | (uint64_t(pixelSize) << 24) | (codepoint & 0xffffffu);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const float scale = f->scale(pixelSize);
    Glyph g;
    g.index = stbtt_FindGlyphIndex(&f->info, int(codepoint));
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f->info, g.index, &advance, &lsb);
    g.advance = float(advance) * scale;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&f->info, g.index, scale, scale, &x0, &y0, &x1, &y1);
    g.left = x0;
    g.top = y0;
    g.width = std::max(0, x1 - x0);
    g.height = std::max(0, y1 - y0);
    if (g.width > 0 && g.height > 0) {
        int ax = 0, ayTop = 0;
        if (!place(g.width, g.height, ax, ayTop)) {
            // Wipes the cache too, so this glyph must be inserted only afterwards, as happens at
            // the end.
            clear();
            place(g.width, g.height, ax, ayTop);
        }
        scratch_.assign(size_t(g.width) * size_t(g.height), 0);
        stbtt_MakeGlyphBitmap(&f->info, scratch_.data(), g.width, g.height, g.width, scale, scale, g.index);
        // The bitmap is top-down; the atlas, like every texture, bottom-up.
        const int bottom = kSize - (ayTop + g.height);
        for (int row = 0; row < g.height; ++row) {
            Rgba8* dst = texture_->row(bottom + g.height - 1 - row) + ax;
            const uint8_t* src = scratch_.data() + size_t(row) * size_t(g.width);
            for (int x = 0; x < g.width; ++x) dst[x] = {255, 255, 255, src[x]};
        }
        g.rect = {ax, bottom, g.width, g.height};
        texture_->markChanged(g.rect);
    }
    // Blank glyphs such as spaces are cached too, without taking atlas room. Later insertions
    // leave the returned reference valid, as unordered_map never moves its elements.
    return glyphs_.emplace(key, g).first->second;
}

float GlyphAtlas::kerning(FontFace face, int pixelSize, const Glyph& left, const Glyph& right) const {
    const Face* f = faceFor(face);
    if (!f || left.index == 0 || right.index == 0) return 0;
    // Same clamp as in glyph(), so kerning matches the size of the bitmaps.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    return float(stbtt_GetGlyphKernAdvance(&f->info, left.index, right.index)) * f->scale(pixelSize);
}

GlyphAtlas::Metrics GlyphAtlas::metrics(FontFace face, int pixelSize) const {
    const Face* f = faceFor(face);
    if (!f) return {};
    const float s = f->scale(std::clamp(pixelSize, 1, kMaxPixelSize));
    return {float(f->ascent) * s, float(f->descent) * s, float(f->lineGap) * s};
}

}  // namespace engine::render
