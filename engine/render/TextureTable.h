#pragma once
// The renderer's side of textures: which textures a frame draws, and what of each must reach the
// renderer's own copy. Each texture is looked at once per frame: its changed rectangles, as one union,
// are taken from it and uploaded in one call (the whole texture on first sight). A sprite with a mask is
// drawn from a masked copy of the sprite's pixels (alpha times the mask's alpha), recomputed on the CPU
// only inside the rectangles that changed in the sprite's or the mask's texture. When the renderer keeps
// its own copies, a picture that nothing uses on the CPU lets go of its pixels once they are uploaded:
// the picture then lives once, in the renderer; the renderer's copy lives as long as the texture does
// (the picture cache keeps it across scenes), so a scene visited again uploads nothing.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Texture.h"

namespace engine {
class Log;
}

namespace engine::render {

// What a renderer does with its copies; slots are small integers that a DrawBatch names.
class TextureUploader {
public:
    virtual ~TextureUploader() = default;
    // A slot holds a texture the renderer has not seen: make a copy of its size (the pixels follow).
    virtual void createTexture(int slot, const Texture& texture) = 0;
    // Copy `rect` (texture pixels, rows bottom-up) of `texture` into the slot's copy; read them with
    // Texture::uploadRow, which leaves a picture free to drop its pixels afterwards.
    virtual void updateTexture(int slot, const Texture& texture, IntRect rect) = 0;
    // The slot's texture is gone.
    virtual void releaseTexture(int slot) = 0;
    // True when the renderer draws from its own copies only (a GPU texture), never from the Texture's
    // pixels: pictures may then drop their CPU pixels after their upload.
    virtual bool keepsCopies() const { return false; }
};

class TextureTable {
public:
    TextureTable();
    ~TextureTable();
    TextureTable(const TextureTable&) = delete;
    TextureTable& operator=(const TextureTable&) = delete;

    // Starts collecting a frame.
    void beginFrame();
    // The slot that draws `texture` this frame.
    int slotFor(const TexturePtr& texture);
    // The slot that draws the pixels of `sprite` where `mask` is opaque; the copy covers exactly the
    // sprite's rectangle. The mask is sampled over its own rectangle, stretched to the sprite's.
    int maskedSlotFor(const Sprite& sprite, const Sprite& mask);
    // After the frame is collected: takes each texture's changes once, refreshes the masked copies and
    // hands the uploader one update per changed texture; releases slots whose textures are gone. A
    // picture whose file failed it is reported once in `log`.
    void sync(TextureUploader& uploader, Log* log = nullptr);
    // The renderer's copies are gone (without a release for each): every texture is created and
    // uploaded whole again when it is next drawn; a picture is decoded again from its file.
    void forgetUploads();

    // The texture a slot draws (the masked copy for masked slots); nullptr for a free slot.
    const Texture* texture(int slot) const;
    int slotCount() const { return int(slots_.size()); }
    int liveSlotCount() const;
    // Frames a masked copy is kept while it is not drawn.
    static constexpr long kMaskedCopyKeepFrames = 300;

private:
    struct Slot {
        std::weak_ptr<Texture> source;   // engine textures
        Texture* raw = nullptr;          // the texture drawn (the owned copy for masked slots)
        std::unique_ptr<Texture> owned;  // masked copies
        bool live = false;
        bool seen = false;     // changes have been taken from the texture at least once
        bool created = false;  // the renderer has its copy
        uint64_t version = 0;
        IntRect uploadPending;  // changed, not yet uploaded
        long drawnFrame = -1;
        long touchedFrame = -1;  // drawn, or read by a masked copy
        // Masked copies: the sources and the part of the copy that must be recomputed.
        int spriteSlot = -1, maskSlot = -1;
        IntRect spriteRect, maskRect;
        IntRect recompute;
    };

    int allocate();
    int lookup(const TexturePtr& texture);
    void release(int slot, TextureUploader& uploader);
    void touch(int slot, bool drawn);
    void takeChanges(int slot);
    void recomputeMasked(Slot& s);

    std::vector<Slot> slots_;
    std::vector<int> free_;
    std::vector<int> touched_;
    std::vector<int> masked_;  // slots that are masked copies
    std::unordered_map<const Texture*, int> bySource_;
    long frame_ = 0;
};

}  // namespace engine::render
