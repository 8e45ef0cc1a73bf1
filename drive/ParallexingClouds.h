#pragma once
// A cloud layer's parallax: the same following and wrapping as a background tile.
#include "engine/Behaviour.h"
#include "engine/Handle.h"

class ParallexingClouds : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ParallexingClouds)
public:
    float length = 0;     // the tile's width in world units, measured on the first frame
    float startpos = 0;   // x of the tile's anchor
    engine::Ref<engine::SceneObject> Camera;
    float speed = 0;      // the parallax factor

    void start() override;
    void update() override;
};
