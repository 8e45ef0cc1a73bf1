#pragma once
// A background tile that follows the camera by a fraction `speed` of its travel (0 stays put in the
// world, 1 rides along) and hops one tile width whenever the camera has left it behind or ahead, so a
// few tiles side by side scroll without end.
#include "engine/Behaviour.h"
#include "engine/Handle.h"

class backgroundparallexing : public engine::Behaviour {
    ENGINE_BEHAVIOUR(backgroundparallexing)
public:
    float length = 0;     // the tile's width in world units, measured on the first frame
    float startpos = 0;   // x of the tile's anchor
    engine::Ref<engine::SceneObject> Camera;
    float speed = 0;      // the parallax factor

    void start() override;
    void update() override;
};
