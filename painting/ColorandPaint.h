#pragma once
// Dresses the final drive's car in the look the player made while washing: the chosen tyres on both
// wheels, the stickers and the paint on the layers riding over the body, drawn at the chosen car's
// depth. Runs once, when its object is created.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class ColorandPaint : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ColorandPaint)
public:
    engine::Ref<engine::SceneObject> stylelayer;
    engine::Ref<engine::SceneObject> paintlayer;
    std::vector<engine::Ref<engine::SceneObject>> AllCars;   // the cars by car index

    // Sorting orders of the style and paint layers for a car (car 0 keeps the scene's).
    struct LayerOrders {
        int style, paint;
    };
    static bool ordersFor(int car, LayerOrders& out);

    void awake() override;
};
