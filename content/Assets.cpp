#include "content/Assets.h"

#include <cstring>
#include <system_error>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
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

// Copies decoded PNG rows (top-down) into texture rows (bottom row first).
void copyRowsUp(const stbi_uc* pixels, int w, int h, engine::Rgba8* out) {
    const size_t rowBytes = size_t(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(out + size_t(h - 1 - y) * size_t(w), pixels + size_t(y) * rowBytes, rowBytes);
}

// Decodes the file again into a picture of the size it had.
std::string reloadPicture(const std::string& file, engine::Rgba8* out, int w, int h) {
    int fw = 0, fh = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &fw, &fh, &channels, 4);
    if (!pixels) return file + " (" + stbi_failure_reason() + ")";
    const bool same = fw == w && fh == h;
    if (same) copyRowsUp(pixels, w, h, out);
    stbi_image_free(pixels);
    return same ? std::string() : file + " (it changed size)";
}

}  // namespace

engine::TexturePtr Assets::load(const std::string& name) {
    const fs::path file = dir_ / "art" / (name + ".png");
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        std::error_code ec;
        const bool exists = fs::exists(file, ec);
        log_.error(std::string(exists ? "broken picture " : "missing picture ") + file.string() +
                   (exists ? std::string(" (") + stbi_failure_reason() + ")" : std::string()));
        return nullptr;
    }
    auto tex = std::make_shared<engine::Texture>(w, h, name);
    copyRowsUp(pixels, w, h, tex->data());
    stbi_image_free(pixels);
    tex->apply();
    tex->measureCoverage();  // pictures are not written to: the renderer skips their empty margins for good
    // Where the renderer keeps its own copy, the decoded pixels may go once uploaded: the file has them.
    tex->setReload([path = file.string()](engine::Rgba8* out, int width, int height) {
        return reloadPicture(path, out, width, height);
    });
    return tex;
}

engine::TexturePtr Assets::fallback(const std::string& name) {
    // A magenta and white checkerboard: impossible to mistake for real art, harmless to play with.
    constexpr int kSize = 64, kCell = 16;
    auto tex = std::make_shared<engine::Texture>(kSize, kSize, name);
    for (int y = 0; y < kSize; ++y) {
        engine::Rgba8* row = tex->row(y);
        for (int x = 0; x < kSize; ++x) {
            const bool dark = ((x / kCell) + (y / kCell)) % 2 == 0;
            row[x] = dark ? engine::Rgba8{230, 40, 200, 255} : engine::Rgba8{255, 255, 255, 255};
        }
    }
    tex->apply();
    return tex;
}

fs::path Assets::defaultDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The build folder keeps the data beside the program; an installed program (<prefix>/bin) finds
        // it under <prefix>/share/carwash, wherever the prefix is.
        for (const fs::path& dir : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share" / "carwash"})
            if (fs::is_directory(dir / "art", ec)) return dir;
    }
#ifdef CARWASH_ASSET_DIR
    return CARWASH_ASSET_DIR;
#else
    return "assets";
#endif
}

}  // namespace content
