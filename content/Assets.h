#pragma once
// The art loader: pictures baked at build time are read from <dir>/art/<name>.png. A picture is decoded
// when it is first drawn or read, not when a scene asks for it, so art a scene never shows costs nothing;
// where the renderer keeps its own copy, the decoded pixels go once uploaded and come back from the file
// if something reads them on the CPU (see Texture). Pictures are shared with every other loader of the
// run through the picture cache, so a scene built again decodes nothing. A missing or damaged picture is
// reported once in the log (once per loader) and replaced by a small, clearly visible stand-in; one that
// fails only when decoded shows the stand-in at its size and is reported by the frame that draws it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "content/PictureCache.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace content {

class Assets {
public:
    // `cache` defaults to the game's shared cache.
    Assets(std::filesystem::path dir, engine::Log& log, PictureCache* cache = nullptr);

    // The picture "<name>" (e.g. "cars/taxi/body"); the same texture on every call.
    engine::TexturePtr texture(const std::string& name);
    // A sprite over the whole picture; 100 pixels per world unit matches the 1920 x 1080 reference screen.
    engine::SpritePtr sprite(const std::string& name, engine::Vec2 pivot = {0.5f, 0.5f}, float ppu = 100);

    // Bytes of pixel memory of every texture this loader has handed out.
    size_t textureBytes() const;
    const std::filesystem::path& dir() const { return dir_; }
    // Bytes of pictures decoded so far by every loader of the process, first time or again (for the
    // benches: what a scene change costs in decoding).
    static uint64_t bytesDecoded();

    // "assets" beside the running program (a build folder), else the install layout's data folder from it
    // ("../share/games/carwash" by default); in the browser, where its data file puts it.
    static std::filesystem::path defaultDir();

private:
    // The decoded picture; nullptr (reported) when it cannot be read.
    engine::TexturePtr load(const std::string& name);
    static engine::TexturePtr fallback(const std::string& name);

    std::filesystem::path dir_;
    engine::Log& log_;
    PictureCache& shared_;
    std::unordered_map<std::string, engine::TexturePtr> cache_;
};

}  // namespace content
