/*
 * Feeds pointer positions to a LineStroke: a press begins the line, holding adds points, and
 * release ends it. Without a main camera nothing is drawn.
 */
#include "painting/DrawLine.h"

#include <cstdio>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

void DrawLine::awake() { thisCamera = mainCamera(); }

void DrawLine::start() {
    if (!thisCamera) log().warning("DrawLine on '" + object().name() + "': no main camera, the crayon draws nothing");
    stroke_.reserve(1024);
}

void DrawLine::update() {
    if (!thisCamera) return;
    const engine::Input& in = input();
    if (in.pointerPressed() && !in.isPointerOverUI()) {
        const engine::Vec2 p = in.pointerPosition();
        // This first point is provisional: UpdateLine writes from index 0, so the first recorded
        // point, taken at the near clip depth, replaces it.
        stroke_.begin(*ClearImage, *dustImage, thisCamera->screenToWorld({p.x, p.y, 0}));
        isDrawLine = true;
    }
    // isDrawLine stops a press that began on a button from drawing once it slides off.
    if (in.pointerHeld() && isDrawLine) {
        const engine::Vec2 p = in.pointerPosition();
        const engine::Vec3 q = thisCamera->screenToWorld({p.x, p.y, thisCamera->nearClip});
        if (stroke_.add(q, threshold)) {
            char text[64];
            std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(q.x), double(q.y), double(q.z));
            log().debug(text);
            UpdateLine();
        }
    }
    if (in.pointerReleased() && isDrawLine) ResetLine();
}

void DrawLine::UpdateLine() { stroke_.update(startWidth, endWidth); }

void DrawLine::ResetLine() {
    stroke_.reset(engine());
    isDrawLine = false;
}
