/*
 * Turns the race button's press and release into two flags that update() feeds to the shared
 * motion step every frame. The wheels start at the press and keep turning through the coast, until
 * that step reports rest; the car's effect and the engine sound end at the release.
 */
#include "drive/LastsceneCamerascript.h"

#include "drive/DriveParts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SoundSource.h"
#include "engine/Time.h"
#include "engine/ui/Ui.h"
#include "shell/AppController.h"

using namespace engine;

namespace {
constexpr int kRaceEffect = 9;
}

void LastsceneCamerascript::Race() {
    drive::startEngineSound(object());
    Allcarscheck.at(size_t(AppController::CarsIndex))->child(kRaceEffect).setActive(true);
    Racebtn->require<Image>().color = {1, 1, 1, 0.7f};
    key = true;
    log().debug("race");
    drive::turnActiveCarsWheels(object(), Allcarscheck, i, j);
}

void LastsceneCamerascript::Race2() {
    Allcarscheck.at(size_t(AppController::CarsIndex))->child(kRaceEffect).setActive(false);
    if (auto* engineSound = object().getComponent<SoundSource>()) engineSound->stop();
    Racebtn->require<Image>().color = {1, 1, 1, 1};
    key = false;
    // Without this flag the motion step would return at once and the camera would halt on release.
    a = true;
}

void LastsceneCamerascript::RotationOff() { drive::stopWheels(object(), j, log()); }

void LastsceneCamerascript::update() {
    if (drive::stepMotion(object(), key, a, speed, time().deltaTime, kAcceleration, kTopSpeed, kDeceleration))
        RotationOff();
}
