// The baked art kit as the game loads it: every picture is there with its size, a car's layers line up,
// and the names the scenes ask for exist.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/ArtNames.h"
#include "content/Assets.h"
#include "engine/Log.h"

namespace {

using content::Assets;
using namespace content::art;

class ArtKit : public ::testing::Test {
protected:
    engine::Log log;
    engine::LogRecorder recorder{log};
    Assets assets{Assets::defaultDir(), log};
};

TEST_F(ArtKit, EveryPictureOfTheCatalogueLoadsWithItsSize) {
    for (const auto& pic : content::kPictures) {
        auto tex = assets.texture(pic.name);
        EXPECT_EQ(tex->width(), pic.width) << pic.name;
        EXPECT_EQ(tex->height(), pic.height) << pic.name;
    }
    EXPECT_TRUE(recorder.lines().empty()) << recorder.lines().front().text;
}

TEST_F(ArtKit, RowZeroIsTheBottomOfThePicture) {
    // the wash bay has a blue frieze along its top and a grey floor along its bottom
    auto tex = assets.texture(kWashBay);
    const engine::Rgba8 top = tex->row(tex->height() - 10)[tex->width() / 2];
    const engine::Rgba8 bottom = tex->row(10)[tex->width() / 2];
    EXPECT_GT(top.b, top.r + 80);
    EXPECT_LT(std::abs(int(bottom.r) - int(bottom.b)), 40);
}

int alpha(const engine::TexturePtr& t, int x, int y) { return t->row(y)[x].a; }

// Counts pixels where `inner` is solid but `outer` is not: each such pixel is a layer leaking past another.
int leaks(const engine::TexturePtr& inner, const engine::TexturePtr& outer, int innerMin, int outerMin) {
    int n = 0;
    for (int y = 0; y < inner->height(); ++y)
        for (int x = 0; x < inner->width(); ++x)
            if (alpha(inner, x, y) >= innerMin && alpha(outer, x, y) < outerMin) ++n;
    return n;
}

TEST_F(ArtKit, ACarsLayersShareOneSizeAndOneSilhouette) {
    for (int car = 0; car < content::kCarCount; ++car) {
        SCOPED_TRACE(content::kCarLayouts[size_t(car)].name);
        auto body = assets.texture(carLayer(car, CarLayer::Body));
        auto mask = assets.texture(carLayer(car, CarLayer::Mask));
        auto foam = assets.texture(carLayer(car, CarLayer::Foam));
        std::vector<engine::TexturePtr> layers = {body, mask, foam, assets.texture(carLayer(car, CarLayer::Lines)),
                                                  assets.texture(carLayer(car, CarLayer::Mud)),
                                                  assets.texture(carLayer(car, CarLayer::Dirt)),
                                                  assets.texture(kBlankLayer)};
        for (int d = 0; d < int(content::kStickerDesigns.size()); ++d) layers.push_back(assets.texture(carSticker(car, d)));
        for (const auto& t : layers) {
            EXPECT_EQ(t->width(), content::kCarLayerWidth) << t->name();
            EXPECT_EQ(t->height(), content::kCarLayerHeight) << t->name();
        }
        // paint stays on the body, and the foam hides all of the body
        EXPECT_EQ(leaks(mask, body, 255, 255), 0);
        EXPECT_EQ(leaks(body, foam, 255, 255), 0);
        // stickers and dirt sit on the car, never beside it
        for (int d = 0; d < int(content::kStickerDesigns.size()); ++d)
            EXPECT_EQ(leaks(assets.texture(carSticker(car, d)), mask, 128, 1), 0) << content::kStickerDesigns[size_t(d)];
        EXPECT_EQ(leaks(assets.texture(carLayer(car, CarLayer::Dirt)), body, 128, 1), 0);
        EXPECT_EQ(leaks(assets.texture(carLayer(car, CarLayer::Mud)), body, 128, 1), 0);
    }
}

TEST_F(ArtKit, TheRoundBrushStampsAHardDisc) {
    // the painter changes pixels only where the brush is exactly opaque: no soft rim, a solid middle
    auto brush = assets.texture(kRoundBrush);
    ASSERT_EQ(brush->width(), 124);
    ASSERT_EQ(brush->height(), 124);
    int opaque = 0;
    for (int y = 0; y < 124; ++y)
        for (int x = 0; x < 124; ++x) {
            const int a = alpha(brush, x, y);
            EXPECT_TRUE(a == 0 || a == 255) << x << ", " << y;
            opaque += a == 255;
        }
    EXPECT_EQ(alpha(brush, 62, 62), 255);
    EXPECT_NEAR(opaque, 3.14159 * 62 * 62, 300);
}

TEST_F(ArtKit, EveryNameAScenePicksExists) {
    std::set<std::string> known;
    for (const auto& pic : content::kPictures) known.insert(pic.name);
    for (SceneKind kind : {SceneKind::Selection, SceneKind::DirtDrive, SceneKind::Washing, SceneKind::FinalDrive})
        for (int car = 0; car < content::kCarCount; ++car)
            for (const std::string& name : sceneArt(kind, car)) EXPECT_TRUE(known.count(name)) << name;
    for (Mood mood : {Mood::Smile, Mood::Sad, Mood::Happy}) {
        EXPECT_TRUE(known.count(mouth(mood)));
        for (bool open : {true, false})
            for (Side side : {Side::Left, Side::Right}) EXPECT_TRUE(known.count(eye(mood, open, side)));
    }
    for (int c = 0; c < int(content::kPaintColours.size()); ++c) EXPECT_TRUE(known.count(swatch(c)));
    for (int t = 0; t < int(content::kTyreDesigns.size()); ++t) EXPECT_TRUE(known.count(tyre(t)));
}

TEST(ArtKitSize, OffersEnoughChoices) {
    EXPECT_EQ(content::kCarCount, 10);
    EXPECT_GE(content::kPaintColours.size(), 8u);
    EXPECT_GE(content::kStickerDesigns.size(), 6u);
    EXPECT_GE(content::kTyreDesigns.size(), 7u);   // every car's own plus at least six to pick
}

}  // namespace
