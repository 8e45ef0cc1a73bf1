/*
 * Each entry carries two stamps, both refreshed by find and put: a use clock, which orders idle
 * pictures when trim cuts them to the budget, and the number of the current scene visit, by which
 * sceneStarts chooses what to drop. sceneStarts has to run before the new scene asks for its
 * pictures, or they would be stamped with the previous visit.
 */
#include "content/PictureCache.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace content {

namespace {

bool idle(const engine::TexturePtr& t) {
    // The one reference is the cache's own, so a loader still holding the texture keeps it from
    // being dropped.
    return t.use_count() == 1;
}

size_t cost(const engine::TexturePtr& t) {
    return t->decoded() ? t->byteSize() : 0;
}

}  // namespace

engine::TexturePtr PictureCache::find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUse = ++clock_;
    it->second.visit = visit_;
    return it->second.texture;
}

void PictureCache::put(const std::string& key, engine::TexturePtr texture) {
    entries_[key] = {std::move(texture), ++clock_, visit_};
    trim();
}

size_t PictureCache::idleBytes() const {
    size_t total = 0;
    for (const auto& [key, e] : entries_)
        if (idle(e.texture)) total += cost(e.texture);
    return total;
}

size_t PictureCache::bytes() const {
    size_t total = 0;
    for (const auto& [key, e] : entries_) total += cost(e.texture);
    return total;
}

size_t PictureCache::cpuBytes() const {
    size_t total = 0;
    for (const auto& [key, e] : entries_)
        if (!e.texture->pixelsDropped()) total += e.texture->byteSize();
    return total;
}

void PictureCache::setBudget(size_t bytes) {
    budget_ = bytes;
    trim();
}

void PictureCache::trim() {
    size_t bytes = idleBytes();
    if (bytes <= budget_) return;
    std::vector<std::pair<uint64_t, std::string>> oldest;
    // Undecoded pictures are left out, since dropping them would free nothing.
    for (const auto& [key, e] : entries_)
        if (idle(e.texture) && cost(e.texture) > 0) oldest.emplace_back(e.lastUse, key);
    std::sort(oldest.begin(), oldest.end());
    for (const auto& [use, key] : oldest) {
        if (bytes <= budget_) break;
        auto it = entries_.find(key);
        bytes -= cost(it->second.texture);
        entries_.erase(it);
    }
}

void PictureCache::sceneStarts(const std::string& scene) {
    // The latest visits of the scenes played last, and the previous one of the scene starting now (it is
    // about to ask for its pictures again).
    std::vector<uint64_t> kept;
    for (const auto& [name, visit] : lastVisit_)
        if (name != scene) kept.push_back(visit);
    std::sort(kept.begin(), kept.end(), std::greater<>());
    if (kept.size() > kScenesKept) kept.resize(kScenesKept);
    // Added after the cut, so it takes none of the kept places: with other scenes at visits 9, 8,
    // 7 and 5 and this one at 6, idle pictures stamped 5 go.
    if (auto it = lastVisit_.find(scene); it != lastVisit_.end()) kept.push_back(it->second);
    std::erase_if(entries_, [&](const auto& item) {
        const Entry& e = item.second;
        return idle(e.texture) && std::find(kept.begin(), kept.end(), e.visit) == kept.end();
    });
    // Numbered last, since the purge above needs this scene's previous visit.
    lastVisit_[scene] = ++visit_;
}

PictureCache& PictureCache::shared() {
    static PictureCache cache(size_t(160) << 20);
    return cache;
}

}  // namespace content
