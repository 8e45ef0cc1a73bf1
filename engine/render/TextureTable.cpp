/*
 * Gives each texture or masked copy in use a slot number and brings the renderer's copies up to
 * date once a frame. beginFrame opens the frame, slotFor and maskedSlotFor put slots on touched_,
 * and sync works through that list. The passes of sync depend on their order: dead slots are
 * released, changes are taken from the source textures, masked copies are recomputed from those,
 * and only then are pixels uploaded. Released numbers are handed out again through free_.
 */
#include "engine/render/TextureTable.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/DrawList.h"

namespace engine::render {

namespace {

IntRect clipTo(IntRect r, int w, int h) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

IntRect intersect(IntRect a, IntRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// `changed` (texture pixels) seen through `from` (a sprite rectangle), in the pixels of a copy of size
// `to` that stretches `from` over it.
IntRect mapInto(IntRect changed, IntRect from, int toW, int toH) {
    const IntRect c = intersect(changed, from);
    if (c.empty()) return {};
    const float sx = float(toW) / float(from.w), sy = float(toH) / float(from.h);
    // Rounding outward keeps each copy pixel that samples a changed one. With 64 mask columns
    // stretched over 100, a change in column 10 spans 15.6 to 17.2 and becomes columns 15 to 17,
    // of which 16 and 17 read it.
    const int x0 = int(std::floor(float(c.x - from.x) * sx)), y0 = int(std::floor(float(c.y - from.y) * sy));
    const int x1 = int(std::ceil(float(c.x + c.w - from.x) * sx)), y1 = int(std::ceil(float(c.y + c.h - from.y) * sy));
    return clipTo({x0, y0, x1 - x0, y1 - y0}, toW, toH);
}

}  // namespace

TextureTable::TextureTable() {
    touched_.reserve(256);
    slots_.reserve(64);
}

TextureTable::~TextureTable() = default;

void TextureTable::beginFrame() {
    ++frame_;
    touched_.clear();
}

int TextureTable::allocate() {
    if (!free_.empty()) {
        const int s = free_.back();
        free_.pop_back();
        return s;
    }
    // Growing the vector can move the slots, so a Slot reference must be taken after this call, as
    // the callers do.
    slots_.emplace_back();
    return int(slots_.size() - 1);
}

void TextureTable::touch(int slot, bool drawn) {
    Slot& s = slots_[size_t(slot)];
    // The mark keeps a slot from entering touched_ twice in a frame. drawnFrame is set apart from
    // it, so a texture first read for a mask and then drawn still counts as drawn.
    if (s.touchedFrame != frame_) {
        s.touchedFrame = frame_;
        touched_.push_back(slot);
    }
    if (drawn) s.drawnFrame = frame_;
}

int TextureTable::lookup(const TexturePtr& texture) {
    auto it = bySource_.find(texture.get());
    // A texture that died may leave its address to a new one: the weak handle tells them apart.
    if (it != bySource_.end() && !slots_[size_t(it->second)].source.expired()) return it->second;
    if (it != bySource_.end()) bySource_.erase(it);  // the dead one's slot is released at the next sync
    const int slot = allocate();
    Slot& s = slots_[size_t(slot)];
    s = Slot{};
    s.source = texture;
    s.raw = texture.get();
    s.live = true;
    bySource_.emplace(texture.get(), slot);
    return slot;
}

int TextureTable::slotFor(const TexturePtr& texture) {
    if (!texture) return kNoTexture;
    const int slot = lookup(texture);
    touch(slot, true);
    return slot;
}

int TextureTable::maskedSlotFor(const Sprite& sprite, const Sprite& mask) {
    if (!sprite.texture || !mask.texture) return kNoTexture;
    const IntRect sr = clipTo(sprite.rect, sprite.texture->width(), sprite.texture->height());
    const IntRect mr = clipTo(mask.rect, mask.texture->width(), mask.texture->height());
    if (sr.empty() || mr.empty()) return kNoTexture;
    // The sources are read, not drawn (unless something else draws them).
    const int spriteSlot = lookup(sprite.texture);
    const int maskSlot = lookup(mask.texture);
    touch(spriteSlot, false);
    touch(maskSlot, false);
    // A copy is shared when both source slots and both clipped rectangles match. Comparing slot
    // numbers is enough because sync releases a copy in the same pass as its source, before the
    // number can be given out again.
    for (int m : masked_) {
        Slot& s = slots_[size_t(m)];
        if (s.spriteSlot == spriteSlot && s.maskSlot == maskSlot && s.spriteRect == sr && s.maskRect == mr) {
            touch(m, true);
            return m;
        }
    }
    const int slot = allocate();
    Slot& s = slots_[size_t(slot)];
    s = Slot{};
    s.owned = std::make_unique<Texture>(sr.w, sr.h, sprite.texture->name() + " masked");
    s.raw = s.owned.get();
    s.live = true;
    s.spriteSlot = spriteSlot;
    s.maskSlot = maskSlot;
    s.spriteRect = sr;
    s.maskRect = mr;
    s.recompute = {0, 0, sr.w, sr.h};
    masked_.push_back(slot);
    touch(slot, true);
    return slot;
}

void TextureTable::takeChanges(int slot) {
    Slot& s = slots_[size_t(slot)];
    Texture& tex = *s.raw;
    IntRect changed;
    if (!s.seen) {
        tex.takeChangedRect();
        changed = {0, 0, tex.width(), tex.height()};
        s.seen = true;
        s.version = tex.version();
    } else if (tex.version() != s.version) {
        changed = clipTo(tex.takeChangedRect(), tex.width(), tex.height());
        s.version = tex.version();
    }
    if (changed.empty()) return;
    // This adds up over frames: a texture only read for a mask is not uploaded, and its changes
    // wait here until it is drawn.
    s.uploadPending = s.uploadPending.united(changed);
    // Masked copies read this texture: the same rectangle must be recomputed in them, even in copies
    // not drawn this frame (they are brought up to date when they are drawn again).
    for (int m : masked_) {
        Slot& c = slots_[size_t(m)];
        // The sprite maps at scale 1, so only its offset is removed: a change at {40, 10, 8, 8}
        // under a sprite at {32, 0, 64, 64} becomes {8, 10, 8, 8}. One texture can serve as both
        // sprite and mask, hence two separate tests.
        if (c.spriteSlot == slot)
            c.recompute = c.recompute.united(mapInto(changed, c.spriteRect, c.spriteRect.w, c.spriteRect.h));
        if (c.maskSlot == slot)
            c.recompute = c.recompute.united(mapInto(changed, c.maskRect, c.spriteRect.w, c.spriteRect.h));
    }
}

void TextureTable::recomputeMasked(Slot& s) {
    const IntRect r = clipTo(s.recompute, s.spriteRect.w, s.spriteRect.h);
    s.recompute = {};
    if (r.empty()) return;
    const Texture& sprite = *slots_[size_t(s.spriteSlot)].raw;
    const Texture& mask = *slots_[size_t(s.maskSlot)].raw;
    const IntRect sr = s.spriteRect, mr = s.maskRect;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const Rgba8* src = sprite.row(sr.y + y) + sr.x;
        // As y stays below sr.h, the quotient stays below mr.h and the row lies inside the mask.
        // The product is 64-bit so that large rectangles cannot overflow it.
        const Rgba8* msk = mask.row(mr.y + int(int64_t(y) * mr.h / sr.h)) + mr.x;
        Rgba8* dst = s.owned->row(y);
        for (int x = r.x; x < r.x + r.w; ++x) {
            Rgba8 p = src[x];
            const unsigned m = msk[int64_t(x) * mr.w / sr.w].a;
            // Adding 127 rounds to the nearest value: 200 times 128 gives 25727 / 255 = 100. A
            // mask alpha of 255 leaves the pixel's alpha as it was, and 0 clears it.
            p.a = uint8_t((unsigned(p.a) * m + 127) / 255);
            dst[x] = p;
        }
    }
    s.uploadPending = s.uploadPending.united(r);
}

void TextureTable::sync(TextureUploader& uploader, Log* log) {
    // Textures whose owners let go since the last frame.
    for (int i = 0; i < int(slots_.size()); ++i) {
        Slot& s = slots_[size_t(i)];
        if (!s.live) continue;
        if (s.owned) {
            // A dead source may have a lower or a higher index than its copy: the lower one is
            // already released and no longer live, the higher one still shows an expired handle.
            // Testing for both drops the copy in this same pass.
            const bool sourcesGone = !slots_[size_t(s.spriteSlot)].live || !slots_[size_t(s.maskSlot)].live ||
                                     slots_[size_t(s.spriteSlot)].source.expired() ||
                                     slots_[size_t(s.maskSlot)].source.expired();
            // A copy last drawn in frame 10 survives the sync of frame 310 and goes in that of
            // frame 311.
            if (sourcesGone || frame_ - s.drawnFrame > kMaskedCopyKeepFrames) release(i, uploader);
        } else if (s.source.expired()) {
            release(i, uploader);
        }
    }
    // Changes are taken once per texture per frame.
    for (int slot : touched_) {
        Slot& s = slots_[size_t(slot)];
        if (s.live && !s.owned) takeChanges(slot);
    }
    for (int slot : touched_) {
        Slot& s = slots_[size_t(slot)];
        if (s.live && s.owned) recomputeMasked(s);
    }
    // Uploads wait for the masked copies, because dropPixels below can let go of the very pixels
    // recomputeMasked reads.
    for (int slot : touched_) {
        Slot& s = slots_[size_t(slot)];
        if (!s.live || s.drawnFrame != frame_) continue;
        if (!s.created) {
            uploader.createTexture(slot, *s.raw);
            s.created = true;
            s.uploadPending = {0, 0, s.raw->width(), s.raw->height()};
        }
        if (!s.uploadPending.empty()) {
            uploader.updateTexture(slot, *s.raw, s.uploadPending);
            s.uploadPending = {};
            // Masked copies keep their pixels, since a later recompute may rewrite only part of
            // them.
            if (!s.owned && uploader.keepsCopies()) s.raw->dropPixels();
        }
    }
    // Pictures whose file failed them when they were decoded, first or again (gone or damaged since the
    // game started): they show the stand-in, or the renderer's copy as it was.
    for (int slot : touched_) {
        Slot& s = slots_[size_t(slot)];
        if (s.live && !s.owned && s.raw->reloadFailed()) {
            const std::string why = s.raw->takeReloadFailure();
            if (log) log->error("picture '" + s.raw->name() + "' cannot be decoded: " + why);
        }
    }
}

void TextureTable::forgetUploads() {
    for (Slot& s : slots_) {
        // With created off, a later release makes no releaseTexture call for a copy that no longer
        // exists, and sync takes the creation branch, which marks the whole texture for upload.
        s.created = false;
        s.uploadPending = {};
    }
}

void TextureTable::release(int slot, TextureUploader& uploader) {
    Slot& s = slots_[size_t(slot)];
    if (s.created) uploader.releaseTexture(slot);
    if (!s.owned) {
        auto it = bySource_.find(s.raw);
        // lookup may already have given this address to a newer texture's slot, whose entry must
        // stay. The texture behind raw can be gone by now, so raw serves only as a key here.
        if (it != bySource_.end() && it->second == slot) bySource_.erase(it);
    } else {
        std::erase(masked_, slot);
    }
    // Clearing live matters at once: the slot may still be on touched_, and the later passes of
    // sync skip it by this flag.
    s = Slot{};
    free_.push_back(slot);
}

const Texture* TextureTable::texture(int slot) const {
    if (slot < 0 || slot >= int(slots_.size()) || !slots_[size_t(slot)].live) return nullptr;
    return slots_[size_t(slot)].raw;
}

int TextureTable::liveSlotCount() const {
    return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.live; }));
}

}  // namespace engine::render
