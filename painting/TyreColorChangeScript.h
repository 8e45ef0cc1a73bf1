#pragma once
// A tyre button of the rims panel: puts the button's own picture on both tyres of the car with a little
// tyre-change bounce, and shows the final next button. A locked tyre offers a rewarded video; its badge
// is its last child.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Texture.h"

class TyreColorChangeScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(TyreColorChangeScript, colorchange, SetRewaerd)
public:
    bool isReward = false;
    engine::Ref<engine::SceneObject> hand2;
    std::vector<engine::Ref<engine::SceneObject>> AllCars;   // the cars by car index
    engine::Ref<engine::SceneObject> tyresound;
    engine::Ref<engine::SceneObject> Nxtbtn2;

    void start() override;
    void colorchange();
    void SetRewaerd();

private:
    engine::SpritePtr spritee;   // the button's own picture
};
