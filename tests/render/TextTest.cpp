// Text labels: the rich-text styles change what is drawn (bold, colour, size), glyphs sit whole on
// screen pixels at every UI scale, long text wraps, text too big for its box shrinks to fit and reports
// what it covers, the outline goes round the letters, and a missing font is one log line and no text.
#include <cmath>

#include "engine/ui/Ui.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using namespace engine;
using rendertest::RenderedScene;

// Opaque black is both the camera's clear colour and the test for "nothing drawn here", so text
// must differ from it to be measured; pure black strokes would count as empty.
const Rgba8 kBackground{0, 0, 0, 255};

// Bounds are inclusive and start inverted, so the first drawn pixel sets all four. A height taken
// as bottom - top is therefore one less than the number of rows, and with no ink at all it is
// hugely negative, which fails the size checks.
struct Ink {
    int pixels = 0;
    int top = INT32_MAX, bottom = -1, left = INT32_MAX, right = -1;  // rows counted from the top
    int matching = 0;                                                // pixels near `colour`
};

// Renders one label in a box and measures what it drew.
class LabelRender {
public:
    // Building the object does all the work: it makes the scene, renders one frame and scans it.
    // `colour` affects only what `matching` counts, not what is drawn; w and h are the size of the
    // picture in pixels.
    explicit LabelRender(std::function<void(TextLabel&, UiRect&)> setup, int w = 1920, int h = 1080,
                         Rgba8 colour = {255, 255, 255, 255})
        : scene_(
              [setup](Scene& scene) {
                  SceneObject& cam = scene.createRoot("Camera");
                  cam.addComponent<Camera>().background = toColor(kBackground);
                  SceneObject& canvas = scene.createRoot("Canvas");
                  canvas.addComponent<Canvas>();
                  SceneObject& box = canvas.createChild("Text");
                  // A centred box of 1600 x 600. On the default 1920 wide picture it runs from x =
                  // 160 to x = 1760, which the alignment checks rely on.
                  auto& rect = box.addComponent<UiRect>().at({0.5f, 0.5f}, {0, 0}, {1600, 600});
                  auto& label = box.addComponent<TextLabel>();
                  label.color = Color::white();
                  // Runs last, so a test can override the text, the box and any of the defaults
                  // set above.
                  setup(label, rect);
              },
              w, h) {
        scene_.render();
        const auto& px = scene_.offscreen.pixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba8 p = px[size_t(y) * size_t(w) + size_t(x)];
                // The comparison is exact, so faint antialiased edge pixels count as ink and widen
                // the bounds too.
                if (p == kBackground) continue;
                ++ink.pixels;
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                // Each channel may be off by up to 39. For red {255, 0, 0} that takes r from 216
                // up and g and b up to 39, so blended edge pixels mostly drop out while solid
                // strokes stay.
                if (std::abs(p.r - colour.r) < 40 && std::abs(p.g - colour.g) < 40 && std::abs(p.b - colour.b) < 40)
                    ++ink.matching;
            }
    }
    Ink ink;
    // Gives access to the engine and the draw list behind the picture. The reference lives only as
    // long as this object, so tests that need it keep a named LabelRender instead of copying `ink`
    // out of a temporary.
    RenderedScene& scene() { return scene_; }

private:
    RenderedScene scene_;
};

class Text : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also skips the test body, so a machine without the fonts reports skipped
        // tests rather than failed measurements.
        if (!rendertest::fontsInstalled()) GTEST_SKIP() << "the DejaVu fonts are not installed";
    }
};

TEST_F(Text, RichTextStylesChangeWhatIsDrawn) {
    const auto plain = LabelRender([](TextLabel& l, UiRect&) { l.text = "Bubbles"; }).ink;
    const auto bold = LabelRender([](TextLabel& l, UiRect&) { l.text = "<b>Bubbles</b>"; }).ink;
    const auto labelBold = LabelRender([](TextLabel& l, UiRect&) {
                               l.text = "Bubbles";
                               l.bold = true;
                           }).ink;
    const auto big = LabelRender([](TextLabel& l, UiRect&) { l.text = "<size=96>Bubbles</size>"; }).ink;
    const auto red = LabelRender([](TextLabel& l, UiRect&) { l.text = "<color=#ff0000>Bub</color>bles"; }, 1920, 1080,
                                 {255, 0, 0, 255})
                         .ink;
    // Guards the comparisons below, which would mean little if the plain label had drawn next to
    // nothing.
    ASSERT_GT(plain.pixels, 500);
    EXPECT_GT(bold.pixels, plain.pixels * 5 / 4) << "bold strokes are heavier";
    EXPECT_EQ(labelBold.pixels, bold.pixels) << "the label's own bold flag draws the same as <b>";
    // The tolerance takes in the inclusive bounds: N rows measure N - 1 and 2N rows measure 2N -
    // 1, one more than twice the first, before any rounding of the glyphs.
    EXPECT_NEAR(double(big.bottom - big.top), 2.0 * (plain.bottom - plain.top), 3) << "twice the size, twice as tall";
    EXPECT_GT(red.matching, 200) << "the coloured run";
    // The control for the red count: white text and its grey edges have equal channels, so no
    // pixel can be high in red and low in green.
    const auto plainRed =
        LabelRender([](TextLabel& l, UiRect&) { l.text = "Bubbles"; }, 1920, 1080, {255, 0, 0, 255}).ink;
    EXPECT_EQ(plainRed.matching, 0);
}

TEST_F(Text, GlyphsSitWholeOnPixelsOneTexelEachAtEveryScale) {
    const Ink reference = LabelRender([](TextLabel& l, UiRect&) { l.text = "Wash <b>me</b>!"; }).ink;
    // Height of the ink at 1080 rows, the base for the other sizes: 720 should give two thirds of
    // it and 2160 twice as much, within 2 pixels.
    const int referenceInk = reference.bottom - reference.top;
    for (int height : {720, 1080, 1440, 2160}) {
        const int width = height * 16 / 9;
        LabelRender r([](TextLabel& l, UiRect&) { l.text = "Wash <b>me</b>!"; }, width, height);
        const auto& list = r.scene().offscreen.frame().drawList();
        int glyphs = 0;
        for (const auto& batch : list.batches())
            for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 6) {
                // Each glyph is a quad of two triangles, hence the step of six indices; the first
                // and third index are opposite corners, enough to give its size and position.
                const auto& a = list.vertices()[size_t(list.indices()[i])];      // bottom-left
                const auto& c = list.vertices()[size_t(list.indices()[i + 2])];  // top-right
                // Side of the glyph atlas in texels, which turns a texture coordinate difference
                // into a pixel count: 0.03125 * 1024 = 32. It has to match the real atlas or the
                // two size checks below fail.
                const float atlas = 1024;
                EXPECT_EQ(a.x, std::round(a.x));
                EXPECT_EQ(c.y, std::round(c.y));
                EXPECT_NEAR(c.x - a.x, (c.u - a.u) * atlas, 1e-3) << "one texel per pixel across";
                // The subtraction is turned round for y because screen y grows downwards here
                // while v is larger at the top of the glyph.
                EXPECT_NEAR(a.y - c.y, (c.v - a.v) * atlas, 1e-3) << "and down";
                ++glyphs;
            }
        EXPECT_EQ(glyphs, 7) << "seven characters, no quad for the space";
        // Rasterised at the size they are drawn: the letters grow with the canvas.
        EXPECT_NEAR(double(r.ink.bottom - r.ink.top), referenceInk * height / 1080.0, 2) << height;
    }
}

TEST_F(Text, LongTextWrapsAtSpacesInsideItsBox) {
    const char* text = "The shower unlocks ten seconds after the first soap stroke";
    const auto wide = LabelRender([&](TextLabel& l, UiRect&) { l.text = text; }).ink;
    const auto narrow = LabelRender([&](TextLabel& l, UiRect& r) {
                            l.text = text;
                            r.sizeDelta = {400, 600};
                        }).ink;
    EXPECT_GT(narrow.bottom - narrow.top, 3 * (wide.bottom - wide.top)) << "four or more lines";
    EXPECT_LE(narrow.right - narrow.left, 400);
    const auto left = LabelRender([&](TextLabel& l, UiRect&) {
                          l.text = "Go";
                          l.align = TextAlign::Left;
                      }).ink;
    const auto right = LabelRender([&](TextLabel& l, UiRect&) {
                           l.text = "Go";
                           l.align = TextAlign::Right;
                       }).ink;
    // Half of the spare width lies on each side: (1920 - 1600) / 2 = 160, and 160 + 1600 = 1760.
    // The slack of 6 allows for the gap between a letter's ink and the edge of its line.
    EXPECT_NEAR(left.left, 160, 6) << "the box starts 160 px in";
    EXPECT_NEAR(right.right, 1760, 6);
}

TEST_F(Text, TextTooBigForItsBoxShrinksUntilItFitsAndSaysWhatItCovers) {
    // The first four fields set up the label; `smaller` and `overflows` are the expected outcome.
    // Both are true in the last case, where shrinking stops at a smallest size and the text still
    // spills out.
    const struct {
        const char* what;
        const char* text;
        Vec2 box;
        bool shrink;
        bool smaller, overflows;
    } cases[] = {
        {"fits as it is", "Wash me!", {1600, 600}, true, false, false},
        {"a sentence wraps, then shrinks", "Decline: the game plays the same; ads are not personalised.", {900, 70},
         true, true, false},
        {"one word wider than the box", "Bubblebubblebubble", {300, 200}, true, true, false},
        {"several lines too tall", "One\nTwo\nThree\nFour", {1600, 120}, true, true, false},
        {"shrinking switched off", "Bubblebubblebubble", {300, 200}, false, false, true},
        {"not even the smallest size fits", "Bubblebubblebubblebubblebubblebubble", {100, 200}, true, true, true},
    };
    for (const auto& c : cases) {
        for (int height : {1080, 1536}) {
            // The second size, 2048 x 1536, is 4:3 rather than 16:9, so the fit is also checked
            // where the canvas has another shape.
            const int width = height == 1080 ? 1920 : 2048;
            LabelRender r(
                [&](TextLabel& l, UiRect& rect) {
                    l.text = c.text;
                    l.shrinkToFit = c.shrink;
                    l.outlineWidth = 4;
                    rect.sizeDelta = c.box;
                },
                width, height);
            const SceneObject* o = r.scene().engine.find("Canvas/Text");
            ASSERT_NE(o, nullptr);
            const TextLabel& label = *o->getComponent<TextLabel>();
            const Rect box = o->getComponent<UiRect>()->screenRect(), text = label.textRect();
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(width) + "x" + std::to_string(height));
            EXPECT_EQ(label.fit.overflows, c.overflows);
            // The size asked for stays in label.fontSize; the size really used is reported in
            // fit.fontSize, so the two can be compared after the render.
            EXPECT_EQ(label.fit.fontSize < label.fontSize, c.smaller) << label.fit.fontSize;
            // Text that overflows even when shrunk is already at the smallest size, so the lower
            // bound applies only to text that ended up fitting.
            if (c.smaller && !c.overflows) {
                EXPECT_GT(label.fit.fontSize, label.fontSize * 0.3f) << "not smaller than needed";
            }
            // The reported rectangle is where the ink is (rows of the picture count from the top).
            EXPECT_NEAR(text.x, r.ink.left, 2);
            // ink.right is the last drawn column, so one is added to compare it with the
            // rectangle's outer edge.
            EXPECT_NEAR(text.x + text.w, r.ink.right + 1, 2);
            // The rectangle's y grows upwards, so its upper edge is turned into a row from the
            // top: with height 1080, y = 500 and h = 40, the ink should start near row 540 and end
            // just before row 580.
            EXPECT_NEAR(float(height) - (text.y + text.h), r.ink.top, 2);
            EXPECT_NEAR(float(height) - text.y, r.ink.bottom + 1, 2);
            if (!c.overflows) {
                EXPECT_GE(text.x, box.x - 1);
                EXPECT_LE(text.x + text.w, box.x + box.w + 1);
                EXPECT_GE(text.y, box.y - 1);
                EXPECT_LE(text.y + text.h, box.y + box.h + 1);
            }
        }
    }
}

TEST_F(Text, TheOutlineGoesRoundTheLetters) {
    const auto plain = LabelRender([](TextLabel& l, UiRect&) { l.text = "Soap"; }, 1920, 1080, {0, 0, 255, 255}).ink;
    const auto outlined = LabelRender(
                              [](TextLabel& l, UiRect&) {
                                  l.text = "Soap";
                                  l.outlineWidth = 4;
                                  l.outlineColor = Color{0, 0, 1, 1};
                              },
                              1920, 1080, {0, 0, 255, 255})
                              .ink;
    // Without an outline nothing is blue, so the blue counted in the second label comes from the
    // outline alone.
    EXPECT_EQ(plain.matching, 0);
    EXPECT_GT(outlined.matching, plain.pixels / 2);
    // At 1080 rows an outline of 4 reaches four pixels beyond the letters, so the ink starts that
    // much further left and higher up.
    EXPECT_NEAR(outlined.left, plain.left - 4, 1);
    EXPECT_NEAR(outlined.top, plain.top - 4, 1);
}

// lineSpacing spreads the lines of a text apart; a no-break space (U+00A0, and the narrow one French
// sets before ! ? and ;) never starts a new line, so "Oups !" keeps its "!" on the line of its word.
TEST_F(Text, LineSpacingSpreadsLinesAndNoBreakSpacesHoldWordsTogether) {
    const auto lines = [](float spacing) {
        return LabelRender([&](TextLabel& l, UiRect&) {
                   l.text = "One\nTwo\nThree";
                   l.lineSpacing = spacing;
               }).ink;
    };
    const auto single = lines(1), spread = lines(1.5f);
    // Both heights contain the same first and last line of letters, so their difference leaves
    // just the growth of the two steps between lines.
    const int height = single.bottom - single.top, spreadHeight = spread.bottom - spread.top;
    // Three lines of 48 px type: two steps between them, each half a line (about 28 px) longer.
    EXPECT_NEAR(spreadHeight - height, 2 * 28, 8) << height << " -> " << spreadHeight;

    const auto height400 = [](const char* text) {
        const auto ink = LabelRender([&](TextLabel& l, UiRect& r) {
                             l.text = text;
                             // Shrinking is off so that each text keeps the same type size;
                             // otherwise a long unbroken line could be made smaller and the
                             // heights could not be compared.
                             l.shrinkToFit = false;
                             r.sizeDelta = {400, 600};
                         }).ink;
        return ink.bottom - ink.top;
    };
    const int oneLine = height400("Oups");
    EXPECT_GT(height400("Oups, ce n'est pas ça !"), oneLine + 30) << "a plain space may break";
    // The same words as above, known from that check to be too wide for 400 px, must now run past
    // the box on one line. The margin of 30 lets marks such as the cedilla hang lower but is well
    // short of another line.
    EXPECT_LT(height400("Oups,\u00a0ce\u00a0n'est\u00a0pas\u00a0ça\u202f!"), oneLine + 30) << "a no-break space broke";
}

// A text drawn before the glyph atlas fills up part way through a frame (and is cleared to make room)
// still shows its own letters in that frame, not what took their place in the atlas.
TEST_F(Text, ATextDrawnBeforeTheGlyphAtlasFillsUpMidFrameStillShowsItsLetters) {
    // Returns a scene builder. The small label is identical in both variants and created first, so
    // any difference in its pixels comes from the big letters.
    const auto scene = [](bool crowded) {
        return [crowded](Scene& scene) {
            scene.createRoot("Camera").addComponent<Camera>().background = toColor(kBackground);
            SceneObject& canvas = scene.createRoot("Canvas");
            canvas.addComponent<Canvas>();
            const auto label = [&](const char* name, const char* text, float size, float y) -> SceneObject& {
                SceneObject& o = canvas.createChild(name);
                o.addComponent<UiRect>().at({0.5f, 0.5f}, {0, y}, {1900, 340});
                auto& l = o.addComponent<TextLabel>();
                l.text = text;
                l.fontSize = size;
                l.color = Color::white();
                // Keeps the big letters at their full 240, since shrunken ones would take up less
                // of the atlas and might not fill it.
                l.shrinkToFit = false;
                return o;
            };
            label("Small", "Bubbles and soap", 60, 420);
            // Big letters enough to fill most of the atlas, on the first frame; the next frame other
            // big letters, which no longer fit beside them.
            if (!crowded) return;
            label("First", "abcdefghijkmnopqrstu", 240, 0).setActive(true);
            // Starts inactive so that its letters are first needed in the second frame, when those
            // of "First" already occupy the atlas.
            label("Then", "ABCDEFGHIJKMNOPQRSTU", 240, -300).setActive(false);
        };
    };
    rendertest::RenderedScene alone(scene(false));
    alone.render();
    rendertest::RenderedScene crowded(scene(true));
    crowded.render();
    // Swapping the labels between the two renders makes the atlas run out of room during the
    // second frame, after the small text has been laid out.
    crowded.engine.find("Canvas/First")->setActive(false);
    crowded.engine.find("Canvas/Then")->setActive(true);
    crowded.render();
    // The small text's band, row by row, as it is drawn alone.
    int differing = 0;
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            // Screen y counts upwards from the bottom here, so the label at +420 with a 340 high
            // box covers 250 to 590 above the middle; within the picture that is y = 790 to 1079.
            const float fromMiddle = float(y) - 540.0f;
            if (fromMiddle < 420 - 170 || fromMiddle > 420 + 170) continue;
            if (!(alone.atScreen(float(x), float(y)) == crowded.atScreen(float(x), float(y)))) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// Uses no fixture, so it runs even where the fonts are not installed and the other tests are
// skipped.
TEST(TextWithoutFonts, AMissingFontIsOneLogLineAndNoText) {
    Engine engine;
    // Attached before the renderer is made, so a warning given at construction is recorded as well
    // as one given while drawing.
    LogRecorder log(engine.log());
    engine.scenes().add("Text", [](Scene& scene) {
        SceneObject& canvas = scene.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        SceneObject& box = canvas.createChild("Label");
        box.addComponent<UiRect>().stretch();
        box.addComponent<TextLabel>().text = "Hello";
    });
    engine.startScene("Text");
    headless::OffscreenRenderer offscreen(engine, {"/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf"});
    engine.step(1.0f / 60);
    offscreen.render();
    // A second frame shows that the warning is not repeated each time the label is drawn.
    offscreen.render();
    // Stops the test here unless there is exactly one line, because the checks below index the
    // first one.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("/nonexistent/Regular.ttf"), std::string::npos);
    EXPECT_EQ(offscreen.frame().drawList().triangleCount(), 0u);
}

}  // namespace
