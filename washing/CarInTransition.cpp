/*
 * Sets the four wheels rolling at once and swaps the dirt picture for the soap layer after a
 * delay; TurnOffAnimTyre halts the wheels when called.
 */
#include "washing/CarInTransition.h"

#include "engine/Animator.h"
#include "shell/AppController.h"

void CarInTransition::start() {
    invoke("Dirtlayer", kDirtLayerDelay);
    for (int w = 0; w < 4; ++w) object().child(w).child(0).require<engine::Animator>().setTrigger("LoopRotation");
}

void CarInTransition::Dirtlayer() {
    object().child(5).setActive(false);   // the static dirt picture
    // CarsIndex is read when the delay ends, not at the start.
    outerlayer->child(AppController::CarsIndex).child(0).setActive(true);
}

void CarInTransition::TurnOffAnimTyre() {
    for (int w = 0; w < 4; ++w) object().child(w).child(0).require<engine::Animator>().setEnabled(false);
}
