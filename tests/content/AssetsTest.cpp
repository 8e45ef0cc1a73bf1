// The loader's behaviour on bad input and its caching.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/Assets.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

class AssetsOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("carwash_assets_" + std::to_string(::getpid()));
        fs::create_directories(dir / "art");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    engine::Log log;
    engine::LogRecorder recorder{log};
};

TEST_F(AssetsOnDisk, AMissingOrDamagedPictureIsReportedOnceAndReplaced) {
    std::ofstream(dir / "art" / "damaged.png") << "this is not a picture";
    content::Assets assets(dir, log);
    for (const char* name : {"missing", "damaged"}) {
        SCOPED_TRACE(name);
        recorder.clear();
        auto first = assets.texture(name);
        auto again = assets.texture(name);
        EXPECT_EQ(first, again);
        ASSERT_GT(first->width(), 0);
        EXPECT_EQ(first->row(0)[0].a, 255);   // a visible stand-in, not an invisible hole
        ASSERT_EQ(recorder.lines().size(), 1u);
        EXPECT_EQ(recorder.lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(recorder.lines()[0].text.find(std::string(name) + ".png"), std::string::npos)
            << recorder.lines()[0].text;
    }
}

TEST_F(AssetsOnDisk, PicturesAreLoadedOnceAndSpritesCoverThem) {
    content::Assets assets(content::Assets::defaultDir(), log);
    auto tex = assets.texture("tyres/classic");
    EXPECT_EQ(assets.texture("tyres/classic"), tex);
    auto sprite = assets.sprite("tyres/classic", {0.5f, 0.25f});
    EXPECT_EQ(sprite->texture, tex);
    EXPECT_EQ(sprite->rect, (engine::IntRect{0, 0, tex->width(), tex->height()}));
    EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(sprite->worldSize().x, tex->width() / 100.0f);
    EXPECT_EQ(assets.textureBytes(), tex->byteSize());
    EXPECT_TRUE(recorder.lines().empty());
}

}  // namespace
