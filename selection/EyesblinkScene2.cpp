/*
 * A repeating timer closes the chosen car's eyes, and each closing schedules the one-shot call
 * that opens them again.
 */
#include "selection/EyesblinkScene2.h"

#include "selection/FaceEyes.h"

void EyesblinkScene2::start() { invokeRepeating("EyesAnim", 0, kEvery); }

void EyesblinkScene2::setEyesOpen(bool open) {
    faces::openEyes(ActiceCars, 6, 7).setOpen(open);
}

void EyesblinkScene2::EyesAnim() {
    setEyesOpen(false);
    invoke("Eyeson", kClosedFor);
}

void EyesblinkScene2::Eyeson() { setEyesOpen(true); }
