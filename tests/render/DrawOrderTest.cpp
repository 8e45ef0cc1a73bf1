// Which of the world's and the UI's pieces end up on top, where the camera and the canvas put things on
// screens of other shapes, how wide a line strip is along its length, and that a steady scene renders
// its frames without touching the heap.
#include <algorithm>
#include <cmath>

#include "content/scenes/Scenes.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "tests/render/AllocationCounter.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using namespace engine;
using rendertest::colourNear;
using rendertest::RenderedScene;

// The background of each test's camera. A pixel that nothing covers reads as this colour, so
// checks against kSky mean "nothing is drawn here".
const Rgba8 kSky{10, 20, 30, 255};
// Pure colours leave no doubt about which piece is on top. The line tests look at the green
// channel alone: 255 for kGreen, 20 for the sky.
const Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// A one-colour texture, so a sample anywhere inside a sprite gives the same value. Both sides are
// widened to size_t before the multiplication, so the pixel count is not computed in int.
TexturePtr solid(int w, int h, Rgba8 p) {
    auto t = std::make_shared<Texture>(w, h, "solid");
    std::fill(t->data(), t->data() + size_t(w) * size_t(h), p);
    t->apply();
    return t;
}

// With the default position, world (0, 0) lands in the middle of the screen, which is where the
// order tests sample.
SceneObject& camera(Scene& scene, Vec3 at = {0, 0, -10}) {
    SceneObject& cam = scene.createRoot("Camera");
    cam.setLocalPosition(at);
    cam.addComponent<Camera>().background = toColor(kSky);
    return cam;
}

// The size is in texture pixels, 100 to a world unit, so 100 x 100 covers one unit. The component
// is returned by reference so that a test can change its order or visibility between frames.
SpriteRenderer& sprite(Scene& scene, const char* name, Vec2 at, int w, int h, Rgba8 colour, int order) {
    SceneObject& o = scene.createRoot(name);
    o.setLocalPosition({at.x, at.y, 0});
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.sprite = Sprite::create(solid(w, h, colour));
    sr.sortingOrder = order;
    return sr;
}

// Each case builds a new scene with three overlapping pieces at the origin and reads the one pixel
// where all of them lie. The colour found there names the piece drawn last.
TEST(WorldOrder, SpritesLinesAndParticlesShareTheSortingOrderTiesGoSpritesLinesParticles) {
    struct Case {
        int spriteOrder, lineOrder, particleOrder;
        Rgba8 top;
    };
    // In {0, 0, -1} the particle drops behind and the sprite and line tie at 0, so the line's
    // green wins. The {-5, -5, -6} case repeats this below zero, and {7, 3, 5} lets the highest
    // number beat the tie rule.
    const Case cases[] = {
        {0, 0, 0, kBlue}, {1, 0, 0, kRed}, {0, 1, 0, kGreen}, {0, 0, -1, kGreen}, {-5, -5, -6, kGreen}, {7, 3, 5, kRed},
    };
    for (const Case& c : cases) {
        RenderedScene s([&](Scene& scene) {
            camera(scene);
            sprite(scene, "Sprite", {0, 0}, 100, 100, kRed, c.spriteOrder);
            auto& line = scene.createRoot("Line").addComponent<LineRenderer>();
            line.setPositionCount(2);
            line.setPosition(0, {-1, 0, 0});
            line.setPosition(1, {1, 0, 0});
            line.startWidth = line.endWidth = 0.5f;
            line.startColor = line.endColor = toColor(kGreen);
            line.sortingOrder = c.lineOrder;
            auto& fx = scene.createRoot("Particles").addComponent<ParticleEffect>();
            fx.startColor = toColor(kBlue);
            // A single particle with no further emission, speed or gravity stays at the origin.
            // The long lifetime, constant size and end alpha of 1 keep it there and opaque, so it
            // cannot miss the sampled pixel or let another colour through.
            fx.burst = 1;
            fx.emissionRate = 0;
            fx.startSpeed = 0;
            fx.gravity = {0, 0};
            fx.lifetime = 100;
            fx.startSize = fx.endSize = 1;
            fx.endAlpha = 1;
            fx.sortingOrder = c.particleOrder;
        });
        s.render();
        EXPECT_TRUE(colourNear(s.atWorld(0, 0), c.top, 2))
            << "sprite " << c.spriteOrder << ", line " << c.lineOrder << ", particles " << c.particleOrder;
    }
}

// One scene is rendered four times with a single kind of change between frames, so an order or
// visibility remembered from an earlier frame would show up as the wrong colour.
TEST(WorldOrder, OrderIsReadEveryFrameAndHiddenOrInactiveSpritesAreNotDrawn) {
    // Filled in by the scene builder below and used after it has returned. The components belong
    // to the scene, so the pointers are good only while s lives.
    SpriteRenderer *low = nullptr, *high = nullptr;
    RenderedScene s([&](Scene& scene) {
        camera(scene);
        low = &sprite(scene, "Low", {0, 0}, 100, 100, kRed, 1);
        high = &sprite(scene, "High", {0, 0}, 100, 100, kGreen, 2);
    });
    s.render();
    EXPECT_TRUE(colourNear(s.atWorld(0, 0), kGreen, 0));
    // Order 3 now beats High's 2, although Low was created first.
    low->sortingOrder = 3;
    s.render();
    EXPECT_TRUE(colourNear(s.atWorld(0, 0), kRed, 0));
    low->visible = false;
    s.render();
    EXPECT_TRUE(colourNear(s.atWorld(0, 0), kGreen, 0));
    // The other way to hide a sprite: the whole object is switched off, not just the component's
    // visible flag. With both sprites gone, only the background is left.
    high->object().setActive(false);
    s.render();
    EXPECT_TRUE(colourNear(s.atWorld(0, 0), kSky, 0));
}

// Without a sprite the image is a plain rectangle of its colour. It fills its parent until the
// caller gives the UiRect an inset.
Image& uiImage(SceneObject& parent, const char* name, Rgba8 colour) {
    SceneObject& o = parent.createChild(name);
    o.addComponent<UiRect>().stretch();
    auto& img = o.addComponent<Image>();
    img.color = toColor(colour);
    return img;
}

TEST(UiOrder, CanvasesBySortOrderThenCreationAndTreeOrderWithinOne) {
    struct Case {
        int firstOrder, secondOrder;
        Rgba8 top;
    };
    // {1, 0} puts the first canvas on top although it was created earlier. {0, 0} is the tie,
    // which the canvas created later wins.
    for (const Case& c : {Case{1, 0, kRed}, Case{0, 1, kBlue}, Case{0, 0, kBlue}}) {
        RenderedScene s([&](Scene& scene) {
            camera(scene);
            sprite(scene, "World", {0, 0}, 400, 400, kGreen, 1000);  // the UI is over every sprite
            SceneObject& first = scene.createRoot("First");
            first.addComponent<Canvas>().sortOrder = c.firstOrder;
            uiImage(first, "Red", kRed);
            SceneObject& second = scene.createRoot("Second");
            second.addComponent<Canvas>().sortOrder = c.secondOrder;
            Image& blue = uiImage(second, "Blue", kBlue);
            // On the 1920 x 1080 screen, blue covers x 200 to 1720 and y 200 to 880. The centre is
            // therefore contested by both canvases, while (100, 100) can only be red.
            blue.object().getComponent<UiRect>()->stretch(200);  // an inset: the red shows round it
        });
        s.render();
        EXPECT_TRUE(colourNear(s.atScreen(960, 540), c.top, 0)) << c.firstOrder << " / " << c.secondOrder;
        EXPECT_TRUE(colourNear(s.atScreen(100, 100), kRed, 0));
    }

    Image* child = nullptr;
    Image* later = nullptr;
    // The second half stays within one canvas, where depth follows the tree: Parent, then its
    // Child, then Parent's sibling Later.
    RenderedScene s([&](Scene& scene) {
        camera(scene);
        SceneObject& canvas = scene.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        Image& parent = uiImage(canvas, "Parent", kRed);
        child = &uiImage(parent.object(), "Child", kGreen);
        later = &uiImage(canvas, "Later", kBlue);
        // Leaves a border of 300 pixels, so (100, 100) shows Child over Parent while the centre
        // shows Later over both.
        later->object().getComponent<UiRect>()->stretch(300);
    });
    s.render();
    EXPECT_TRUE(colourNear(s.atScreen(960, 540), kBlue, 0)) << "a later sibling over the earlier one's children";
    EXPECT_TRUE(colourNear(s.atScreen(100, 100), kGreen, 0)) << "a child over its parent";
    // Child and Later both cover the centre, so both must go before Parent's red can show there.
    child->visible = false;
    later->object().setActive(false);
    s.render();
    EXPECT_TRUE(colourNear(s.atScreen(960, 540), kRed, 0));
}

TEST(ScreenShapes, TheCameraKeepsHundredPixelsPerUnitOfTheReferenceHeightAndTheUiScales) {
    struct Case {
        int w, h;
    };
    // Besides the reference size and two others of its shape, there is one wider screen and one
    // narrower one, where the width and height ratios differ.
    for (const Case& c : {Case{1920, 1080}, Case{1280, 720}, Case{2560, 1080}, Case{1024, 768}, Case{3840, 2160}}) {
        RenderedScene s(
            [&](Scene& scene) {
                // The camera stands one unit to the right, so the marker at x = 3 must appear 2
                // units from the screen's centre, not 3.
                camera(scene, {1, 0, -10});
                sprite(scene, "Marker", {3, 2}, 40, 40, kRed, 0);
                SceneObject& canvas = scene.createRoot("Canvas");
                canvas.addComponent<Canvas>();
                SceneObject& box = canvas.createChild("Box");
                auto& r = box.addComponent<UiRect>().at({0, 0}, {100, 50}, {200, 100});
                // With the pivot in its lower left corner, the box runs from (100, 50) to (300,
                // 150) in canvas units, measured from the screen's lower left corner.
                r.pivot = {0, 0};
                box.addComponent<Image>().color = toColor(kGreen);
            },
            c.w, c.h);
        s.render();
        // Only the height counts: 1080 gives 100 pixels per unit and 720 gives 66.7. A wider
        // screen shows more of the world, not a larger picture of it.
        const float ppu = float(c.h) / 10.8f;
        const float mx = float(c.w) / 2 + 2 * ppu, my = float(c.h) / 2 + 2 * ppu;
        EXPECT_TRUE(colourNear(s.atScreen(mx, my), kRed, 0)) << c.w << "x" << c.h;
        // The marker is 0.4 units wide, so its edge is 0.2 from its centre and 0.3 is already sky.
        // A marker drawn too large would fail here.
        EXPECT_TRUE(colourNear(s.atScreen(mx + 0.3f * ppu, my), kSky, 0)) << c.w << "x" << c.h;
        // The canvas scale blends the width and height ratios (in log space, half and half).
        const float scale = std::sqrt(float(c.w) / 1920.0f * float(c.h) / 1080.0f);
        // The two samples lie 10 canvas units either side of the box's right edge at 300. On 2560
        // x 1080 the scale is about 1.155, so the edge is near pixel 346 and the samples near 335
        // and 358.
        EXPECT_TRUE(colourNear(s.atScreen((100 + 190) * scale, (50 + 90) * scale), kGreen, 0)) << c.w << "x" << c.h;
        EXPECT_TRUE(colourNear(s.atScreen((100 + 210) * scale, (50 + 90) * scale), kSky, 0)) << c.w << "x" << c.h;
    }
}

// A 200 x 100 sprite in a 300 x 300 box can grow 1.5 times before its width fills the box, giving
// 300 x 150. It then covers x 810 to 1110 and y 465 to 615.
TEST(UiImages, PreserveAspectFitsTheSpriteInsideItsBoxCentred) {
    RenderedScene s([&](Scene& scene) {
        camera(scene);
        SceneObject& canvas = scene.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        SceneObject& box = canvas.createChild("Box");
        box.addComponent<UiRect>().at({0.5f, 0.5f}, {0, 0}, {300, 300});
        auto& img = box.addComponent<Image>();
        img.sprite = Sprite::create(solid(200, 100, kRed));
        img.preserveAspect = true;
    });
    s.render();
    EXPECT_TRUE(colourNear(s.atScreen(960, 540), kRed, 0));
    EXPECT_TRUE(colourNear(s.atScreen(960 - 140, 540 + 70), kRed, 0)) << "300 wide";
    // Pixel 620 is inside the box but 5 above the fitted picture; an image stretched to the whole
    // box would be red here.
    EXPECT_TRUE(colourNear(s.atScreen(960, 540 + 80), kSky, 0)) << "150 high";
}

// A sliced image keeps its ends at the picture's shape and stretches only its middle.
TEST(UiImages, ASlicedImageStretchesOnlyItsMiddle) {
    auto strip = std::make_shared<Texture>(30, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x) strip->row(y)[x] = x < 5 ? kRed : x >= 25 ? kBlue : kGreen;
    RenderedScene s([&](Scene& scene) {
        camera(scene);
        SceneObject& canvas = scene.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        SceneObject& box = canvas.createChild("Strip");
        box.addComponent<UiRect>().at({0.5f, 0.5f}, {0, 0}, {900, 100});
        auto& img = box.addComponent<Image>();
        img.sprite = Sprite::create(strip);
        // Five texels at each end match the red and blue parts of the strip exactly. The zeros
        // leave no border along the other two sides.
        img.sliceBorder = {5, 0, 5, 0};
    });
    s.render();
    // Drawn 10 times its size by height: ends of 50 pixels (stretched whole they would be 150), the
    // middle 800.
    const float left = 960 - 450, right = 960 + 450;
    EXPECT_TRUE(colourNear(s.atScreen(left + 20, 540), kRed, 8));
    // This sample tells slicing from plain stretching: 100 pixels in is past a 50 pixel end, but
    // would still be red if the end were 150 wide.
    EXPECT_TRUE(colourNear(s.atScreen(left + 100, 540), kGreen, 8));
    EXPECT_TRUE(colourNear(s.atScreen(right - 100, 540), kGreen, 8));
    EXPECT_TRUE(colourNear(s.atScreen(right - 20, 540), kBlue, 8));
    EXPECT_TRUE(colourNear(s.atScreen(right + 10, 540), kSky, 0));
}

// Pixels of the line's colour in one screen column.
int thicknessAt(const RenderedScene& s, float worldX) {
    // The column is found through the camera, and the loop covers 1080 rows, so the scene must use
    // the default screen size. An edge pixel blended half and half has green near 137 and still
    // counts.
    const int x = int(s.engine.mainCamera()->worldToScreen({worldX, 0, 0}).x);
    int n = 0;
    for (int y = 0; y < 1080; ++y) n += s.atScreen(float(x), float(y)).g > 128;
    return n;
}

// The width grows from 0.1 to 0.5 over 12 units. The middle point is half way along, so the width
// there is 0.1 + 0.4 / 2 = 0.3.
TEST(LineStrips, WidthRunsFromStartToEndAlongTheLength) {
    RenderedScene s([&](Scene& scene) {
        camera(scene);
        auto& line = scene.createRoot("Line").addComponent<LineRenderer>();
        line.setPositionCount(3);
        line.setPosition(0, {-6, 0, 0});
        line.setPosition(1, {0, 0, 0});
        line.setPosition(2, {6, 0, 0});
        line.startWidth = 0.1f;
        line.endWidth = 0.5f;
        line.startColor = line.endColor = toColor(kGreen);
    });
    s.render();
    // 100 pixels per unit: 10 px wide at the start, 30 in the middle, 50 at the end.
    EXPECT_NEAR(thicknessAt(s, -5.99f), 10, 1);
    // The samples sit 0.01 to the side of the points; at this slope that changes the width by far
    // less than a pixel.
    EXPECT_NEAR(thicknessAt(s, 0.01f), 30, 1);
    EXPECT_NEAR(thicknessAt(s, 5.99f), 50, 1);
    // The ends are round: the stroke goes on half its width past the last point, along the line only.
    const auto lineAt = [&](float x, float y) { return s.atWorld(x, y).g > 128; };
    // The end's radius is 0.25, so 0.2 past the last point is still covered. At (6.2, 0.22) the
    // distance is about 0.297: outside the round end, but inside a square one.
    EXPECT_TRUE(lineAt(6.2f, 0));
    EXPECT_FALSE(lineAt(6.2f, 0.22f)) << "a square end's corner";
    // The start has a radius of only 0.05: 0.04 out is covered, while (-6.04, 0.045) is about 0.06
    // from the point and is not.
    EXPECT_TRUE(lineAt(-6.04f, 0));
    EXPECT_FALSE(lineAt(-6.04f, 0.045f));
}

// Corners are round too, however sharp the turn: the stroke covers every point within half its width of
// the path and nothing further out (a mitred corner sticks out as a spike; a cut one leaves a notch).
TEST(LineStrips, CornersAreRoundAtEveryTurn) {
    const float half = 0.3f;
    for (const float tipY : {0.5f, 2.0f, 5.0f}) {   // a wide, a right-angled and a very sharp V
        const Vec2 path[] = {{-2, -2}, {0, tipY - 2.5f}, {2, -2}};
        RenderedScene s([&](Scene& scene) {
            camera(scene);
            auto& line = scene.createRoot("Line").addComponent<LineRenderer>();
            line.setPositionCount(3);
            for (int i = 0; i < 3; ++i) line.setPosition(i, {path[i].x, path[i].y, 0});
            line.startWidth = line.endWidth = 2 * half;
            line.startColor = line.endColor = toColor(kGreen);
        });
        s.render();
        // The expected shape is computed independently of the renderer, as the distance from a
        // point to the nearer of the two segments.
        const auto distanceToPath = [&](Vec2 p) {
            float best = 1e9f;
            for (int i = 0; i < 2; ++i) {
                const Vec2 a = path[i], d = path[i + 1] - a;
                // Clamping makes a point beyond a segment measure to its end, which gives the
                // round corner. With the corner at (0, -0.5), the point (0, 0.5) projects to 7.75
                // / 6.25 = 1.24 on the first segment, is held at 1, and so lies 1 unit away. Each
                // segment spans 2 units in x, so the divisor is never zero.
                const float t = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0f, 1.0f);
                const Vec2 q{a.x + d.x * t - p.x, a.y + d.y * t - p.y};
                best = std::min(best, std::sqrt(q.x * q.x + q.y * q.y));
            }
            return best;
        };
        const Vec2 corner = path[1];
        int wrong = 0;
        // Samples a square of 2 x 2 units round the corner every 0.02 units, which is every second
        // pixel.
        for (float dy = -1; dy <= 1; dy += 0.02f)
            for (float dx = -1; dx <= 1; dx += 0.02f) {
                const Vec2 p{corner.x + dx, corner.y + dy};
                const float d = distanceToPath(p);
                const bool drawn = s.atWorld(p.x, p.y).g > 128;
                // Distances from 0.27 to 0.33 are accepted either way, since edge pixels there may
                // be partly covered. A notch counts as an undrawn point below that band, a spike
                // as a drawn point above it.
                if ((d < half - 0.03f && !drawn) || (d > half + 0.03f && drawn)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "corner at y " << corner.y;
    }
}

// Accepts every texture call and does nothing, so syncTextures can run without a graphics device
// and no uploader's allocations enter the count. The overrides are private because they are called
// only through the base class.
class NoUploads : public render::TextureUploader {
    void createTexture(int, const Texture&) override {}
    void updateTexture(int, const Texture&, IntRect) override {}
    void releaseTexture(int) override {}
};

TEST(RenderPath, SteadyFramesOfTheRenderDemoMakeNoHeapAllocations) {
    RenderedScene s(content::buildRenderDemoScene);
    // The same builder serves the warm-up and the measured frames, so storage it has grown by then
    // is still there when counting starts.
    render::FrameBuilder& frame = s.offscreen.frame();
    NoUploads uploads;
    // Warm up: the particles reach their usual count, every label is laid out.
    for (int i = 0; i < 240; ++i) {
        s.frames(1);
        frame.build();
        frame.syncTextures(uploads);
    }
    long made = 0;
    size_t triangles = 0;
    for (int i = 0; i < 120; ++i) {
        s.frames(1);  // the painter stamps, particles move: the frame changes every time
        // Opened after the scene has advanced, so only building the frame and syncing its textures
        // are counted, not the game's own update.
        alloccount::Scope scope;
        triangles = frame.build().triangleCount();
        frame.syncTextures(uploads);
        // Read while the scope is still open; its destructor then stops the counting before the
        // next frame advances.
        made += scope.count();
    }
    // Guards the zero below: a frame with nothing in it would also allocate nothing.
    EXPECT_GT(triangles, 100u);
    EXPECT_EQ(made, 0) << "heap allocations in 120 frames";
}

}  // namespace
