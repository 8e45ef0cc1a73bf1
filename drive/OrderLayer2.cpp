/*
 * Scales the order once at start: 4 becomes 80, 0 stays 0.
 */
#include "drive/OrderLayer2.h"

#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"

void OrderLayer2::start() { object().require<engine::SpriteRenderer>().sortingOrder *= kFactor; }
