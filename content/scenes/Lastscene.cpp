// "Lastscene", a stand-in until the final drive is built: the washed car as the look hand-off left it,
// a cheer, and the two ways out, home to the very start or straight back to car selection.
#include "content/ArtCatalogue.h"
#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "shell/AppController.h"
#include "shell/Homebtn.h"
#include "shell/NxtBtnscript.h"
#include "shell/Nxtscene.h"

namespace content {

namespace {

void showPart(engine::SceneObject& parent, const char* name, engine::Vec2 at, float scale, engine::SpritePtr sprite,
              int order) {
    if (!sprite) return;   // nothing handed over: the scene was started on its own
    auto& o = parent.createChild(name);
    o.setLocalPosition(at);
    o.setLocalScale({scale, scale, 1});
    auto& sr = o.addComponent<engine::SpriteRenderer>();
    sr.sprite = std::move(sprite);
    sr.sortingOrder = order;
}

}  // namespace

void buildLastscene(engine::Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    look::camera(scene, engine::Color::rgba8(120, 205, 255));
    auto& background = scene.createRoot("Background");
    background.addComponent<engine::SpriteRenderer>().sprite = art.sprite(art::kTitleBackground);
    background.require<engine::SpriteRenderer>().sortingOrder = -10;

    const int car = AppController::CarsIndex >= 0 && AppController::CarsIndex < kCarCount ? AppController::CarsIndex : 0;
    const CarLayout& layout = kCarLayouts[size_t(car)];
    auto& shown = scene.createRoot("Car");
    shown.setLocalPosition({0, -1.6f, 0});
    shown.setLocalScale({0.6f, 0.6f, 1});
    showPart(shown, "Paint", {0, 0}, 1, Nxtscene::paint, 1);
    showPart(shown, "Style", {0, 0}, 1, Nxtscene::style, 2);
    showPart(shown, "Tyre1", layout.wheels[0].centre, layout.wheels[0].scale, Nxtscene::tyre1, 3);
    showPart(shown, "Tyre2", layout.wheels[1].centre, layout.wheels[1].scale, Nxtscene::tyre2, 3);

    auto& canvas = look::canvas(scene);
    auto& heading = look::label(canvas, "Heading", "<b>Well done!</b>", 150, {0.5f, 1}, {0, -150}, {1400, 200}, look::kPink);
    heading.outlineWidth = 10;
    heading.outlineColor = look::kInk;
    auto& subtitle = look::label(canvas, "Subtitle", "Your car is sparkling clean.", 64, {0.5f, 1}, {0, -290}, {1400, 90},
                                 engine::Color::white());
    subtitle.outlineWidth = 5;
    subtitle.outlineColor = look::kInk;

    auto& home = look::pictureButton(canvas, "Home", art.sprite("ui/btn_home"), {0, 0}, {170, 170}, {220, 220}, {});
    look::clickSound(home);
    auto& homebtn = home.addComponent<Homebtn>();
    home.require<engine::Button>().click([&homebtn] { homebtn.Home(); });

    auto& again = look::pictureButton(canvas, "PlayAgain", art.sprite("ui/btn_play"), {1, 0}, {-190, 190}, {260, 260}, {});
    look::clickSound(again);
    auto& toSelection = again.addComponent<NxtBtnscript>();
    again.require<engine::Button>().click([&toSelection] { toSelection.homebtn(); });
}

}  // namespace content
