#pragma once
// Keeps the decoration panels (the strips of colour, sticker and tyre choices along the bottom) between
// the back button in the bottom-left corner and the next button in the bottom-right one. On 16:9 and
// wider screens a panel stays centred at its full size; on narrower ones it moves aside and, only where
// it still does not fit, is drawn smaller.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class PanelFit : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PanelFit)
public:
    static constexpr float kGap = 20;   // canvas units between a panel and a corner button

    engine::Ref<engine::SceneObject> leftButton;
    engine::Ref<engine::SceneObject> rightButton;
    std::vector<engine::Ref<engine::SceneObject>> panels;

    void start() override;
    void update() override;

private:
    // A UI rectangle scales on its own, not its children: they are scaled along, their places with them.
    struct Part {
        engine::Ref<engine::SceneObject> object;
        engine::Vec2 at;
    };
    std::vector<Part> parts_;
};
