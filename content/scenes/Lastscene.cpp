// "Lastscene": the victory lap. The freshly washed car, in the paint, stickers and tyres the player
// chose, drives down the country road while the race pedal is held; home or play again to leave.
#include <vector>

#include "content/ArtCatalogue.h"
#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/cars/CarBuilder.h"
#include "content/scenes/DriveRoad.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "content/sound/SoundIds.h"
#include "drive/KeepCarClear.h"
#include "drive/LastsceneCamerascript.h"
#include "engine/Game.h"
#include "painting/ColorandPaint.h"
#include "shell/AppController.h"
#include "shell/Nxtscene.h"
#include "shell/Homebtn.h"
#include "shell/NxtBtnscript.h"

namespace content {

namespace {

constexpr float kCarScale = 0.55f;
constexpr engine::Vec3 kCarOnCamera{-1.8f, -3.15f, 10};   // near lane, a little left of the middle

// Each car's body order: the look layers ride just above it (paint +1, stickers +2) and under its lines.
constexpr int carBase(int car) {
    switch (car) {
        case 1: case 2: return 120;
        case 3: case 4: case 5: case 8: return 150;
        case 6: case 7: case 9: return 240;
        default: return drive_road::kPlayerCarBase;
    }
}

}  // namespace

void buildLastscene(engine::Scene& scene) {
    using namespace engine;
    Assets art(Assets::defaultDir(), scene.engine().log());
    SceneObject& camera = look::camera(scene, look::kSky);

    std::vector<Ref<SceneObject>> cars;
    for (int i = 0; i < kCarCount; ++i) {
        SceneObject& car = cars::buildFinalDriveCar(camera, i, art, carBase(i));
        car.setLocalPosition(kCarOnCamera);
        car.setLocalScale({kCarScale, kCarScale, 1});
        car.setActive(i == AppController::CarsIndex);
        cars.push_back(car.ref());
    }
    // The look layers over the chosen car, in the scene's orders for car 0; the dresser moves them to
    // the chosen car's depth and puts the washed look on them.
    const int chosen = AppController::CarsIndex >= 0 && AppController::CarsIndex < kCarCount ? AppController::CarsIndex : 0;
    auto layer = [&](const char* name, int order, SpritePtr mask) -> SceneObject& {
        SceneObject& o = camera.createChild(name);
        o.setLocalPosition(kCarOnCamera);
        o.setLocalScale({kCarScale, kCarScale, 1});
        auto& sr = o.addComponent<SpriteRenderer>();
        sr.sprite = art.sprite(art::kBlankLayer);
        sr.sortingOrder = order;
        sr.mask = std::move(mask);
        return o;
    };
    SceneObject& style = layer("StyleLayer", carBase(0) + cars::Order::kStyle, nullptr);
    SceneObject& paint = layer("PaintLayer", carBase(0) + cars::Order::kPaint,
                               art.sprite(art::carLayer(chosen, art::CarLayer::Mask)));
    auto& engineSound = camera.addComponent<SoundSource>();
    engineSound.clip = sound::kEngine;
    engineSound.loop = true;

    drive_road::buildRoad(scene, camera, art);
    drive_road::buildTraffic(scene, camera, art);

    SceneObject& dresser = scene.createRoot("Look");
    auto& look = dresser.addComponent<ColorandPaint>();
    look.stylelayer = style.ref();
    look.paintlayer = paint.ref();
    look.AllCars = cars;
    look.handedOver = {Nxtscene::style, Nxtscene::paint, Nxtscene::tyre1, Nxtscene::tyre2};

    SceneObject& canvas = look::canvas(scene);
    SceneObject& pedal = look::picture(canvas, "Race", art.sprite("ui/btn_race"), {0, 0}, {230, 230}, {300, 300});
    auto& clear = camera.addComponent<KeepCarClear>();
    clear.pedal = pedal.ref();
    clear.cars = cars;
    clear.riders = {style.ref(), paint.ref()};
    clear.spotX = kCarOnCamera.x;
    auto& drive = camera.addComponent<LastsceneCamerascript>();
    drive.Allcarscheck = cars;
    drive.Racebtn = pedal.ref();
    auto& relay = pedal.addComponent<EventRelay>();
    onPointerDown(relay.object(), refOf(drive), &LastsceneCamerascript::Race);
    onPointerUp(relay.object(), refOf(drive), &LastsceneCamerascript::Race2);

    auto& heading = look::label(canvas, "Heading", "<b>" + scene.engine().catalogue()("Sparkling clean!") + "</b>", 110, {0.5f, 1}, {0, -110}, {1400, 150},
                                look::kPink);
    heading.outlineWidth = 8;
    heading.outlineColor = look::kInk;

    auto& home = look::pictureButton(canvas, "Home", art.sprite("ui/btn_home"), {0, 1}, {150, -150}, {200, 200}, {});
    look::clickSound(home);
    auto& homebtn = home.addComponent<Homebtn>();
    onClick(home, refOf(homebtn), &Homebtn::Home);

    auto& again = look::pictureButton(canvas, "PlayAgain", art.sprite("ui/btn_play"), {1, 0}, {-190, 190}, {260, 260}, {});
    look::clickSound(again);
    auto& toSelection = again.addComponent<NxtBtnscript>();
    onClick(again, refOf(toSelection), &NxtBtnscript::homebtn);
}

}  // namespace content
