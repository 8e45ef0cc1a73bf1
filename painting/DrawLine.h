#pragma once
// A crayon: while the pointer is held it draws a line under it, a new line object inside `dustImage` for
// each press. A press on a button draws nothing; a cancelled touch ends the line like a lifted finger.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "painting/LineStroke.h"

namespace engine {
class Camera;
}

class DrawLine : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DrawLine)
public:
    engine::Ref<engine::SceneObject> ClearImage;   // the line template
    engine::Ref<engine::SceneObject> dustImage;    // holds the lines
    float startWidth = 1;
    float endWidth = 1;
    float threshold = 0.001f;

    void awake() override;
    void start() override;
    void update() override;

    const painting::LineStroke& stroke() const { return stroke_; }

private:
    void UpdateLine();
    void ResetLine();

    painting::LineStroke stroke_;
    engine::Camera* thisCamera = nullptr;
    bool isDrawLine = false;
};
