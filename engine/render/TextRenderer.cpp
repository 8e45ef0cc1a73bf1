/*
 * Turns labels into textured rectangles in a draw list, going through a layout that is kept from
 * frame to frame. Both draw() and fit() call prepare(), which takes the next stored layout in call
 * order and has layout() redo it when its inputs or the glyph atlas changed. layout() searches for
 * a pixel size that fits, and each try is one run of place(), which splits the text into
 * characters, breaks lines and positions the glyphs. beginFrame() has to come before a frame's
 * labels, or they take fresh layouts instead of the stored ones.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// Decodes one UTF-8 character at `i`; a broken sequence reads as U+FFFD and moves on by one byte.
uint32_t nextCodepoint(const std::string& s, size_t& i) {
    // Past the end this reads 0, which is no continuation byte, so a sequence cut off by the end
    // of the string counts as broken.
    const auto byte = [&](size_t k) { return k < s.size() ? uint8_t(s[k]) : uint8_t(0); };
    const uint8_t c = byte(i);
    // The lead byte's top bits tell how many bytes follow: 0xC3 >> 5 is 6, so one more. A stray
    // continuation byte gets -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
        ++i;
        return 0xfffd;
    }
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1fu) : extra == 2 ? (c & 0x0fu) : (c & 0x07u);
    for (int k = 1; k <= extra; ++k) {
        const uint8_t b = byte(i + size_t(k));
        if ((b >> 6) != 2) {
            ++i;
            return 0xfffd;
        }
        // Each further byte adds six bits: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3fu);
    }
    i += size_t(extra) + 1;
    return cp;
}

Rgba8 withAlpha(Color c, float alpha) {
    c.a *= alpha;
    return toRgba8(c);
}

}  // namespace

TextRenderer::TextRenderer(Log& log, const FontFiles& files) : atlas_(log, files) {}

// Label and outline colours are left out on purpose of the comparison, since draw() applies them
// to a finished layout. A new input that changes glyph positions must be compared here and stored
// in layout(), or old layouts stay in use.
bool TextRenderer::needsLayout(const Layout& l, const TextLabel& label, int boxW, int boxH, float scale) const {
    return l.generation != atlas_.generation() || l.boxW != boxW || l.boxH != boxH || l.scale != scale ||
           l.fontSize != label.fontSize || l.bold != label.bold || l.richText != label.richText ||
           l.align != label.align || l.outlineWidth != label.outlineWidth || l.shrinkToFit != label.shrinkToFit ||
           l.minFitScale != label.minFitScale || l.lineSpacing != label.lineSpacing || l.text != label.text;
}

// Layouts are matched to labels by call order alone; when the order shifts, the comparison fails
// and the slot is laid out anew. The returned pointer holds only until the next call, as growing
// layouts_ can move its elements.
const TextRenderer::Layout* TextRenderer::prepare(const TextLabel& label, float width, float height, float scale) {
    // Set before the early return, so a label without text or fonts reports its full size and no
    // overflow.
    label.fit = TextFit{label.fontSize, {}, false};
    if (!atlas_.hasFonts() || label.text.empty()) return nullptr;
    if (labelIndex_ >= layouts_.size()) layouts_.emplace_back();
    Layout& l = layouts_[labelIndex_++];
    const int boxW = int(std::lround(width)), boxH = int(std::lround(height));
    if (needsLayout(l, label, boxW, boxH, scale)) {
        layout(l, label, boxW, boxH, scale);
        // Filling the atlas may have cleared it part way: lay out once more on the fresh atlas.
        if (l.generation != atlas_.generation()) layout(l, label, boxW, boxH, scale);
    }
    label.fit = l.fit;
    return &l;
}

// Takes up a layout slot just as draw() does, so a label given to both in one frame uses two.
void TextRenderer::fit(const TextLabel& label, float width, float height, float scale) {
    prepare(label, width, height, scale);
}

void TextRenderer::draw(const TextLabel& label, float left, float top, float width, float height, float scale,
                        TextureTable& textures, DrawList& out) {
    const Layout* laid = prepare(label, width, height, scale);
    // Tested after prepare(), so a fully transparent label still gets its fit.
    if (!laid || laid->glyphs.empty() || label.color.a <= 0) return;
    const Layout& l = *laid;
    const int slot = textures.slotFor(atlas_.texture());
    // Whole pixels keep every glyph texel on one screen pixel.
    const float ox = std::round(left), oy = std::round(top);
    const float alpha = label.color.a;
    const Rgba8 labelColor = toRgba8(label.color);
    // The label's alpha fades the outline and the runs' own colours too: 0.8 under a label at 0.5
    // is drawn at 0.4.
    const Rgba8 outline = withAlpha(label.outlineColor, alpha);
    for (const Placed& g : l.glyphs) {
        const Rgba8 c = g.paint == Paint::Label     ? labelColor
                        : g.paint == Paint::Outline ? outline
                                                    : withAlpha(g.own, alpha);
        out.addRect(slot, ox + g.x0, oy + g.y0, ox + g.x1, oy + g.y1, g.uv, c);
    }
}

void TextRenderer::layout(Layout& l, const TextLabel& label, int boxW, int boxH, float scale) {
    l.text = label.text;
    l.richText = label.richText;
    l.bold = label.bold;
    l.fontSize = label.fontSize;
    l.scale = scale;
    l.boxW = boxW;
    l.boxH = boxH;
    l.align = label.align;
    l.outlineWidth = label.outlineWidth;
    l.shrinkToFit = label.shrinkToFit;
    l.minFitScale = label.minFitScale;
    l.lineSpacing = label.lineSpacing;
    // Recorded before any glyph is asked for: if the atlas is cleared during place(), this number
    // falls behind and prepare() sees it.
    l.generation = atlas_.generation();

    // Wrapping changes with the size, so the largest whole pixel size that fits is searched for, each
    // try a fresh layout.
    const auto fits = [&](const Extent& e) {
        // Half a pixel of slack for the lines' measure and a whole one for the glyphs' edges, so
        // rounding alone does not shrink a text.
        return e.width <= float(boxW) + 0.5f && e.height <= float(boxH) + 0.5f && e.x0 >= -1 &&
               e.x1 <= float(boxW) + 1 && e.y0 >= -1 && e.y1 <= float(boxH) + 1;
    };
    // At least 1, as it is divided by below.
    const float full = std::max(1.0f, label.fontSize * scale);
    float fit = 1;
    Extent e = place(l, label, boxW, boxH, scale);
    l.fit.overflows = !fits(e);
    if (l.fit.overflows && label.shrinkToFit) {
        // With full = 40 and minFitScale = 0.5 the search runs over 20 to 39 pixels; 40 has
        // already failed.
        int lo = std::max(1, int(std::ceil(full * std::clamp(label.minFitScale, 0.05f, 1.0f))));
        int hi = int(std::lround(full)) - 1;
        while (lo < hi) {
            // Rounded up so the range shrinks each time: with lo = 20 and hi = 21, a mid of 20
            // that fits would loop forever.
            const int mid = (lo + hi + 1) / 2;
            if (fits(place(l, label, boxW, boxH, scale * float(mid) / full)))
                lo = mid;
            else
                hi = mid - 1;
        }
        fit = float(lo) / full;
        // The last size tried need not be the one chosen, so the glyphs are placed again. The
        // lowest size is taken without a test, hence the second overflow check.
        e = place(l, label, boxW, boxH, scale * fit);
        l.fit.overflows = !fits(e);
    }
    l.fit.fontSize = label.fontSize * fit;
    // The y axis is turned over here, to count from the box's bottom: in a box 100 high, glyphs
    // ending at 70 from the top give y = 30.
    l.fit.covered = e.x1 > e.x0 ? Rect{e.x0, float(boxH) - e.y1, e.x1 - e.x0, e.y1 - e.y0} : Rect{};
}

// Starts from nothing on each call, as runs_, items_ and lines_ are scratch shared by all labels.
// Only l.glyphs and the returned extent outlast it.
TextRenderer::Extent TextRenderer::place(Layout& l, const TextLabel& label, int boxW, int boxH, float scale) {
    l.glyphs.clear();

    // Runs: the label's own colour is a marker, so a fading label needs no new layout.
    TextRun base;
    base.bold = label.bold;
    base.size = label.fontSize;
    base.color = Color{-1, -1, -1, -1};
    runs_.clear();
    if (label.richText) {
        parseRichText(label.text, base, runs_);
    } else {
        base.text = label.text;
        runs_.push_back(base);
    }

    // Characters with their glyphs and advances.
    items_.clear();
    for (const TextRun& run : runs_) {
        const FontFace face = run.bold ? FontFace::Bold : FontFace::Regular;
        const int pixels = std::max(1, int(std::lround((run.size > 0 ? run.size : label.fontSize) * scale)));
        // Above the atlas's limit the glyph is rasterised at the limit and stretched: with a limit
        // of 64, a 96-pixel run would get a stretch of 1.5.
        const int raster = std::min(pixels, GlyphAtlas::kMaxPixelSize);
        const bool own = run.color.r >= 0;
        for (size_t i = 0; i < run.text.size();) {
            const uint32_t cp = nextCodepoint(run.text, i);
            // A newline stays in the list as an item with an empty glyph, so that lines can be
            // plain index ranges.
            items_.push_back({cp, face, raster, float(pixels) / float(raster), own, run.color,
                              cp == '\n' ? GlyphAtlas::Glyph{} : atlas_.glyph(face, raster, cp), 0});
        }
    }

    // Lines: break at newlines, and at the last space before the box's width runs out.
    lines_.clear();
    size_t lineStart = 0;
    float x = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        if (it.codepoint == '\n') {
            lines_.push_back({lineStart, i, x, 0, 0});
            lineStart = i + 1;
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // The first character of a line has no left neighbour to kern with, and pairs of different
        // face or size are not kerned.
        if (i > lineStart) {
            const Item& prev = items_[i - 1];
            if (prev.face == it.face && prev.pixelSize == it.pixelSize)
                x += atlas_.kerning(it.face, it.pixelSize, prev.glyph, it.glyph) * it.stretch;
        }
        const float advance = it.glyph.advance * it.stretch;
        if (it.codepoint == ' ') lastSpace = i;
        // With 30-pixel characters and a box of 130, "ab cd" overflows at d (120 + 30). The line
        // ends at the space with width 60, c moves from 90 to 0 and d lands at 30. A space never
        // starts a wrap, and a word with no space before it on its line runs past the edge.
        if (x + advance > float(boxW) && lastSpace != SIZE_MAX && lastSpace > lineStart && it.codepoint != ' ') {
            // Wrap: the space ends this line; the word moves to the next.
            lines_.push_back({lineStart, lastSpace, items_[lastSpace].x, 0, 0});
            lineStart = lastSpace + 1;
            const float shift = lineStart < i ? items_[lineStart].x : x;  // the word may start right here
            for (size_t k = lineStart; k < i; ++k) items_[k].x -= shift;
            x -= shift;
            lastSpace = SIZE_MAX;
        }
        it.x = x;
        x += advance;
    }
    // Pushed even when empty, so lines_ has at least one entry and back() below is valid.
    lines_.push_back({lineStart, items_.size(), x, 0, 0});

    // Line heights from the largest run on each line (an empty line takes the label's own size).
    const int basePixels = std::max(1, int(std::lround(label.fontSize * scale)));
    const int baseRaster = std::min(basePixels, GlyphAtlas::kMaxPixelSize);
    const float baseStretch = float(basePixels) / float(baseRaster);
    const GlyphAtlas::Metrics baseMetrics = atlas_.metrics(label.bold ? FontFace::Bold : FontFace::Regular, baseRaster);
    float total = 0;
    for (Line& line : lines_) {
        // Descent is zero or negative here, so a line's height is ascent minus descent.
        float ascent = 0, descent = 0, gap = 0;
        bool any = false;
        for (size_t k = line.first; k < line.end; ++k) {
            const GlyphAtlas::Metrics m = atlas_.metrics(items_[k].face, items_[k].pixelSize);
            ascent = std::max(ascent, m.ascent * items_[k].stretch);
            descent = std::min(descent, m.descent * items_[k].stretch);
            gap = std::max(gap, m.lineGap * items_[k].stretch);
            any = true;
        }
        if (!any) {
            ascent = baseMetrics.ascent * baseStretch;
            descent = baseMetrics.descent * baseStretch;
            gap = baseMetrics.lineGap * baseStretch;
        }
        // Trailing spaces do not count for alignment.
        float width = line.width;
        // The pen position of the first trailing space is where the visible text ends.
        for (size_t k = line.end; k > line.first && items_[k - 1].codepoint == ' '; --k) width = items_[k - 1].x;
        line.width = width;
        line.ascent = ascent;
        // Below every line but the last: the font's gap, and what lineSpacing adds to the line's height.
        if (&line != &lines_.back()) descent -= gap + (label.lineSpacing - 1) * (ascent - descent);
        // With ascent 20, descent -5, gap 2 and lineSpacing 1.2, descent becomes -5 - (2 + 0.2 *
        // 25) = -12 and the line takes 32 pixels.
        line.descent = descent;
        total += ascent - line.descent;
    }

    // Place the glyphs: the block centred vertically, each line aligned in the box.
    const float texSize = float(GlyphAtlas::kSize);
    // Negative when the text is taller than the box, which then spills evenly above and below.
    float lineTop = std::round((float(boxH) - total) * 0.5f);
    const int outlinePx = int(std::lround(label.outlineWidth * scale));
    static const float kDirs[8][2] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                                      {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
    const size_t fillStart = l.glyphs.size();
    for (const Line& line : lines_) {
        const float baseline = std::round(lineTop + line.ascent);
        float start = 0;
        if (label.align == TextAlign::Center)
            start = std::round((float(boxW) - line.width) * 0.5f);
        else if (label.align == TextAlign::Right)
            start = std::round(float(boxW) - line.width);
        for (size_t k = line.first; k < line.end; ++k) {
            const Item& it = items_[k];
            const GlyphAtlas::Glyph& g = it.glyph;
            // Glyphs without a picture need no rectangle; their advance is already in the
            // positions of those after them.
            if (g.rect.empty()) continue;
            const float gx = std::round(start + it.x) + std::round(float(g.left) * it.stretch);
            const float gy = baseline + std::round(float(g.top) * it.stretch);
            const UvRect uv{float(g.rect.x) / texSize, float(g.rect.y) / texSize, float(g.rect.x + g.rect.w) / texSize,
                            float(g.rect.y + g.rect.h) / texSize};
            const float w = std::round(float(g.width) * it.stretch), h = std::round(float(g.height) * it.stretch);
            l.glyphs.push_back({gx, gy, gx + w, gy + h, uv, it.ownColor ? Paint::Own : Paint::Label, it.color});
        }
        // Continues from the rounded baseline, so the next line starts from where this one was
        // really put.
        lineTop = baseline - line.descent;
    }
    Extent e{0, total, 0, 0, 0, 0};
    for (const Line& line : lines_) e.width = std::max(e.width, line.width);
    for (size_t k = fillStart; k < l.glyphs.size(); ++k) {
        const Placed& g = l.glyphs[k];
        const bool first = k == fillStart;
        // The first glyph sets the bounds; starting from the zeros would stretch them to the box's
        // corner.
        e.x0 = first ? g.x0 : std::min(e.x0, g.x0);
        e.y0 = first ? g.y0 : std::min(e.y0, g.y0);
        e.x1 = first ? g.x1 : std::max(e.x1, g.x1);
        e.y1 = first ? g.y1 : std::max(e.y1, g.y1);
    }
    if (l.glyphs.size() > fillStart && outlinePx > 0) {
        e.x0 -= float(outlinePx);
        e.y0 -= float(outlinePx);
        e.x1 += float(outlinePx);
        e.y1 += float(outlinePx);
    }
    // The outline goes under every fill, as copies of the glyphs moved around a ring.
    if (outlinePx > 0) {
        // The copies are gathered apart, because adding them to l.glyphs inside the loop would
        // lengthen the range being copied.
        const size_t fills = l.glyphs.size() - fillStart;
        std::vector<Placed> outline;
        outline.reserve(fills * 8);
        for (const auto& d : kDirs) {
            // Rounded to keep the copies on whole pixels: a 3-pixel outline moves its diagonal
            // copies by 2 each way.
            const float dx = std::round(d[0] * float(outlinePx)), dy = std::round(d[1] * float(outlinePx));
            for (size_t k = fillStart; k < l.glyphs.size(); ++k) {
                Placed p = l.glyphs[k];
                p.x0 += dx;
                p.x1 += dx;
                p.y0 += dy;
                p.y1 += dy;
                p.paint = Paint::Outline;
                outline.push_back(p);
            }
        }
        // At the front, since draw() adds the rectangles in this order and later ones cover
        // earlier ones.
        l.glyphs.insert(l.glyphs.begin(), outline.begin(), outline.end());
    }
    return e;
}

}  // namespace engine::render
