#pragma once
// Shows a notice while no network is reachable. It never blocks play.
#include "engine/Behaviour.h"
#include "engine/Handle.h"

class CheckInternet : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CheckInternet)
public:
    engine::Ref<engine::SceneObject> NoInternet;

    void update() override;

private:
    bool CheckInternetConnection();
};
