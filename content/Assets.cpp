#include "content/Assets.h"

#include <atomic>
#include <cstring>
#include <system_error>

#include "content/DecoderMemory.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
// Every picture of the game (the art, the garage's cars) is decoded here.
#define STBI_MALLOC(bytes) content::decodermemory::allocate(bytes)
#define STBI_REALLOC(buffer, bytes) content::decodermemory::reallocate(buffer, bytes)
#define STBI_FREE(buffer) content::decodermemory::release(buffer)
#include <stb/stb_image.h>

namespace content {

namespace fs = std::filesystem;

Assets::Assets(fs::path dir, engine::Log& log, PictureCache* cache)
    : dir_(std::move(dir)), log_(log), shared_(cache ? *cache : PictureCache::shared()) {}

engine::TexturePtr Assets::texture(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    const std::string file = (dir_ / "art" / (name + ".png")).string();
    engine::TexturePtr tex = shared_.find(file);
    if (!tex) tex = load(name);
    if (tex)
        shared_.put(file, tex);
    else
        tex = fallback(name);  // stand-ins stay with this loader, so each scene that misses a picture says so
    cache_.emplace(name, tex);
    return tex;
}

engine::SpritePtr Assets::sprite(const std::string& name, engine::Vec2 pivot, float ppu) {
    auto tex = texture(name);
    return engine::Sprite::create(tex, {0, 0, tex->width(), tex->height()}, pivot, ppu, name);
}

size_t Assets::textureBytes() const {
    size_t total = 0;
    for (const auto& [name, tex] : cache_) total += tex->byteSize();
    return total;
}

namespace {

// A magenta and white checkerboard: impossible to mistake for real art, harmless to play with.
void paintStandIn(engine::Rgba8* pixels, int w, int h) {
    constexpr int kCell = 16;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool dark = ((x / kCell) + (y / kCell)) % 2 == 0;
            pixels[size_t(y) * size_t(w) + size_t(x)] = dark ? engine::Rgba8{230, 40, 200, 255} : engine::Rgba8{255, 255, 255, 255};
        }
}

std::atomic<uint64_t> decodedSoFar{0};

// Decodes the file into a picture of the size its header gave: PNG rows run top-down, textures keep
// the bottom row first. A file that fails now leaves the stand-in and says why.
std::string decodePicture(const std::string& file, engine::Rgba8* out, int w, int h) {
    int fw = 0, fh = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &fw, &fh, &channels, 4);
    decodedSoFar.fetch_add(size_t(w) * size_t(h) * 4, std::memory_order_relaxed);
    const bool same = pixels && fw == w && fh == h;
    if (same) {
        const size_t rowBytes = size_t(w) * 4;
        for (int y = 0; y < h; ++y) std::memcpy(out + size_t(h - 1 - y) * size_t(w), pixels + size_t(y) * rowBytes, rowBytes);
    }
    const std::string why = same ? std::string() : file + " (" + (pixels ? "it changed size" : stbi_failure_reason()) + ")";
    stbi_image_free(pixels);
    if (!same) paintStandIn(out, w, h);
    return why;
}

// Bigger than any art of ours, or than a renderer takes: a damaged header.
constexpr int kLargestPicture = 16384;

}  // namespace

engine::TexturePtr Assets::load(const std::string& name) {
    const fs::path file = dir_ / "art" / (name + ".png");
    // Only the header now: the pixels are decoded when the picture is first drawn or read, so art a
    // scene builds but never shows (the cars not chosen, panels that stay shut) costs nothing.
    int w = 0, h = 0, channels = 0;
    const bool readable = stbi_info(file.string().c_str(), &w, &h, &channels) != 0;
    if (!readable || w > kLargestPicture || h > kLargestPicture) {
        std::error_code ec;
        const bool exists = fs::exists(file, ec);
        log_.error(std::string(exists ? "broken picture " : "missing picture ") + file.string() +
                   (exists ? std::string(" (") + (readable ? "too large" : stbi_failure_reason()) + ")" : std::string()));
        return nullptr;
    }
    return std::make_shared<engine::Texture>(w, h, name, [path = file.string()](engine::Rgba8* out, int width, int height) {
        return decodePicture(path, out, width, height);
    });
}

uint64_t Assets::bytesDecoded() { return decodedSoFar.load(std::memory_order_relaxed); }

engine::TexturePtr Assets::fallback(const std::string& name) {
    constexpr int kSize = 64;
    auto tex = std::make_shared<engine::Texture>(kSize, kSize, name);
    paintStandIn(tex->data(), kSize, kSize);
    tex->apply();
    return tex;
}
fs::path Assets::defaultDir() {
#ifdef CARWASH_ASSET_DIR
    return CARWASH_ASSET_DIR;
#else
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    // A build folder keeps the data beside its programs; an installed program finds it where the install
    // layout puts it from the program's folder (<prefix>/games -> <prefix>/share/games/carwash), wherever
    // the prefix is.
    const fs::path installed = (exe.parent_path() / CARWASH_DATA_FROM_BINARY).lexically_normal();
    for (const fs::path& dir : {exe.parent_path() / "assets", installed})
        if (fs::is_directory(dir / "art", ec)) return dir;
    return installed;   // missing: every picture says so, and the game plays with stand-ins
#endif
}

}  // namespace content
