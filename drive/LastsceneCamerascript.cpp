/*
 * Runs the final drive from the race button. Race sets key, Race2 trades it for a, and update
 * hands both to stepMotion until the car rests and RotationOff stills the wheels. Race also
 * records the active car in j, which RotationOff uses later.
 */
#include "drive/LastsceneCamerascript.h"

#include <string>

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
    if (auto* engineSound = object().getComponent<SoundSource>();
        engineSound && AppController::isSound && !engineSound->isPlaying())
        engineSound->play();
    Allcarscheck.at(size_t(AppController::CarsIndex))->child(kRaceEffect).setActive(true);
    Racebtn->require<Image>().color = {1, 1, 1, 0.7f};
    key = true;
    log().debug("race");
    // Reads ten entries of Allcarscheck and uses the same index for the camera's children, so both
    // must keep the same order.
    for (i = 0; i < 10; ++i) {
        if (!Allcarscheck.at(size_t(i))->activeInHierarchy()) continue;
        j = i;
        drive::setWheelsTurning(object().child(i), true);
    }
}

void LastsceneCamerascript::Race2() {
    Allcarscheck.at(size_t(AppController::CarsIndex))->child(kRaceEffect).setActive(false);
    // The sound ends at the release, while the wheels turn until the coast is over.
    if (auto* engineSound = object().getComponent<SoundSource>()) engineSound->stop();
    Racebtn->require<Image>().color = {1, 1, 1, 1};
    key = false;
    a = true;
}

void LastsceneCamerascript::RotationOff() {
    log().debug("Active car index:" + std::to_string(j));
    drive::setWheelsTurning(object().child(j), false);
}

void LastsceneCamerascript::update() {
    if (drive::stepMotion(object(), key, a, speed, time().deltaTime, kAcceleration, kTopSpeed, kDeceleration))
        RotationOff();
}
