/*
 * Each blink shuts the chosen car's eyes and books their reopening, looking the car up afresh both
 * times.
 */
#include "selection/HappyEyesBlink.h"

#include "selection/FaceEyes.h"

void HappyEyesBlink::start() { invokeRepeating("EyesAnim", kFirst, kEvery); }

void HappyEyesBlink::EyesAnim() {
    faces::openEyes(AllCars, 11, 12).setOpen(false);
    invoke("Eyeson", kClosedFor);
}

void HappyEyesBlink::Eyeson() { faces::openEyes(AllCars, 11, 12).setOpen(true); }
