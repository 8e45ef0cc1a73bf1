#include "engine/render/PngEncoder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/render/RenderTestSupport.h"

namespace {

// Encoded a row at a time or all at once, the file is the same and reads back as the pixels it was given.
TEST(PngEncoder, SlicesMakeTheSameFileAndItReadsBack) {
    const int w = 37, h = 23;
    std::vector<engine::Rgba8> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * w + x] = {uint8_t(x * 7), uint8_t(y * 11), uint8_t((x * y) & 0xFF), uint8_t(255 - x)};

    engine::render::PngEncoder whole(pixels.data(), w, h);
    EXPECT_TRUE(whole.step(h));
    engine::render::PngEncoder sliced(pixels.data(), w, h);
    int steps = 1;
    for (; !sliced.step(1); ++steps) EXPECT_TRUE(sliced.bytes().empty());
    EXPECT_EQ(steps, h);
    EXPECT_EQ(sliced.bytes(), whole.bytes());

    const auto file = std::filesystem::temp_directory_path() / ("png-encoder-" + std::to_string(::getpid()) + ".png");
    std::ofstream(file, std::ios::binary) << whole.bytes();
    const rendertest::Png back = rendertest::readPng(file.string());
    std::filesystem::remove(file);
    ASSERT_EQ(back.width, w);
    ASSERT_EQ(back.height, h);
    EXPECT_EQ(0, std::memcmp(back.rgba.data(), pixels.data(), pixels.size() * 4));
}

}  // namespace
