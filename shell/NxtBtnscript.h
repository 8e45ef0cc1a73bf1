#pragma once
// The next and home buttons around the play scenes: on to the washing scene, or back to car selection.
#include "engine/Behaviour.h"

class NxtBtnscript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(NxtBtnscript)
public:
    bool ShowAdOnSceneChange = false;   // only gates the click sound of nextbtn

    void nextbtn();
    void homebtn();
};
