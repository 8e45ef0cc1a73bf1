#include "engine/render/PngFile.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/render/PngEncoder.h"

namespace engine::render {

bool writePng(const std::string& path, int width, int height, const Rgba8* topDownRows, std::string& error) {
    if (width <= 0 || height <= 0 || !topDownRows) {
        error = "there is no picture to write to " + path;
        return false;
    }
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::vector<Rgba8> opaque(topDownRows, topDownRows + size_t(width) * size_t(height));
    for (Rgba8& p : opaque) p.a = 255;
    // Lossless at any level; zlib's quickest one makes a screenshot several times faster than the
    // default for a slightly larger file.
    PngEncoder encoder(opaque.data(), width, height, 1);
    encoder.step(height);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(encoder.bytes().data(), std::streamsize(encoder.bytes().size()));
    out.close();
    if (!out) {
        error = "cannot write the PNG file " + path;
        return false;
    }
    return true;
}

}  // namespace engine::render
