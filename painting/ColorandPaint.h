#pragma once
// Dresses the final drive's car in the look the player made while washing: the chosen tyres on both
// wheels, the stickers and the paint on the layers riding over the body, drawn at the chosen car's
// depth. Runs once, when its object is created.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Texture.h"

class ColorandPaint : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ColorandPaint)
public:
    engine::Ref<engine::SceneObject> stylelayer;
    engine::Ref<engine::SceneObject> paintlayer;
    std::vector<engine::Ref<engine::SceneObject>> AllCars;   // the cars by car index

    // The washed look to put on, set when the drive scene is built from the look hand-off the washing
    // scene's last button made (Nxtscene's statics). A piece left empty (the scene started on its own)
    // keeps the scene's picture.
    struct Look {
        engine::SpritePtr style, paint, tyre1, tyre2;
    };
    Look handedOver;

    // Sorting orders of the style and paint layers for a car (car 0 keeps the scene's).
    struct LayerOrders {
        int style, paint;
    };
    static bool ordersFor(int car, LayerOrders& out);

    void awake() override;
};
