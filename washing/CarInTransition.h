#pragma once
// The car's arrival in the wash bay: its wheels roll, and 5 s later the soap layer, which the tools paint,
// takes the place of the static dirt picture.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

class CarInTransition : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CarInTransition, Dirtlayer, TurnOffAnimTyre)
public:
    static constexpr float kDirtLayerDelay = 5;

    engine::Ref<engine::SceneObject> outerlayer;   // the car container

    void start() override;
    void Dirtlayer();
    void TurnOffAnimTyre();
};
