// The loader's behaviour on bad input and its caching, and the picture cache shared across scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "content/Assets.h"
#include "content/PictureCache.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own directory with an empty art folder, and a recorder on the log that the
// loaders write to. The process id in the name keeps test processes running side by side apart.
// Tests that need damaged or changed files point the loader at this directory; the others read the
// real pictures from the default one.
class AssetsOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("carwash_assets_" + std::to_string(::getpid()));
        fs::create_directories(dir / "art");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    engine::Log log;
    // Takes the log by reference, so it must stay declared after it: members are built in this
    // order and destroyed in reverse.
    engine::LogRecorder recorder{log};
};

TEST_F(AssetsOnDisk, AMissingOrDamagedPictureIsReportedOnceAndReplaced) {
    std::ofstream(dir / "art" / "damaged.png") << "this is not a picture";
    content::Assets assets(dir, log);
    for (const char* name : {"missing", "damaged"}) {
        SCOPED_TRACE(name);
        // The recorder is shared by both names, so lines from the first would break the count for
        // the second.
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
    // A sprite has 100 pixels to the world unit, so a picture 250 pixels wide would be 2.5 units
    // wide.
    EXPECT_FLOAT_EQ(sprite->worldSize().x, tex->width() / 100.0f);
    // Two texture requests and one sprite still count the picture's bytes once.
    EXPECT_EQ(assets.textureBytes(), tex->byteSize());
    EXPECT_TRUE(recorder.lines().empty());
}

TEST_F(AssetsOnDisk, ALoaderOfALaterSceneGetsTheSameDecodedPictureButNotTheStandIns) {
    content::PictureCache cache(size_t(64) << 20);
    engine::TexturePtr first;
    {
        content::Assets scene1(content::Assets::defaultDir(), log, &cache);
        first = scene1.texture("tyres/classic");
        scene1.texture("no/such/picture");
    }
    // Drops the first scene's report of the missing picture, so the count below covers the second
    // scene alone.
    recorder.clear();
    content::Assets scene2(content::Assets::defaultDir(), log, &cache);
    EXPECT_EQ(scene2.texture("tyres/classic"), first);
    EXPECT_EQ(cache.count(), 1u);
    scene2.texture("no/such/picture");
    EXPECT_EQ(recorder.lines().size(), 1u);  // each scene that misses a picture says so
}

TEST_F(AssetsOnDisk, APictureIsDecodedFromItsFileWhenUsedAndAgainAfterItsPixelsWent) {
    fs::copy_file(content::Assets::defaultDir() / "art" / "tyres" / "classic.png", dir / "art" / "tyre.png");
    content::PictureCache cache(size_t(64) << 20);
    content::Assets assets(dir, log, &cache);
    const engine::TexturePtr tyre = assets.texture("tyre");
    // The size is known before the pixels are. Nothing up to the decoded() check may read a row,
    // as that would trigger the decode.
    const int w = tyre->width(), h = tyre->height();
    EXPECT_GT(w, 0);
    EXPECT_FALSE(tyre->decoded());
    EXPECT_EQ(cache.bytes(), 0u) << "not used yet: costs nothing";

    std::vector<engine::Rgba8> decoded;
    // Reading the rows decodes the picture. They are copied out because the texture's own pixels
    // are dropped next.
    for (int y = 0; y < h; ++y) decoded.insert(decoded.end(), tyre->uploadRow(y), tyre->uploadRow(y) + w);
    EXPECT_EQ(decoded[size_t(h / 2) * size_t(w) + size_t(w / 2)].a, 255) << "the tyre's middle";
    ASSERT_TRUE(tyre->dropPixels());
    EXPECT_EQ(cache.cpuBytes(), 0u);
    // Dropping the pixels frees the CPU share only; the total still counts the uploaded picture.
    EXPECT_EQ(cache.bytes(), tyre->byteSize());

    // Asking for the data reads the file again, and the result must match the first decode pixel
    // for pixel.
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), tyre->data()));
    EXPECT_EQ(cache.cpuBytes(), tyre->byteSize());
    EXPECT_FALSE(tyre->reloadFailed());
    EXPECT_TRUE(recorder.lines().empty());
}

TEST_F(AssetsOnDisk, APictureWhoseFileIsDamagedBeforeItIsDecodedShowsTheStandIn) {
    fs::copy_file(content::Assets::defaultDir() / "art" / "tyres" / "classic.png", dir / "art" / "tyre.png");
    content::PictureCache cache(size_t(64) << 20);
    // The loader is a temporary that is gone after this statement, so the later decode has to work
    // without it. The picture must be requested while the file is still whole.
    const engine::TexturePtr tyre = content::Assets(dir, log, &cache).texture("tyre");
    {
        // The header stays, the pixel data goes.
        const auto size = fs::file_size(dir / "art" / "tyre.png");
        fs::resize_file(dir / "art" / "tyre.png", size / 3);
    }
    EXPECT_EQ(tyre->row(0)[0], (engine::Rgba8{230, 40, 200, 255}));
    EXPECT_NE(tyre->takeReloadFailure().find("tyre.png"), std::string::npos);
    EXPECT_TRUE(recorder.lines().empty()) << "the frame that draws it reports it";
}

TEST(PictureCache, KeepsPicturesInUseAndDropsTheOldestIdleOnesBeyondItsBudget) {
    const auto picture = [] { return std::make_shared<engine::Texture>(16, 16); };  // 1 KiB each
    content::PictureCache cache(2048);
    // This local pointer is what makes the picture count as in use; the others are held by the
    // cache alone.
    engine::TexturePtr used = picture();
    cache.put("used", used);
    cache.put("a", picture());
    cache.put("b", picture());
    cache.find("a");  // now more recent than b
    // The idle pictures a, b and c would come to 3072 bytes against a budget of 2048, so b, the
    // least recently used, has to go. The picture in use is not counted as idle.
    cache.put("c", picture());
    EXPECT_NE(cache.find("used"), nullptr);
    EXPECT_NE(cache.find("a"), nullptr);
    EXPECT_NE(cache.find("c"), nullptr);
    EXPECT_EQ(cache.find("b"), nullptr);
    EXPECT_EQ(cache.idleBytes(), 2048u);
    cache.setBudget(0);
    EXPECT_EQ(cache.count(), 1u);  // only the one in use
    EXPECT_EQ(cache.find("used"), used);
}

}  // namespace

// A long play keeps one round's art: what the scenes played last asked for on their latest visit.
TEST(PictureCache, KeepsIdleOnlyTheArtOfTheScenesPlayedLast) {
    content::PictureCache cache(size_t(64) << 20);
    const auto visit = [&](const std::string& scene, std::initializer_list<const char*> pictures) {
        cache.sceneStarts(scene);
        for (const char* p : pictures)
            if (!cache.find(p)) cache.put(p, std::make_shared<engine::Texture>(16, 16));
    };
    engine::TexturePtr held;
    visit("title", {"title/sky", "cars/taxi/small"});
    held = cache.find("cars/taxi/small");
    visit("drive", {"road", "cars/taxi/body"});
    visit("wash", {"bay", "cars/taxi/body"});
    visit("final", {"road", "cars/taxi/body"});
    // A second round with another car: the first car's art goes once each scene of the round has been
    // played again without it.
    visit("title", {"title/sky"});
    visit("drive", {"road", "cars/van/body"});
    visit("wash", {"bay", "cars/van/body"});
    visit("final", {"road", "cars/van/body"});
    visit("title", {"title/sky"});
    for (const char* kept : {"title/sky", "road", "bay", "cars/van/body"}) EXPECT_NE(cache.find(kept), nullptr) << kept;
    EXPECT_EQ(cache.find("cars/taxi/body"), nullptr);
    EXPECT_EQ(cache.find("cars/taxi/small"), held) << "a picture in use stays";

    // A scene gone further back than the last three keeps its art no more; the one starting again does.
    visit("garage", {"garage/door"});
    for (const char* scene : {"a", "b", "c", "d"}) visit(scene, {});
    EXPECT_EQ(cache.find("garage/door"), nullptr);
    visit("playroom", {"playroom/toys"});
    for (const char* scene : {"f", "g", "h"}) visit(scene, {});
    cache.sceneStarts("playroom");
    EXPECT_NE(cache.find("playroom/toys"), nullptr);
}
