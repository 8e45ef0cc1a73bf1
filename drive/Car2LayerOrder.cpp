/*
 * Scales the order once at start: 3 becomes 600, 0 stays 0.
 */
#include "drive/Car2LayerOrder.h"

#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"

void Car2LayerOrder::start() { object().require<engine::SpriteRenderer>().sortingOrder *= kFactor; }
