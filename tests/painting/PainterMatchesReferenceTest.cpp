// The game's painter against the plain one, frame by frame over random play: random strokes (still,
// small and large moves, exact horizontals, verticals and diagonals, releases, strokes that rejoin),
// random flags, mode and colour changes, FirstTime and doneWork, on a table of screens, layers and
// brushes. The working textures must stay bit-identical, and every pixel that changed must lie in the
// rectangle the painter marked for upload.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "tests/painting/PainterLayer.h"
#include "tests/painting/ReferencePainter.h"

namespace {

using namespace paintertest;
using engine::Vec2;

// Drives two painters in lockstep through the same random session, one table row per test. Each
// frame draws flags, a pointer move and perhaps a mode, colour or brush change, gives them to the
// engine's painter, then rewinds the shared static flags and gives the same input to the
// reference. Exceptions, flags and pixels are compared after every frame, so a mismatch shows up
// in the frame that caused it. The order of random draws is part of each case: adding or moving a
// draw changes the rest of its session.
enum class Brush { Disc124, Disc125, Disc126, Disc20, Specks17x11, Solid8x2, Solid1x1, Specks200x30, Solid3x3 };
enum class Reveal { Noise, Itself, Larger, Smaller };

// One row of the table. The name does double duty as the test's name and as the random seed, so
// renaming a row also gives it a different session.
struct Case {
    const char* name;
    int screenW, screenH;
    int texW, texH;
    Brush brush;
    Reveal reveal;
    int action;
    int stepSize;
    Vec2 scale;
    engine::Vec3 position;
    int frames;
    float jump;  // largest pointer move in one frame, screen pixels
};

using enum Brush;
using enum Reveal;
// clang-format off
const Case kCases[] = {
    // name               screen       layer      brush         reveal   mode step scale           position  frames jump
    {"DiscAppear",         1920, 1080, 300,  160, Disc124,      Noise,   0, 1, {1, 1},         {0, 0, 0},   70,  120},
    {"OddBrushErases",     1920, 1080, 300,  160, Disc125,      Noise,   1, 1, {1, 1},         {.5f, -.3f}, 70,  120},
    {"TooLargeBrush",      1920, 1080, 260,  200, Disc126,      Noise,   2, 2, {1, 1},         {0, 0, 0},   70,  150},
    {"StyleFromClear",     1280, 720,  240,  140, Disc20,       Noise,   3, 1, {1, 1},         {-2, 1, 0},  90,  60},
    {"SpeckledFailures",   1920, 1080, 200,  120, Specks17x11,  Noise,   0, 1, {1, 1},         {0, 0, 0},   120, 60},
    {"TinyBlocks",         800,  480,  120,  90,  Solid8x2,     Noise,   2, 1, {1, 1},         {0, 0, 0},   120, 40},
    {"EmptyBlocks",        1920, 1080, 100,  80,  Solid1x1,     Noise,   0, 1, {1, 1},         {0, 0, 0},   60,  40},
    {"EveryRunOverflows",  1920, 1080, 100,  80,  Solid3x3,     Noise,   2, 1, {1, 1},         {0, 0, 0},   60,  40},
    {"WideBrushBigScreen", 2960, 1440, 320,  120, Specks200x30, Noise,   1, 1, {1, 1},         {0, 0, 0},   70,  150},
    {"ScaledWideScreen",   2400, 1080, 260,  160, Disc20,       Itself,  2, 3, {1.25f, 1.25f}, {1, 0, 0},   90,  90},
    {"ShrunkOddScreen",    1024, 768,  260,  160, Specks17x11,  Noise,   0, 2, {.8f, .7f},     {0, .4f, 0}, 90,  90},
    {"SmallScreenShower",  799,  600,  200,  150, Disc20,       Noise,   2, 1, {1, 1},         {0, 0, 0},   90,  60},
    {"LargerReveal",       1920, 1080, 180,  120, Disc20,       Larger,  0, 1, {1, 1},         {0, 0, 0},   90,  80},
    {"SmallerReveal",      1920, 1080, 180,  120, Disc20,       Smaller, 3, 1, {1, 1},         {0, 0, 0},   90,  80},
    {"LongStepsPortrait",  1080, 1920, 200,  300, Disc124,      Noise,   0, 7, {1, 1},         {0, 0, 0},   60,  300},
    {"CarSizedLayer",      1920, 1080, 1024, 512, Disc124,      Noise,   0, 1, {1, 1},         {0, 0, 0},   24,  260},
};
// clang-format on

engine::TexturePtr makeBrush(Brush b, std::mt19937& rng) {
    // Only the speckled brushes draw from the generator; the others leave its sequence where it
    // was. Every call builds a new texture, so a case may edit its brush without touching another
    // case.
    switch (b) {
        case Brush::Disc124:
            return disc(124, 124);
        case Brush::Disc125:
            return disc(125, 125);
        case Brush::Disc126:
            return disc(126, 126);
        case Brush::Disc20:
            return disc(20, 20);
        case Brush::Specks17x11:
            return speckled(17, 11, rng);
        case Brush::Solid8x2:
            return solid(8, 2, {255, 255, 255, 255});
        case Brush::Solid1x1:
            return solid(1, 1, {255, 255, 255, 255});
        case Brush::Specks200x30:
            return speckled(200, 30, rng);
        case Brush::Solid3x3:
            return solid(3, 3, {255, 255, 255, 255});
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return nullptr;
}

// Both textures must have the same size, because the loops take their bounds from the first alone.
// It is called only to build the failure message, so its slow scan costs a passing run nothing.
std::string firstDifference(const engine::Texture& a, const engine::Texture& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const engine::Rgba8 p = a.row(y)[x], q = b.row(y)[x];
            if (!(p == q))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): painter " + std::to_string(p.r) +
                       "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," + std::to_string(p.a) +
                       " reference " + std::to_string(q.r) + "," + std::to_string(q.g) + "," + std::to_string(q.b) +
                       "," + std::to_string(q.a);
        }
    return "none";
}

// A pixel that differs from `before` outside `marked`, if any.
std::optional<std::string> unmarkedChange(const std::vector<engine::Rgba8>& before, const engine::Texture& now,
                                          engine::IntRect marked) {
    // The check goes one way: a marked pixel may be unchanged, but a changed one must be marked.
    // `before` holds the rows without gaps, hence the index y * width + x.
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x) {
            // The right and top ends are exclusive: a rectangle with x 10 and w 4 covers columns
            // 10 to 13.
            const bool inside = x >= marked.x && x < marked.x + marked.w && y >= marked.y && y < marked.y + marked.h;
            if (!inside && !(before[size_t(y) * now.width() + x] == now.row(y)[x]))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    return std::nullopt;
}

class PainterMatchesReference : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { AppController::resetStatics(); }
    void TearDown() override { AppController::resetStatics(); }
};

TEST_P(PainterMatchesReference, WorkingTexturesStayBitIdentical) {
    const Case& c = GetParam();
    const std::string name = c.name;
    // Seeding from the name makes a failure repeatable and keeps a case's session the same when
    // other rows are added or reordered.
    std::seed_seq seed(name.begin(), name.end());
    std::mt19937 rng(seed);

    LayerSetup setup;
    setup.screenWidth = c.screenW;
    setup.screenHeight = c.screenH;
    setup.sprite = noise(c.texW, c.texH, rng, "sprite");
    switch (c.reveal) {
        case Reveal::Noise:
            setup.reveal = noise(c.texW, c.texH, rng, "reveal");
            break;
        case Reveal::Itself:
            // Sprite and reveal are then one and the same texture object, not two equal copies.
            setup.reveal = setup.sprite;
            break;
        case Reveal::Larger:
            // The odd margins make the rows of the two textures differ in length: a 180 x 120
            // layer gets a 217 x 141 reveal here and a 139 x 107 one in the smaller case.
            setup.reveal = noise(c.texW + 37, c.texH + 21, rng, "reveal");
            break;
        case Reveal::Smaller:
            setup.reveal = noise(c.texW - 41, c.texH - 13, rng, "reveal");
            break;
    }
    setup.brush = makeBrush(c.brush, rng);
    setup.action = c.action;
    setup.stepSize = c.stepSize;
    setup.scale = c.scale;
    setup.position = c.position;
    PainterLayer real(setup);

    reference::ReferencePainter ref;
    // Brush and reveal are shared with the real painter through the same pointers, so an edit of
    // the brush below reaches both. Mode and colour are copies and must be set on both sides.
    ref.brushTexture = setup.brush;
    ref.originalSpriteTexture = setup.reveal;
    ref.action = setup.action;
    ref.stepSize = setup.stepSize;
    ref.color = setup.color;
    ref.scaleY = c.scale.y;

    // The pointer wanders around the layer's rectangle on the screen and a little beyond it.
    const Vec2 centre = real.screenCentre();
    // Screen pixels per texture pixel at scale 1, with 100 texture pixels to a world unit. A 1080
    // high screen gives 1. A 1440 high one gives about 1.33, so a 320 wide layer has a halfW of
    // about 213 + 150 = 363.
    const float texel = real.engine.mainCamera()->pixelsPerUnit() / 100;
    const float halfW = float(c.texW) * texel * c.scale.x * 0.5f + 150;
    const float halfH = float(c.texH) * texel * c.scale.y * 0.5f + 150;
    // Without the clamp the random walk could drift away and leave the layer unpainted for the
    // rest of the case. The margin of 150 pixels still lets strokes cross the edges.
    auto clampToArea = [&](Vec2 p) {
        return Vec2{std::clamp(p.x, centre.x - halfW, centre.x + halfW),
                    std::clamp(p.y, centre.y - halfH, centre.y + halfH)};
    };
    std::uniform_real_distribution<float> unit(0, 1), signedUnit(-1, 1);
    std::uniform_int_distribution<int> pick(0, 99);
    Vec2 pointer = centre;
    bool held = false;
    std::vector<engine::Rgba8> before;

    for (int f = 0; f < c.frames; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        // Flags: mostly painting or washing, sometimes both or neither.
        const int flags = pick(rng);
        // Of the 100 values, 0 to 54 and 90 to 94 only paint, 55 to 84 only wash, 95 to 99 do both
        // and 85 to 89 do neither.
        AppController::isReadyToPaint = flags < 55 || flags >= 90;
        AppController::isReadyToRemoveDirt = (flags >= 55 && flags < 85) || flags >= 95;

        // The pointer.
        const float d = c.jump * unit(rng);
        switch (pick(rng) % 8) {
            case 0:
                break;  // still
            case 1:
                pointer = pointer + Vec2{signedUnit(rng) * 6, signedUnit(rng) * 6};
                break;
            case 2:
                pointer = pointer + Vec2{signedUnit(rng) * d, signedUnit(rng) * d};
                break;
            case 3:
                pointer = pointer + Vec2{signedUnit(rng) * d, 0};
                break;  // horizontal
            case 4:
                pointer = pointer + Vec2{0, signedUnit(rng) * d};
                break;  // vertical
            case 5: {   // slope exactly 1 or -1
                // Starting on half pixels and moving by a whole number keeps both differences
                // exact in float. From (960.2, 540.7) the pointer snaps to (960.5, 541.5), and s =
                // 30 takes it to (990.5, 571.5). The clamp below can still bend a diagonal at the
                // border.
                pointer = {std::round(pointer.x) + 0.5f, std::round(pointer.y) + 0.5f};
                const float s = std::round(signedUnit(rng) * d);
                pointer = pointer + Vec2{s, pick(rng) < 50 ? s : -s};
                break;
            }
            case 6:
                // Cases 6 and 7 favour shallow and steep strokes, reaching up to 2 * d along one
                // axis and 0.4 * d along the other.
                pointer = pointer + Vec2{signedUnit(rng) * 2 * d, signedUnit(rng) * 0.4f * d};
                break;
            case 7:
                pointer = pointer + Vec2{signedUnit(rng) * 0.4f * d, signedUnit(rng) * 2 * d};
                break;
        }
        pointer = clampToArea(pointer);
        // A release can only follow a press: while held, 15 in 100 frames release and the others
        // drag; otherwise 25 in 100 press and the others hover.
        Pointer kind = Pointer::Hover;
        if (held)
            kind = pick(rng) < 15 ? Pointer::Release : Pointer::Drag;
        else if (pick(rng) < 25)
            kind = Pointer::Press;
        held = kind == Pointer::Press || kind == Pointer::Drag;

        // Now and then the scene changes the painter, as the tools and pickers do.
        const int change = pick(rng);
        if (change < 3) {
            // 7 lies outside the modes 0 to 3 used by the table, so the painters must also agree
            // on a mode that is none of those.
            const int modes[] = {0, 1, 2, 3, 7};
            const int mode = modes[pick(rng) % 5];
            real.painter->action = newColoring1::ACTION(mode);
            ref.action = mode;
        } else if (change < 6) {
            // At least half of the colours get an alpha of exactly 1; the others are usually
            // translucent.
            const engine::Color col{unit(rng), unit(rng), unit(rng), pick(rng) < 50 ? 1.0f : unit(rng)};
            real.painter->color = col;
            ref.color = col;
        } else if (change < 8) {
            // The brush itself is edited: a few of its pixels turn clear or opaque.
            engine::Texture& brush = *setup.brush;
            std::uniform_int_distribution<int> column(0, brush.width() - 1), row(0, brush.height() - 1);
            for (int i = 0; i < 8; ++i) brush.setPixel(column(rng), row(rng), {1, 1, 1, pick(rng) < 50 ? 0.0f : 1.0f});
            brush.apply();
        }

        // Left out on frame 0, where no random number is drawn for it either, because && stops at
        // f > 0.
        const bool wholeTexture = f > 0 && pick(rng) < 3;
        const bool done = pick(rng) < 50;
        if (real.painter->maskedSpriteTexture) {
            before.assign(real.working().data(), real.working().data() + size_t(c.texW) * c.texH);
            // Discards what was marked earlier, such as the texture's creation on the first frame,
            // so the rectangle read after this frame covers this frame's changes alone.
            real.working().takeChangedRect();
        }

        // The flags are static and a frame may change them. They are saved here so that the
        // reference starts from the same values instead of from what the real painter left behind.
        const bool paintBefore = AppController::isReadyToPaint, dirtBefore = AppController::isReadyToRemoveDirt;
        real.frame(pointer, kind);
        bool realThrew = false, refThrew = false;
        if (wholeTexture) {
            try {
                done ? real.painter->doneWork() : real.painter->FirstTime();
            } catch (const std::exception&) {
                // An exception is recorded rather than failing the test at once: both painters
                // have to throw in the same frame, and the pixels they leave behind must still
                // match.
                realThrew = true;
            }
        }
        const bool paintAfter = AppController::isReadyToPaint, dirtAfter = AppController::isReadyToRemoveDirt;

        AppController::isReadyToPaint = paintBefore;
        AppController::isReadyToRemoveDirt = dirtBefore;
        // The reference gets its texture on frame 0, before its first update, from the same
        // sprite, centre and scale that the real layer uses.
        if (f == 0) ref.CreateDummySprite(*setup.sprite, centre, real.engine.mainCamera()->pixelsPerUnit());
        // The release goes in before the update, so that it already counts when this frame's
        // pointer position is handled.
        if (kind == Pointer::Release) ref.onPointerUp();
        ref.update(pointer);
        if (wholeTexture) {
            try {
                done ? ref.doneWork() : ref.FirstTime();
            } catch (const std::exception&) {
                refThrew = true;
            }
        }

        ASSERT_EQ(realThrew, refThrew);
        ASSERT_EQ(AppController::isReadyToPaint, paintAfter);
        ASSERT_EQ(AppController::isReadyToRemoveDirt, dirtAfter);
        // Stops the test before the lines below dereference the texture.
        ASSERT_TRUE(real.painter->maskedSpriteTexture);
        ASSERT_EQ(std::memcmp(real.working().data(), ref.maskedSpriteTexture->data(), real.working().byteSize()), 0)
            << "first difference at " << firstDifference(real.working(), *ref.maskedSpriteTexture);
        // Frame 0 is skipped because the working texture did not exist before it, which leaves
        // `before` empty.
        if (f > 0) {
            const auto stray = unmarkedChange(before, real.working(), real.working().takeChangedRect());
            ASSERT_FALSE(stray) << "pixel " << *stray << " changed outside the rectangle marked for upload";
        }
    }
}

// The names become part of the test names, so they must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, PainterMatchesReference, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
