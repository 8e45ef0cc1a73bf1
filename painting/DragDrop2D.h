#pragma once
// A drawing tool held by the finger: a touch anywhere brings its tip (`startingPoint`) under the finger,
// and a drag carries it there. While the tip is inside the draw area it lays a line under the finger,
// one line object per entry into the area; its particles play while it is touched.
// The stroke belongs to the finger that began it; a cancelled touch ends it like a lifted one.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/ParticleEffect.h"
#include "painting/LineStroke.h"

class DragDrop2D : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DragDrop2D)
public:
    static constexpr float kDepth = 10;   // the finger's world point is taken this far from the camera

    engine::Ref<engine::ParticleEffect> pa;
    engine::Ref<engine::SceneObject> line;         // the line template, cloned for each stroke
    engine::Ref<engine::SceneObject> lineParent;
    engine::Ref<engine::SceneObject> startingPoint;   // the tool's tip
    float startWidth = 1;
    float endWidth = 1;
    float threshold = 0.001f;
    engine::Ref<engine::SceneObject> lineDrawArea;   // children "BL" and "TR" mark its corners
    bool create_line = false;

    void awake() override;
    void start() override;
    void update() override;

    const painting::LineStroke& stroke() const { return stroke_; }

private:
    void OnMouseDown_custome();
    void OnMouseDrag_custome();
    void OnMouseUp_custome();
    void InitLine();
    void DrawLine();
    void UpdateLine();
    void ResetLine();
    bool fingerWorld(engine::Vec3& out) const;
    void keepTipOnScreen();

    engine::Touch thetouch;
    painting::LineStroke stroke_;
    engine::Camera* thisCamera = nullptr;
    engine::Vec3 offset;   // the object's position from its tip, which the finger holds
    engine::Vec3 BL, TR;
    bool initLine = false;
    int finger_ = -1;   // the finger whose stroke this is
    bool warnedNoCamera_ = false;
};
