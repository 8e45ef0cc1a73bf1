// "DirtDriveScene": the chosen car drives off down a country road while the player holds the race
// pedal. The mud builds up as it races, the smile turns into a frown, and once the car is properly
// dirty the next button leads on to the washing scene.
#include <vector>

#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/cars/CarBuilder.h"
#include "content/scenes/DriveRoad.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "content/sound/SoundIds.h"
#include "drive/Cameramovement.h"
#include "drive/KeepCarClear.h"
#include "engine/Game.h"
#include "selection/EyesblinkScene2.h"
#include "selection/SadEyeblinkingScene2.h"
#include "shell/AppController.h"
#include "shell/NxtBtnscript.h"

namespace content {

namespace {

constexpr float kCarScale = 0.55f;
constexpr engine::Vec3 kCarOnCamera{-1.8f, -3.15f, 10};   // near lane, a little left of the middle

}  // namespace

void buildDirtDriveScene(engine::Scene& scene) {
    using namespace engine;
    Assets art(Assets::defaultDir(), scene.engine().log());
    SceneObject& camera = look::camera(scene, look::kSky);

    // the ten cars ride on the camera, child i being car i; only the chosen one shows
    std::vector<Ref<SceneObject>> cars;
    for (int i = 0; i < 10; ++i) {
        SceneObject& car = cars::buildDirtDriveCar(camera, i, art, drive_road::kPlayerCarBase);
        car.setLocalPosition(kCarOnCamera);
        car.setLocalScale({kCarScale, kCarScale, 1});
        car.setActive(i == AppController::CarsIndex);
        cars.push_back(car.ref());
    }
    auto& engineSound = camera.addComponent<SoundSource>();
    engineSound.clip = sound::kEngine;
    engineSound.loop = true;

    drive_road::buildRoad(scene, camera, art);
    drive_road::buildTraffic(scene, camera, art);

    // the two moods' blinking: the smile from the start, the frown once the car turns sad
    SceneObject& smile = scene.createRoot("SmileFace");
    smile.addComponent<EyesblinkScene2>().ActiceCars = cars;
    SceneObject& sad = scene.createRoot("SadFace");
    sad.addComponent<SadEyeblinkingScene2>().ActiceCars = cars;
    sad.setActive(false);

    SceneObject& canvas = look::canvas(scene);
    SceneObject& pedal = look::picture(canvas, "Race", art.sprite("ui/btn_race"), {0, 0}, {230, 230}, {300, 300});
    auto& clear = camera.addComponent<KeepCarClear>();
    clear.pedal = pedal.ref();
    clear.cars = cars;
    clear.spotX = kCarOnCamera.x;
    // the hint hand points at the pedal until the car is dirty enough
    SceneObject& hints = look::element(canvas, "Hints", {0, 0}, {0, 0}, {0, 0});
    SceneObject& hand = look::picture(hints, "RaceHand", art.sprite(art::kHintHand), {0, 0}, {330, 170}, {160, 192});
    hand.require<Image>().raycastTarget = false;   // presses go through to the pedal

    SceneObject& next = look::element(canvas, "Next", {1, 0}, {-170, 170}, {220, 220});
    next.addComponent<Image>().sprite = art.sprite("ui/btn_next");
    look::clickSound(next);
    auto& nextScript = next.addComponent<NxtBtnscript>();
    nextScript.ShowAdOnSceneChange = true;
    next.addComponent<Button>();
    onClick(next, refOf(nextScript), &NxtBtnscript::nextbtn);
    next.setActive(false);

    auto& drive = camera.addComponent<Cameramovement>();
    drive.smilescript = smile.ref();
    drive.sadscript = sad.ref();
    drive.nxtbtn = next.ref();
    drive.Hand = hints.ref();
    drive.Allcarscheck = cars;
    drive.Racebtn = pedal.ref();
    drive.Racebtnhand = hand.ref();
    auto& relay = pedal.addComponent<EventRelay>();
    onPointerDown(relay.object(), refOf(drive), &Cameramovement::Race);
    onPointerUp(relay.object(), refOf(drive), &Cameramovement::Race2);
}

}  // namespace content
