#include "engine/render/PngEncoder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Crc32.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using engine::render::Deflate;

// The zip and PNG check value of "123456789": a wrong table or a missing final flip shows here.
TEST(Crc32, GivesTheStandardCheckValue) {
    EXPECT_EQ(engine::crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(engine::crc32(""), 0u);
}

class PngEncoderCoder : public ::testing::TestWithParam<Deflate::Coder> {};

// With either coder, encoded a row at a time or all at once, the file is the same, each chunk ends with
// its CRC, and the file reads back as the pixels it was given.
TEST_P(PngEncoderCoder, SlicesMakeTheSameFileAndItReadsBack) {
    const int w = 37, h = 23;
    std::vector<engine::Rgba8> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * w + x] = {uint8_t(x * 7), uint8_t(y * 11), uint8_t((x * y) & 0xFF), uint8_t(255 - x)};

    engine::render::PngEncoder whole(pixels.data(), w, h, 6, GetParam());
    EXPECT_TRUE(whole.step(h));
    engine::render::PngEncoder sliced(pixels.data(), w, h, 6, GetParam());
    int steps = 1;
    for (; !sliced.step(1); ++steps) EXPECT_TRUE(sliced.bytes().empty());
    EXPECT_EQ(steps, h);
    EXPECT_EQ(sliced.bytes(), whole.bytes());

    // IHDR is the first chunk: length, type, 13 bytes of header, then the CRC of type and header.
    const std::string& file = whole.bytes();
    ASSERT_GT(file.size(), 33u);
    uint32_t stored = 0;
    for (int i = 29; i < 33; ++i) stored = stored << 8 | uint8_t(file[size_t(i)]);
    EXPECT_EQ(stored, engine::crc32(std::string_view(file).substr(12, 17)));

    const auto path = std::filesystem::temp_directory_path() / ("png-encoder-" + std::to_string(::getpid()) + ".png");
    std::ofstream(path, std::ios::binary) << file;
    const rendertest::Png back = rendertest::readPng(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(back.width, w);
    ASSERT_EQ(back.height, h);
    EXPECT_EQ(0, std::memcmp(back.rgba.data(), pixels.data(), pixels.size() * 4));
}

INSTANTIATE_TEST_SUITE_P(PngEncoder, PngEncoderCoder,
                         ::testing::ValuesIn(Deflate::kHasZlib
                                                 ? std::vector<Deflate::Coder>{Deflate::Coder::Zlib, Deflate::Coder::Stb}
                                                 : std::vector<Deflate::Coder>{Deflate::Coder::Stb}),
                         [](const auto& info) { return info.param == Deflate::Coder::Zlib ? "Zlib" : "Stb"; });

}  // namespace
