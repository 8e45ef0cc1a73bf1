#pragma once
// Decoded pictures shared by every scene of the run, so a scene visited before finds its art already
// decoded. Pictures something still uses stay as long as they are used. Of the ones nobody uses any more,
// the cache keeps those the next scene change is likely to need: the pictures asked for on the latest
// visit of the last few scenes played (the whole round of the play: title, dirt drive, wash bay, final
// drive), and no others. A long play then holds one round's art, not that of every car ever chosen: the
// art of a car washed two rounds ago goes, and comes back from its file if that car is chosen again.
// Beyond that, idle pictures are kept only up to a byte budget, the oldest dropped first. A picture never
// decoded costs nothing and counts nothing.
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
    // A scene starts to be built: the idle pictures that neither it nor the kScenesKept scenes played
    // last asked for on their latest visit go.
    void sceneStarts(const std::string& scene);
    // The other three scenes of the play's round (title, dirt drive, wash bay, final drive).
    static constexpr size_t kScenesKept = 3;

    // Bytes of the decoded pictures held only by the cache.
    size_t idleBytes() const;
    // Bytes of every decoded picture held, in use or idle.
    size_t bytes() const;
    // Of those, the bytes still decoded on the CPU (the others live in the renderer's copy only).
    size_t cpuBytes() const;
    size_t count() const { return entries_.size(); }
    size_t budget() const { return budget_; }
    void setBudget(size_t bytes);

    // The cache of the game's art. Its budget of 160 MiB of idle pictures is a ceiling that a round of
    // the play stays well under (title, carousel, dirt drive, wash bay, final drive: about 75 MiB), so a
    // scene change within the round decodes and uploads nothing.
    static PictureCache& shared();

private:
    struct Entry {
        engine::TexturePtr texture;
        uint64_t lastUse;
        uint64_t visit;  // the scene visit that asked for it last
    };
    size_t budget_;
    uint64_t clock_ = 0;
    uint64_t visit_ = 0;  // scene visits so far
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, uint64_t> lastVisit_;  // of each scene played
};

}  // namespace content
