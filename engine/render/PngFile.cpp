#include "engine/render/PngFile.h"

#include <filesystem>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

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
    // Lossless at any setting; these are the quickest for screenshots at the same file size.
    stbi_write_png_compression_level = 2;
    stbi_write_force_png_filter = 2;
    if (!stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4)) {
        error = "cannot write the PNG file " + path;
        return false;
    }
    return true;
}

}  // namespace engine::render
