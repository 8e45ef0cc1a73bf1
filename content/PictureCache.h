#pragma once
// Decoded pictures shared by every scene of the run, so a scene visited before finds its art already
// decoded. Pictures something still uses stay as long as they are used; of the ones nobody uses any
// more, the most recently used are kept up to a byte budget and the oldest dropped first. A picture
// never decoded costs nothing and counts nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Texture.h"

namespace content {

class PictureCache {
public:
    explicit PictureCache(size_t idleBudgetBytes) : budget_(idleBudgetBytes) {}

    // The picture stored under `key`, or nullptr.
    engine::TexturePtr find(const std::string& key);
    // Stores a picture, then drops idle ones beyond the budget.
    void put(const std::string& key, engine::TexturePtr texture);
    // Drops the oldest idle pictures until the idle ones fit the budget.
    void trim();

    // Bytes of the decoded pictures held only by the cache.
    size_t idleBytes() const;
    // Bytes of every decoded picture held, in use or idle.
    size_t bytes() const;
    // Of those, the bytes still decoded on the CPU (the others live in the renderer's copy only).
    size_t cpuBytes() const;
    size_t count() const { return entries_.size(); }
    size_t budget() const { return budget_; }
    void setBudget(size_t bytes);

    // The cache of the game's art: 160 MiB of idle decoded pictures, more than the art every scene of
    // the play shows (title, carousel, dirt drive, wash bay, final drive: about 75 MiB), so a scene
    // change in the play decodes and uploads nothing.
    static PictureCache& shared();

private:
    struct Entry {
        engine::TexturePtr texture;
        uint64_t lastUse;
    };
    size_t budget_;
    uint64_t clock_ = 0;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace content
