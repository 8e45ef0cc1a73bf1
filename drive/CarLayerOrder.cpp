/*
 * Scales the order once at start: 2 becomes 60, 0 stays 0.
 */
#include "drive/CarLayerOrder.h"

#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"

void CarLayerOrder::start() { object().require<engine::SpriteRenderer>().sortingOrder *= kFactor; }
