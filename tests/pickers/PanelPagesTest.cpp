// The decoration panels a page at a time where their choices do not all fit in the row: at every screen
// shape each choice is on exactly one page; the arrows and a swipe turn the pages (wrapping round) and
// make no choice, a tap still picks, and a panel opens on its first page.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/washing/WashBay.h"
#include "washing/PanelFit.h"

namespace {

using engine::SceneObject;

const char* const kPanels[] = {"Canvas/PaintPanel", "Canvas/StylePanel", "Canvas/RimsPanel"};

struct Shape {
    const char* name;
    int w, h;
};

class PanelPages : public washtest::WashBay, public ::testing::WithParamInterface<Shape> {
protected:
    PanelFit& fit() { return component<PanelFit>("Canvas"); }
    // A finger put on `from` and moved `dx` canvas units sideways over ten frames, then lifted.
    void swipe(const std::string& from, float dx) {
        auto& rect = object(from).require<engine::UiRect>();
        const engine::Rect r = rect.screenRect();
        const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        const float step = dx * rect.canvas()->scaleFactor() / 10;
        engine.input().feed(engine::PointerEventKind::Down, 0, at);
        steps(1);
        for (int k = 1; k <= 10; ++k) {
            engine.input().feed(engine::PointerEventKind::Move, 0, {at.x + step * float(k), at.y});
            steps(1);
        }
        engine.input().feed(engine::PointerEventKind::Up, 0, {at.x + step * 10, at.y});
        steps(2);
    }
    // The path of the k-th choice on show in the paint panel.
    std::string paintChoiceOnShow(int k) {
        for (const auto& c : fit().panels[0].choices)
            if (c->activeSelf() && k-- == 0) return "Canvas/PaintPanel/" + c->name();
        return {};
    }
    // The names of the choices on show in a panel.
    std::set<std::string> shown(SceneObject& panel) {
        std::set<std::string> names;
        for (int c = 1; c < panel.childCount(); ++c)
            if (const SceneObject& o = panel.child(c); o.activeSelf() && o.name().rfind("Page", 0) != 0) names.insert(o.name());
        return names;
    }
};

TEST_P(PanelPages, EveryChoiceIsOnOnePageAndThePagesWrapRound) {
    engine.setScreenSize(GetParam().w, GetParam().h);
    enter();
    for (size_t p = 0; p < std::size(kPanels); ++p) {
        SCOPED_TRACE(kPanels[p]);
        SceneObject& panel = object(kPanels[p]);
        panel.setActive(true);
        steps(1);
        const int pages = fit().pageCount(p);
        EXPECT_EQ(panel.findChild("PageNext")->activeSelf(), pages > 1);
        std::set<std::string> seen;
        size_t onPages = 0;
        for (int page = 0; page < pages; ++page) {
            EXPECT_EQ(fit().page(p), page);
            const std::set<std::string> here = shown(panel);
            onPages += here.size();
            seen.insert(here.begin(), here.end());
            fit().turnPage(p, 1);
            steps(1);
        }
        EXPECT_EQ(fit().page(p), 0) << "past the last page comes the first";
        EXPECT_EQ(seen.size(), fit().panels[p].choices.size());
        EXPECT_EQ(onPages, seen.size()) << "no choice on two pages";
        panel.setActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PanelPages,
                         ::testing::Values(Shape{"FourByThree", 2048, 1536}, Shape{"SixteenByNine", 1920, 1080},
                                           Shape{"TwentyOneByNine", 2520, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a 4:3 tablet the ten colours take more than one page; what a child does with them.
TEST_F(PanelPages, ArrowsAndSwipesTurnThePagesATapPicksAndAPanelOpensOnItsFirstPage) {
    engine.setScreenSize(2048, 1536);
    enter();
    SceneObject& panel = object("Canvas/PaintPanel");
    panel.setActive(true);
    steps(1);
    ASSERT_GE(fit().pageCount(0), 2);
    play("tap-object Canvas/PaintPanel/PageNext\nframes 1\n");
    EXPECT_EQ(fit().page(0), 1);
    play("tap-object Canvas/PaintPanel/PagePrevious\ntap-object Canvas/PaintPanel/PagePrevious\nframes 1\n");
    EXPECT_EQ(fit().page(0), fit().pageCount(0) - 1) << "back from the first page to the last";
    fit().turnPage(0, 1);
    steps(1);
    ASSERT_EQ(fit().page(0), 0);

    // A swipe to the left from a choice brings the next page; one to the right the page before.
    swipe(paintChoiceOnShow(1), -PanelFit::kSwipe - 20);
    EXPECT_EQ(fit().page(0), 1);
    EXPECT_TRUE(panel.activeSelf()) << "a swipe picks nothing";
    EXPECT_FALSE(layer(2).activeSelf());
    swipe(paintChoiceOnShow(0), PanelFit::kSwipe + 20);
    EXPECT_EQ(fit().page(0), 0);
    swipe(paintChoiceOnShow(0), PanelFit::kSwipe - 40);   // too short to turn, too long to pick
    EXPECT_EQ(fit().page(0), 0);
    EXPECT_TRUE(panel.activeSelf());

    play("tap-object Canvas/PaintPanel/PageNext\nframes 1\n");
    play("tap-object " + paintChoiceOnShow(0) + "\nframes 1\n");
    EXPECT_FALSE(panel.activeSelf()) << "the tap picked";
    EXPECT_TRUE(layer(2).activeSelf());
    panel.setActive(true);
    steps(1);
    EXPECT_EQ(fit().page(0), 0);
}

}  // namespace
