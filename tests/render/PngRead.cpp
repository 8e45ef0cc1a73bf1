// Reads screenshots back for the pixel checks.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "tests/render/RenderTestSupport.h"

namespace rendertest {

// Four channels are asked for whatever the file holds, so rgba has width x height x 4 bytes; a
// failed load returns null and leaves it empty.
Png readPng(const std::string& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
    if (data) {
        png.rgba.assign(data, data + size_t(png.width) * size_t(png.height) * 4);
        stbi_image_free(data);
    }
    return png;
}

}  // namespace rendertest
