#include "painting/DragDrop2D.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

void DragDrop2D::awake() { thisCamera = mainCamera(); }

void DragDrop2D::start() {
    BL = lineDrawArea->findChild("BL") ? lineDrawArea->findChild("BL")->localPosition() : engine::Vec3{};
    TR = lineDrawArea->findChild("TR") ? lineDrawArea->findChild("TR")->localPosition() : engine::Vec3{};
    if (!lineDrawArea->findChild("BL") || !lineDrawArea->findChild("TR"))
        log().warning("DragDrop2D on '" + object().name() + "': the draw area has no BL or TR corner");
    create_line = false;
    stroke_.reserve(1024);
}

void DragDrop2D::update() {
    log().debug("update");
    keepTipOnScreen();
    const engine::Input& in = input();
    if (in.touchCount() == 0) return;
    // A touch over the buttons belongs to them, but one that began a stroke still ends it there.
    if (in.isPointerOverUI() && finger_ < 0) return;
    log().debug("touch");
    const engine::Touch* t = nullptr;
    for (int i = 0; i < in.touchCount(); ++i)
        if (finger_ < 0 ? in.touch(i).phase == engine::TouchPhase::Began : in.touch(i).fingerId == finger_) {
            t = &in.touch(i);
            break;
        }
    if (!t) return;
    thetouch = *t;
    switch (thetouch.phase) {
        case engine::TouchPhase::Began:
            finger_ = thetouch.fingerId;
            log().debug("mouse down");
            OnMouseDown_custome();
            break;
        case engine::TouchPhase::Moved:
            log().debug("mouse drag");
            OnMouseDrag_custome();
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            finger_ = -1;
            log().debug("mouse up");
            OnMouseUp_custome();
            break;
        case engine::TouchPhase::Stationary:
            break;
    }
}

// A window made narrower could leave the resting tool beyond the new edge, where a child cannot find it.
void DragDrop2D::keepTipOnScreen() {
    if (!thisCamera || !startingPoint.getOrNull()) return;
    const engine::Rect view = thisCamera->viewRect();
    const engine::Vec3 tip = startingPoint->position();
    const float x = std::clamp(tip.x, view.x, view.x + view.w), y = std::clamp(tip.y, view.y, view.y + view.h);
    if (x != tip.x || y != tip.y) object().setPosition(object().position() + engine::Vec3{x - tip.x, y - tip.y, 0});
}

bool DragDrop2D::fingerWorld(engine::Vec3& out) const {
    if (!thisCamera) return false;
    out = thisCamera->screenToWorld({thetouch.position.x, thetouch.position.y, kDepth});
    return true;
}

// The tool jumps so that its tip is under the finger, wherever the touch lands: the line is drawn where
// the finger is, and the tool goes no further than the finger can, so it never leaves the screen.
void DragDrop2D::OnMouseDown_custome() {
    if (auto* fx = pa.getOrNull()) fx->play();
    if (create_line) return;
    engine::Vec3 world;
    if (!fingerWorld(world)) {
        if (!warnedNoCamera_) log().warning("DragDrop2D on '" + object().name() + "': no main camera, nothing follows the finger");
        warnedNoCamera_ = true;
        return;
    }
    offset = object().position() - startingPoint->position();
    offset.z = object().position().z - world.z;
    object().setPosition(world + offset);
}

void DragDrop2D::OnMouseDrag_custome() {
    if (create_line) return;
    engine::Vec3 world;
    if (!fingerWorld(world)) return;
    object().setPosition(world + offset);
    const engine::Vec3 p = object().localPosition();
    // The tool's local position is compared with the corners' local positions, so both must use
    // the same coordinates. A tool exactly on an edge counts as outside.
    if (p.x > BL.x && p.y > BL.y && p.x < TR.x && p.y < TR.y) {
        if (!initLine) {
            InitLine();
            initLine = true;
        }
        DrawLine();
    } else {
        ResetLine();
        initLine = false;
    }
}

void DragDrop2D::OnMouseUp_custome() {
    if (auto* fx = pa.getOrNull()) fx->stop();
    ResetLine();
    initLine = false;
}

// This point goes only to the renderer; the first point DrawLine records takes its place at index
// 0.
void DragDrop2D::InitLine() { stroke_.begin(*line, *lineParent, startingPoint->position()); }

void DragDrop2D::DrawLine() {
    if (stroke_.add(startingPoint->position(), threshold) && stroke_.hasLine()) UpdateLine();
}

void DragDrop2D::UpdateLine() { stroke_.update(startWidth, endWidth); }

void DragDrop2D::ResetLine() { stroke_.reset(engine()); }
