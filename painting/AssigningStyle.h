#pragma once
// A sticker button of the style panel: the chosen picture becomes what the style layer reveals where
// the sticker tool goes, and the way to the rims stage opens. A locked sticker offers a rewarded video.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Texture.h"

class AssigningStyle : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AssigningStyle, AssignStyle, SetRewaerd)
public:
    bool isReward = false;
    engine::Ref<engine::SceneObject> Outerlayer;
    engine::Ref<engine::SceneObject> hand2;
    engine::Ref<engine::SceneObject> Rimsbtn;
    engine::TexturePtr textr1;

    void start() override;
    void AssignStyle();
    void SetRewaerd();
};
