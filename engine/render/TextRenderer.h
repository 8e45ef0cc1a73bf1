#pragma once
// Draws text labels: the rich-text runs (bold, colour, size) laid out in lines inside the label's
// rectangle, wrapped at spaces, aligned left, centred or right and centred vertically, with an optional
// outline. Text that still does not fit its box after wrapping is laid out again smaller (shrink to
// fit); what came out is written back to the label (TextLabel::fit). Glyphs sit on whole pixels at the
// size they are drawn, so text is crisp at every scale. A label's layout is kept between frames and
// redone only when its text, size or box changes.
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextureTable.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Ui.h"

namespace engine::render {

class TextRenderer {
public:
    TextRenderer(Log& log, const FontFiles& files);

    void beginFrame() { labelIndex_ = 0; }
    // Changes each time the glyph atlas is cleared: layouts (and draws) made before then are stale.
    uint32_t atlasGeneration() const { return atlas_.generation(); }
    // Adds `label` inside the screen box (pixels, y down) at `scale` screen pixels per reference pixel.
    void draw(const TextLabel& label, float left, float top, float width, float height, float scale,
              TextureTable& textures, DrawList& out);
    // Lays `label` out in the box as draw() would and fills its `fit`, drawing nothing.
    void fit(const TextLabel& label, float width, float height, float scale);

private:
    enum class Paint : uint8_t { Label, Own, Outline };
    struct Placed {
        float x0, y0, x1, y1;  // relative to the box's top-left, whole pixels
        UvRect uv;
        Paint paint;
        Color own;
    };
    struct Layout {
        // What the layout was made from.
        std::string text;
        bool richText = false, bold = false;
        float fontSize = 0, scale = 0, outlineWidth = 0, minFitScale = 0, lineSpacing = 1;
        int boxW = -1, boxH = -1;
        TextAlign align = TextAlign::Center;
        bool shrinkToFit = false;
        TextFit fit;  // the outcome, for the label
        uint32_t generation = 0;
        std::vector<Placed> glyphs;
    };
    struct Item {
        uint32_t codepoint;
        FontFace face;
        int pixelSize;  // the size the glyph is rasterised at
        float stretch;  // drawn size / rasterised size (above the atlas's largest size)
        bool ownColor;
        Color color;
        GlyphAtlas::Glyph glyph;
        float x;  // pen position within its line
    };
    struct Line {
        size_t first, end;
        float width, ascent, descent;
    };

    struct Extent {
        float width, height;  // the widest line and the lines' total height
        float x0, y0, x1, y1; // what the glyphs cover (outline included), from the box's top-left
    };

    bool needsLayout(const Layout& l, const TextLabel& label, int boxW, int boxH, float scale) const;
    // The current layout of `label` in the box (laid out again when stale); null without fonts or text.
    const Layout* prepare(const TextLabel& label, float width, float height, float scale);
    void layout(Layout& l, const TextLabel& label, int boxW, int boxH, float scale);
    // One pass at `scale` screen pixels per reference pixel: the glyphs into l.glyphs.
    Extent place(Layout& l, const TextLabel& label, int boxW, int boxH, float scale);

    GlyphAtlas atlas_;
    std::vector<Layout> layouts_;  // by the label's place in the frame's walk
    size_t labelIndex_ = 0;
    std::vector<TextRun> runs_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
};

}  // namespace engine::render
