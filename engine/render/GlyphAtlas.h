#pragma once
// The game's two typefaces (regular and bold) and one texture that holds every glyph drawn so far,
// each rasterised at the pixel size it is drawn at, so text stays crisp at every UI scale. A missing
// font file is reported once in the log; without the regular face no text is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine::render {

struct FontFiles {
    std::string regular;
    std::string bold;
    // DejaVu Sans and Sans Bold, installed by the set-up step.
    static FontFiles system();
};

enum class FontFace { Regular = 0, Bold = 1 };

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr int kMaxPixelSize = 240;  // larger text is drawn from glyphs of this size

    struct Glyph {
        IntRect rect;           // in the atlas texture (rows bottom-up); empty for blank glyphs
        int left = 0, top = 0;  // bitmap corner relative to the pen on the baseline, y down
        int width = 0, height = 0;
        float advance = 0;
        int index = 0;  // the font's glyph index, for kerning
    };
    struct Metrics {
        float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    };

    GlyphAtlas(Log& log, const FontFiles& files);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool hasFonts() const;
    // Whether the face has a glyph of its own for the character (else the font's empty box is drawn).
    bool covers(FontFace face, uint32_t codepoint) const;
    const TexturePtr& texture() const { return texture_; }
    // Rasterises the glyph on first use. The reference stays valid until the atlas is cleared.
    const Glyph& glyph(FontFace face, int pixelSize, uint32_t codepoint);
    float kerning(FontFace face, int pixelSize, const Glyph& left, const Glyph& right) const;
    Metrics metrics(FontFace face, int pixelSize) const;
    // Bumped each time a full atlas is cleared to make room; layouts made before are stale.
    uint32_t generation() const { return generation_; }

private:
    struct Face;
    const Face* faceFor(FontFace face) const;
    bool place(int w, int h, int& x, int& yTop);
    void clear();

    std::unique_ptr<Face> faces_[2];
    TexturePtr texture_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<uint8_t> scratch_;
    int shelfX_ = 0, shelfTop_ = 0, shelfHeight_ = 0;  // packing, rows counted from the top
    uint32_t generation_ = 0;
};

}  // namespace engine::render
