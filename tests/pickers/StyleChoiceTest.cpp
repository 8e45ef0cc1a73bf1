// Choosing a second sticker after stamping the first: what was revealed stays, and the new picture shows
// only where the sticker tool goes afterwards. A 400 x 200 style layer in the middle of a 1920 x 1080
// screen, where texture pixel (x, y) lies under screen pixel (760 + x, 440 + y).
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Ui.h"
#include "painting/AssigningStyle.h"
#include "tests/painting/PainterLayer.h"

namespace {

using namespace paintertest;
using engine::Rgba8;
using engine::SceneObject;

constexpr Rgba8 kClear{0, 0, 0, 0};
constexpr Rgba8 kFlames{255, 80, 0, 255};
constexpr Rgba8 kStars{250, 220, 40, 255};

struct StyleBay {
    explicit StyleBay(const LayerSetup& setup) : layer(setup) {
        engine::Scene& scene = *layer.engine.scenes().active();
        SceneObject& outer = scene.createRoot("Outerlayer");
        SceneObject& car = outer.createChild("Car0 layers");
        car.createChild("Soap");
        layer.layer->setParent(&car);   // the style layer is the car's child 1
        car.createChild("Paint");
        SceneObject& panel = scene.createRoot("StylePanel");
        for (Rgba8 picture : {kFlames, kStars}) {
            SceneObject& b = panel.createChild("Sticker");
            auto& s = b.addComponent<AssigningStyle>();
            s.Outerlayer = outer.ref();
            s.hand2 = scene.createRoot("Hand2").ref();
            SceneObject& rims = scene.createRoot("Rimsbtn");
            rims.addComponent<engine::Button>().interactable = false;
            rims.addComponent<engine::EventRelay>().enabled = false;
            s.Rimsbtn = rims.ref();
            s.textr1 = solid(400, 200, picture);
            stickers.push_back(&s);
        }
        layer.frame({0, 0});
    }
    void stamp(float x, float y) {
        AppController::isReadyToPaint = true;
        layer.frame({760 + x, 440 + y});
        layer.frame({760 + x, 440 + y});
        AppController::isReadyToPaint = false;   // the tool goes back: the stroke ends
        layer.painter->onPointerUp();
        layer.frame({0, 0});
    }
    Rgba8 at(int x, int y) const { return layer.working().row(y)[x]; }

    PainterLayer layer;
    std::vector<AssigningStyle*> stickers;
};

TEST(StyleChoice, SecondStickerKeepsWhatWasRevealedAndShowsOnlyWhereStampedAfter) {
    AppController::resetStatics();
    LayerSetup setup;
    setup.sprite = solid(400, 200, kClear, "layer");
    setup.reveal = solid(400, 200, kClear, "first");
    setup.brush = disc(40, 40);
    setup.action = newColoring1::STYLE;
    StyleBay bay(setup);

    bay.stickers[0]->AssignStyle();
    bay.stamp(100, 100);
    EXPECT_EQ(bay.at(100, 100), kFlames);
    EXPECT_EQ(bay.at(300, 100), kClear);

    bay.stickers[1]->AssignStyle();
    EXPECT_EQ(bay.at(100, 100), kFlames);   // the choice alone changes nothing
    EXPECT_EQ(bay.at(300, 100), kClear);
    bay.stamp(300, 100);
    EXPECT_EQ(bay.at(100, 100), kFlames);
    EXPECT_EQ(bay.at(300, 100), kStars);
    AppController::resetStatics();
}

}  // namespace
