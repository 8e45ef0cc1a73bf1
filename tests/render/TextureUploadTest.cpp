// What reaches the renderer's copies of textures: the whole texture on first sight, then once per frame
// the union of the rectangles changed since, never once per change; masked copies recomputed only where
// their sprite or mask changed; slots released when their textures go; pictures that live in the
// renderer's copy only, until something reads them on the CPU; every copy made again after the renderer
// lost them all (a lost GPU context).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/render/TextureTable.h"

namespace {

using engine::IntRect;
using engine::Rgba8;
using engine::Sprite;
using engine::Texture;
using engine::TexturePtr;
using engine::render::TextureTable;

struct Call {
    enum Kind { Create, Update, Release } kind;
    int slot;
    IntRect rect;
};

class RecordingUploader : public engine::render::TextureUploader {
public:
    void createTexture(int slot, const Texture& t) override {
        calls.push_back({Call::Create, slot, {0, 0, t.width(), t.height()}});
    }
    void updateTexture(int slot, const Texture&, IntRect r) override { calls.push_back({Call::Update, slot, r}); }
    void releaseTexture(int slot) override { calls.push_back({Call::Release, slot, {}}); }
    std::vector<Call> take() {
        auto out = calls;
        calls.clear();
        return out;
    }
    std::vector<Call> calls;
};

// A GPU renderer: draws from its own copies.
class CopyingUploader : public RecordingUploader {
public:
    bool keepsCopies() const override { return true; }
};

TexturePtr filled(int w, int h, Rgba8 p) {
    auto t = std::make_shared<Texture>(w, h, "test");
    std::fill(t->data(), t->data() + size_t(w) * size_t(h), p);
    t->apply();
    return t;
}

// One frame that draws `textures`.
std::vector<Call> frame(TextureTable& table, RecordingUploader& up, const std::vector<TexturePtr>& textures) {
    table.beginFrame();
    for (auto& t : textures) table.slotFor(t);
    table.sync(up);
    return up.take();
}

TEST(TextureUploads, FirstSightIsWholeThenOnlyTheUnionOfTheFramesChangesOnce) {
    TextureTable table;
    RecordingUploader up;
    auto canvas = filled(1024, 512, {255, 255, 255, 255});

    auto calls = frame(table, up, {canvas});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, Call::Create);
    EXPECT_EQ(calls[1].kind, Call::Update);
    EXPECT_EQ(calls[1].rect, (IntRect{0, 0, 1024, 512}));

    EXPECT_TRUE(frame(table, up, {canvas}).empty()) << "nothing changed";

    // 300 brush stamps in one frame: one upload, of their union.
    IntRect expected;
    for (int i = 0; i < 300; ++i) {
        const IntRect stamp{100 + (i * 7) % 600, 50 + (i * 13) % 300, 24, 24};
        canvas->markChanged(stamp);
        expected = expected.united(stamp);
    }
    calls = frame(table, up, {canvas, canvas});  // drawn twice this frame, still one upload
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Call::Update);
    EXPECT_EQ(calls[0].rect, expected);
}

TEST(TextureUploads, ChangesWhileATextureIsNotDrawnArriveWhenItIsDrawnAgain) {
    TextureTable table;
    RecordingUploader up;
    auto a = filled(64, 64, {}), b = filled(64, 64, {});
    frame(table, up, {a, b});
    a->markChanged({1, 2, 3, 4});
    EXPECT_TRUE(frame(table, up, {b}).empty());
    a->markChanged({10, 10, 2, 2});
    const auto calls = frame(table, up, {a, b});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rect, (IntRect{1, 2, 11, 10}));
}

TEST(TextureUploads, AGoneTextureReleasesItsSlotAndANewTextureIsUploadedWhole) {
    TextureTable table;
    RecordingUploader up;
    auto keep = filled(8, 8, {});
    auto gone = filled(16, 16, {});
    table.beginFrame();
    table.slotFor(keep);
    const int goneSlot = table.slotFor(gone);
    table.sync(up);
    up.take();
    gone.reset();
    auto calls = frame(table, up, {keep});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Call::Release);
    EXPECT_EQ(calls[0].slot, goneSlot);
    EXPECT_EQ(table.texture(goneSlot), nullptr);

    auto fresh = filled(32, 32, {});
    calls = frame(table, up, {keep, fresh});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, Call::Create);
    EXPECT_EQ(calls[1].rect, (IntRect{0, 0, 32, 32}));
    EXPECT_EQ(table.liveSlotCount(), 2);
}

class MaskedCopy : public ::testing::Test {
protected:
    // A 40 x 20 sprite cut from a bigger texture at (8, 4); its mask opaque on the left half only.
    MaskedCopy() {
        paint = filled(64, 32, {200, 100, 50, 255});
        maskTex = filled(40, 20, {0, 0, 0, 0});
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) maskTex->row(y)[x] = {255, 255, 255, 255};
        maskTex->apply();
        sprite = Sprite::create(paint, {8, 4, 40, 20});
        mask = Sprite::create(maskTex);
    }
    std::vector<Call> drawMasked() {
        table.beginFrame();
        slot = table.maskedSlotFor(*sprite, *mask);
        table.sync(up);
        return up.take();
    }
    Rgba8 copyAt(int x, int y) const { return table.texture(slot)->row(y)[x]; }

    TextureTable table;
    RecordingUploader up;
    TexturePtr paint, maskTex;
    engine::SpritePtr sprite, mask;
    int slot = -1;
};

TEST_F(MaskedCopy, HoldsTheSpritesPixelsWithTheMasksAlpha) {
    const auto calls = drawMasked();
    ASSERT_EQ(calls.size(), 2u) << "only the copy is uploaded, not its sources";
    EXPECT_EQ(calls[0].slot, slot);
    EXPECT_EQ(calls[1].rect, (IntRect{0, 0, 40, 20}));
    EXPECT_EQ(copyAt(5, 5), (Rgba8{200, 100, 50, 255}));
    EXPECT_EQ(copyAt(30, 5).a, 0);
}

TEST_F(MaskedCopy, IsRecomputedOnlyWhereTheSpriteOrTheMaskChanged) {
    drawMasked();
    // A stamp in the sprite's texture, partly outside the sprite's rectangle.
    for (int y = 6; y < 10; ++y)
        for (int x = 4; x < 14; ++x) paint->row(y)[x] = {10, 20, 30, 255};
    paint->markChanged({4, 6, 10, 4});
    auto calls = drawMasked();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rect, (IntRect{0, 2, 6, 4}));
    EXPECT_EQ(copyAt(2, 3), (Rgba8{10, 20, 30, 255}));

    // The mask opens on the right.
    maskTex->row(15)[30] = {255, 255, 255, 255};
    maskTex->markChanged({30, 15, 1, 1});
    calls = drawMasked();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rect, (IntRect{30, 15, 1, 1}));
    EXPECT_EQ(copyAt(30, 15).a, 255);
}

TEST_F(MaskedCopy, AMaskOfAnotherSizeIsStretchedOverTheSprite) {
    auto half = filled(10, 5, {0, 0, 0, 0});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) half->row(y)[x] = {255, 255, 255, 255};
    half->apply();
    mask = Sprite::create(half);
    drawMasked();
    EXPECT_EQ(copyAt(19, 19).a, 255);
    EXPECT_EQ(copyAt(20, 0).a, 0);
}

TEST_F(MaskedCopy, ChangesMadeWhileItIsNotDrawnAreInItWhenItIsDrawnAgain) {
    drawMasked();
    // The paint is drawn on its own (not masked) while strokes land on it.
    paint->row(10)[10] = {1, 2, 3, 255};
    paint->markChanged({10, 10, 1, 1});
    frame(table, up, {paint});
    const auto calls = drawMasked();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rect, (IntRect{2, 6, 1, 1}));
    EXPECT_EQ(copyAt(2, 6), (Rgba8{1, 2, 3, 255}));
}

// A picture decoded on first use: counts the decodes, fails them on request.
struct Picture {
    Picture() {
        texture = std::make_shared<Texture>(8, 4, "test", [this](Rgba8* out, int w, int h) -> std::string {
            ++decodes;
            if (!why.empty()) return why;
            std::fill(out, out + size_t(w) * size_t(h), Rgba8{10, 20, 30, 255});
            out[3 * w + 7] = {1, 2, 3, 4};
            return {};
        });
    }
    TexturePtr texture;
    int decodes = 0;
    std::string why;
};

TEST(PictureResidency, APictureIsDecodedWhenFirstDrawnThenLivesInTheRenderersCopyUntilReadOnTheCpu) {
    TextureTable table;
    CopyingUploader gpu;
    Picture picture;
    EXPECT_FALSE(picture.texture->decoded());
    EXPECT_EQ(picture.texture->width(), 8);
    EXPECT_EQ(picture.decodes, 0) << "asked for, not drawn yet";

    // Its coverage is measured when the frame first looks at it (as the frame builder does).
    ASSERT_NE(picture.texture->coverage(), nullptr);
    EXPECT_EQ(picture.texture->coverage()->visible, (IntRect{0, 0, 8, 4}));
    const auto calls = frame(table, gpu, {picture.texture});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].rect, (IntRect{0, 0, 8, 4}));
    EXPECT_TRUE(picture.texture->pixelsDropped()) << "uploaded: the renderer has it";
    EXPECT_TRUE(picture.texture->decoded());
    EXPECT_TRUE(frame(table, gpu, {picture.texture}).empty()) << "drawn again: nothing to upload";
    EXPECT_EQ(picture.decodes, 1);

    // The first read decodes it again, whole and as it was; from then on it stays.
    EXPECT_EQ(picture.texture->row(3)[7], (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(picture.texture->getPixel(0, 0).b, 30 / 255.0f);
    EXPECT_EQ(picture.decodes, 2);
    frame(table, gpu, {picture.texture});
    EXPECT_FALSE(picture.texture->pixelsDropped());
    EXPECT_FALSE(picture.texture->dropPixels());
}

TEST(PictureResidency, PicturesKeepTheirPixelsWhereTheyAreNeededOnTheCpu) {
    struct Case {
        const char* what;
        bool copyingRenderer, masked;
    };
    for (const Case& c : {Case{"the renderer samples the pixels", false, false},
                          Case{"a masked copy is made from it", true, true}}) {
        SCOPED_TRACE(c.what);
        TextureTable table;
        RecordingUploader cpu;
        CopyingUploader gpu;
        engine::render::TextureUploader& up = c.copyingRenderer ? gpu : static_cast<engine::render::TextureUploader&>(cpu);
        Picture picture;
        const auto sprite = Sprite::create(picture.texture);
        const auto mask = Sprite::create(filled(8, 4, {0, 0, 0, 255}));
        for (int i = 0; i < 2; ++i) {
            table.beginFrame();
            const int slot = table.slotFor(picture.texture);
            if (c.masked) table.maskedSlotFor(*sprite, *mask);
            table.sync(up);
            if (!c.copyingRenderer) {
                EXPECT_EQ(table.texture(slot)->row(0)[0].a, 255);  // as the rasteriser samples
            }
        }
        EXPECT_FALSE(picture.texture->pixelsDropped());
        EXPECT_EQ(picture.decodes, 1);
    }
    // A texture made in code has nothing to decode it from: it keeps its pixels whatever draws it.
    TextureTable table;
    CopyingUploader gpu;
    auto made = filled(8, 4, {1, 2, 3, 255});
    frame(table, gpu, {made});
    EXPECT_FALSE(made->pixelsDropped());
    EXPECT_FALSE(made->dropPixels());
}

TEST(PictureResidency, APictureWhoseFileFailsItLaterIsReportedOnceByTheFrame) {
    engine::Log log;
    engine::LogRecorder recorder(log);
    TextureTable table;
    CopyingUploader gpu;
    Picture picture;
    frame(table, gpu, {picture.texture});
    picture.why = "art/tyre.png (file gone)";
    EXPECT_EQ(picture.texture->row(0)[0], (Rgba8{}));
    for (int i = 0; i < 2; ++i) {
        table.beginFrame();
        table.slotFor(picture.texture);
        table.sync(gpu, &log);
    }
    ASSERT_EQ(recorder.lines().size(), 1u);
    EXPECT_EQ(recorder.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(recorder.lines()[0].text, "picture 'test' cannot be decoded: art/tyre.png (file gone)");
}

TEST(PictureResidency, AFirstReadOnAnotherThreadAndTheDropAfterTheUploadDoNotRace) {
    // The garage's worker reads pictures of the kept car while the frame uploads and drops.
    for (int round = 0; round < 50; ++round) {
        TextureTable table;
        CopyingUploader gpu;
        Picture picture;
        unsigned sum = 0;
        std::thread worker([&] {
            for (int y = 0; y < 4; ++y) sum += picture.texture->row(y)[7].a;
        });
        frame(table, gpu, {picture.texture});
        worker.join();
        EXPECT_EQ(sum, 255u * 3 + 4);
        EXPECT_LE(picture.decodes, 2);
    }
}


// A GPU renderer that keeps what each upload handed it, whole.
class KeepingUploader : public CopyingUploader {
public:
    void updateTexture(int slot, const Texture& t, IntRect r) override {
        CopyingUploader::updateTexture(slot, t, r);
        pixels[slot].assign(t.uploadRow(0), t.uploadRow(0) + size_t(t.width()) * size_t(t.height()));
    }
    std::map<int, std::vector<Rgba8>> pixels;
};

TEST(LostCopies, EachTextureIsMadeAndUploadedWholeAgainWhenNextDrawnWithItsPixelsAsTheyAre) {
    TextureTable table;
    KeepingUploader gpu;
    Picture picture;
    auto paint = filled(16, 8, {255, 255, 255, 255});
    frame(table, gpu, {picture.texture, paint});
    ASSERT_TRUE(picture.texture->pixelsDropped());
    const int paintSlot = table.slotFor(paint);
    // A stroke lands, then the context goes before the stroke is uploaded.
    paint->row(2)[3] = {9, 9, 9, 255};
    paint->markChanged({3, 2, 1, 1});
    table.forgetUploads();

    // Only what a frame draws goes up: the paint alone, whole, with the stroke in it.
    auto calls = frame(table, gpu, {paint});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, Call::Create);
    EXPECT_EQ(calls[1].rect, (IntRect{0, 0, 16, 8}));
    EXPECT_EQ(gpu.pixels[paintSlot][2 * 16 + 3], (Rgba8{9, 9, 9, 255}));

    // The picture, drawn again, is decoded again from its file and handed over whole.
    calls = frame(table, gpu, {picture.texture, paint});
    ASSERT_EQ(calls.size(), 2u) << "the paint is up to date; the picture is made anew";
    EXPECT_EQ(calls[0].kind, Call::Create);
    EXPECT_EQ(calls[1].rect, (IntRect{0, 0, 8, 4}));
    EXPECT_EQ(gpu.pixels[calls[1].slot][3 * 8 + 7], (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(picture.decodes, 2);
    EXPECT_TRUE(picture.texture->pixelsDropped());
}

}  // namespace
