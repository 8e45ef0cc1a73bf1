/*
 * Measures anchor and width in start, then passes only the camera's x on each frame.
 */
#include "drive/ParallexingClouds.h"

#include "drive/DriveParts.h"
#include "engine/SceneObject.h"

void ParallexingClouds::start() { drive::startParallax(object(), startpos, length); }

void ParallexingClouds::update() { drive::stepParallax(object(), Camera->position().x, speed, startpos, length); }
