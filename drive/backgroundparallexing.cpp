/*
 * Keeps its own anchor and width, set in start, so each tile hops independently.
 */
#include "drive/backgroundparallexing.h"

#include "drive/DriveParts.h"
#include "engine/SceneObject.h"

void backgroundparallexing::start() { drive::startParallax(object(), startpos, length); }

void backgroundparallexing::update() { drive::stepParallax(object(), Camera->position().x, speed, startpos, length); }
