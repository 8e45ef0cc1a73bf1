/*
 * Puts the handed-over tyres on the chosen car's first two wheels, then sets the depth of the
 * style and paint layers and gives them their pictures. Each piece is applied separately, so a
 * partial look changes only what it contains.
 */
#include "painting/ColorandPaint.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "shell/AppController.h"

using engine::SpritePtr;
using engine::SpriteRenderer;

namespace {

// A piece of the look that nothing handed over (the scene started on its own) keeps the scene's picture.
void dress(engine::SceneObject& o, const SpritePtr& handedOver) {
    if (handedOver) o.require<SpriteRenderer>().sprite = handedOver;
}

}  // namespace

// The style order is one above the paint order in each group. False leaves `out` untouched.
bool ColorandPaint::ordersFor(int car, LayerOrders& out) {
    switch (car) {
        case 1: case 2: out = {122, 121}; return true;
        case 3: case 4: case 5: case 8: out = {152, 151}; return true;
        case 6: case 7: case 9: out = {242, 241}; return true;
        default: return false;
    }
}

void ColorandPaint::awake() {
    const int index = AppController::CarsIndex;
    engine::SceneObject& car = *AllCars.at(size_t(index));
    if (!handedOver.tyre1 || !handedOver.paint) log().debug("no washed look handed over: the drive car keeps its own");
    dress(car.child(0).child(0), handedOver.tyre1);
    dress(car.child(1).child(0), handedOver.tyre2);
    if (index < 0 || index > 9) return;
    // Car 0 gets no orders but still goes on to be dressed below.
    if (LayerOrders orders{}; ordersFor(index, orders)) {
        stylelayer->require<SpriteRenderer>().sortingOrder = orders.style;
        paintlayer->require<SpriteRenderer>().sortingOrder = orders.paint;
    }
    dress(*stylelayer, handedOver.style);
    dress(*paintlayer, handedOver.paint);
}
