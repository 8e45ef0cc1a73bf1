#pragma once
// The button that ends washing and decorating. It keeps the finished look of the chosen car (style
// sticker, painted body, both tyres) for the drive scene, then moves on to it.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Texture.h"

class Nxtscene : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Nxtscene)
public:
    // Child i holds car i's painter layers: child 1 the style layer, child 2 the paint layer.
    engine::Ref<engine::SceneObject> Outerlayer;
    bool ShowAdOnSceneChange = false;   // gates both the click sound and the interstitial
    // The cars by car index; child 0 of each of their first two wheels shows the tyre.
    std::vector<engine::Ref<engine::SceneObject>> AllCars;

    // The look hand-off. Shared sprites, not copies: the painted sprite built in the washing scene stays
    // alive after that scene is gone, for as long as these refer to it.
    static engine::SpritePtr style;
    static engine::SpritePtr paint;
    static engine::SpritePtr tyre1;
    static engine::SpritePtr tyre2;

    void NxtScene();
};
