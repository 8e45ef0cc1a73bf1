/*
 * Race turns key on and Race2 turns it off and sets a; update hands both to drive::stepMotion and
 * stops the wheels when that returns true. While key is on, fixedUpdate thickens the mud on the
 * car at child j, and its opacity decides when the next button and then the sad face appear.
 */
#include "drive/Cameramovement.h"

#include "drive/DriveParts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Ui.h"
#include "shell/AppController.h"

using namespace engine;

namespace {
constexpr int kMudLayer = 4, kRaceEffect = 12;
constexpr int kSmileEyes[] = {6, 7}, kSadFace[] = {8, 9, 10}, kSmileMouth = 11;
}  // namespace

void Cameramovement::tintRaceButton(float alpha) { Racebtn->require<Image>().color = {1, 1, 1, alpha}; }

void Cameramovement::Race() {
    Racebtnhand->setActive(false);
    Allcarscheck.at(size_t(AppController::CarsIndex))->child(kRaceEffect).setActive(true);
    drive::startEngineSound(object());
    invoke("dirtparticles", kMudSprayDelay);
    tintRaceButton(0.7f);
    key = true;
    log().debug("race");
    drive::turnActiveCarsWheels(object(), Allcarscheck, i, j);
}

void Cameramovement::Race2() {
    Allcarscheck.at(size_t(AppController::CarsIndex))->child(kRaceEffect).setActive(false);
    // fixedUpdate raises racebtnhandval once opacity passes kNextAt, so from then on a release no
    // longer brings the hand back.
    if (racebtnhandval == 0) Racebtnhand->setActive(true);
    invoke("SoundOff", kSoundOffDelay);
    Dirtparticlesoff();
    tintRaceButton(1);
    key = false;
    a = true;
}

void Cameramovement::showMudSpray(bool on) {
    SceneObject& car = object().child(j);
    // The spray is child 2 under each wheel's first child, beside the dirt sprites 0 and 1 that
    // fixedUpdate tints.
    for (int wheel : {0, 1}) car.child(wheel).child(0).child(2).setActive(on);
}

void Cameramovement::dirtparticles() { showMudSpray(true); }
void Cameramovement::Dirtparticlesoff() { showMudSpray(false); }

void Cameramovement::SoundOff() {
    if (auto* engineSound = object().getComponent<SoundSource>()) engineSound->stop();
}

void Cameramovement::RotationOff() { drive::stopWheels(object(), j, log()); }

void Cameramovement::update() {
    const float dt = time().deltaTime;
    if (drive::stepMotion(object(), key, a, speed, dt, kAcceleration, kTopSpeed, kDeceleration)) RotationOff();
}

void Cameramovement::fixedUpdate() {
    if (key) {
        start_num += 2;
        // start_num carries over between presses, so the mud goes on from where it was. With a
        // deltaTime of 0.02, a start_num of 510 gives 2 * 0.02 * 10 = 0.4.
        opacity = start_num / 255 * time().deltaTime * 10;
        SceneObject& car = object().child(j);
        const Color mud{1, 1, 1, opacity};
        car.child(kMudLayer).require<SpriteRenderer>().color = mud;
        for (int wheel : {0, 1})
            for (int dirt : {0, 1}) car.child(wheel).child(0).child(dirt).require<SpriteRenderer>().color = mud;
    }
    // Tested outside the key check, so a threshold already passed still holds after release.
    if (opacity > kNextAt) {
        nxtbtn->setActive(true);
        ++racebtnhandval;
        Hand->setActive(false);
    }
    if (opacity > kSadAt) {
        sadscript->setActive(true);
        smilescript->setActive(false);
        SceneObject& car = object().child(j);
        for (int eye : kSmileEyes) car.child(eye).setActive(false);
        for (int part : kSadFace) car.child(part).setActive(true);
        car.child(kSmileMouth).setActive(false);
    }
}
