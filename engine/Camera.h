#pragma once
// Orthographic camera: 100 pixels per unit on the 1920 x 1080 reference (half-height 5.4).
// Other aspect ratios keep the height and show more or less width; nothing is stretched.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Context;

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float orthographicSize = 5.4f;
    float nearClip = 0.3f;
    Color background = Color::rgba8(120, 200, 255);
    bool isMain = true;

    // Screen pixels (origin bottom-left) <-> world. z of the screen point is the depth from the camera.
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec3 screen) const;
    // The world rectangle the camera shows.
    Rect viewRect() const;
    float pixelsPerUnit() const;

    // The camera the world is seen and pressed through: the first main camera whose object is active.
    static Camera* main(const Context& engine);

    void attachToEngine() override;
    void detachFromEngine() override;
};

}  // namespace engine
