#pragma once
// At the look hand-off, keeps the finished car in the garage: dresses a hidden copy of the final drive's
// car in the handed-over look, gathers its layers (copying the two painted ones, which belong to the
// painters) and hands them to the garage, which composes, encodes and writes them off the frame.
// Bound to the washing scene's final next button, after the hand-off itself.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Texture.h"

class KeepInGarage : public engine::Behaviour {
    ENGINE_BEHAVIOUR(KeepInGarage, KeepTheCar)
public:
    // Hidden: child 0 the chosen car as the final drive builds it, child 1 its style layer, child 2 its
    // paint layer (masked to the body).
    engine::Ref<engine::SceneObject> Portrait;
    int chosen = 0;   // the chosen car, which the washing scene is built for
    // The painters: child i holds car i's layers (child 1 style, child 2 paint).
    engine::Ref<engine::SceneObject> Outerlayer;
    std::vector<engine::Color> paintColours;   // the paint picker's colours, by colour index
    std::vector<engine::TexturePtr> stickers;  // the chosen car's sticker pictures, by design
    std::vector<engine::TexturePtr> tyres;     // the tyre pictures, by design

    void KeepTheCar();
};
