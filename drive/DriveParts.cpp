/*
 * Moves the drive scenes' camera, cars, traffic and background tiles through free functions that
 * keep no state: speeds, flags, smoothing velocity and tile anchors belong to the caller and are
 * updated through references. A press starts the sound and wheels, stepMotion runs each frame, and
 * its one true result tells the caller to stop the wheels.
 */
#include "drive/DriveParts.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SoundSource.h"
#include "engine/Smoothing.h"
#include "engine/SpriteRenderer.h"
#include "shell/AppController.h"

namespace drive {

bool stepMotion(engine::SceneObject& camera, bool held, bool& coasting, float& speed, float dt, float accel,
                float top, float decel) {
    // With speed 29.9, accel 12, top 30 and dt 0.02 the speed reaches 30.14, the camera moves
    // 0.6028, and the next frame starts from 30.
    if (held) {
        speed += accel * dt;
        camera.translate({speed * dt, 0, 0});
        if (speed >= top) speed = top;
        return false;
    }
    if (!coasting) return false;
    speed -= decel * dt;
    camera.translate({speed * dt, 0, 0});
    if (speed > 0) return false;
    speed = 0;
    // Clearing the flag makes later idle frames return early, so the stop is reported once per
    // coast.
    coasting = false;
    return true;
}

void setWheelsTurning(engine::SceneObject& car, bool turning) {
    for (int wheel = 0; wheel < 4; ++wheel) {
        auto& anim = car.child(wheel).child(0).require<engine::Animator>();
        if (turning)
            anim.setTrigger("LoopRotation");
        else
            anim.resetToDefaultPose();
    }
}

void startEngineSound(engine::SceneObject& camera) {
    if (auto* engineSound = camera.getComponent<engine::SoundSource>();
        engineSound && AppController::isSound && !engineSound->isPlaying())
        engineSound->play();
}

void turnActiveCarsWheels(engine::SceneObject& camera, const std::vector<engine::Ref<engine::SceneObject>>& cars,
                          int& i, int& j) {
    // With no active car `j` keeps its earlier value.
    for (i = 0; i < int(cars.size()); ++i) {
        if (!cars[size_t(i)]->activeInHierarchy()) continue;
        j = i;
        setWheelsTurning(camera.child(i), true);
    }
}

void stopWheels(engine::SceneObject& camera, int j, engine::Log& log) {
    log.debug("Active car index:" + std::to_string(j));
    setWheelsTurning(camera.child(j), false);
}

}  // namespace drive

namespace drive {

void easeTraffic(engine::SceneObject& car, const engine::SceneObject& camera, engine::Vec3& velocity, float dt) {
    const engine::Vec3 target{camera.position().x - kTrafficBehind, kTrafficLaneY, 0};
    car.setPosition(engine::smoothDamp(car.position(), target, velocity, kTrafficSmoothTime, kTrafficMaxSpeed, dt));
}

void jumpAhead(engine::SceneObject& car, const engine::SceneObject& camera) {
    car.setPosition({camera.position().x + kTrafficAhead, kTrafficLaneY, 0});
}

}  // namespace drive

namespace drive {

void startParallax(const engine::SceneObject& tile, float& anchor, float& length) {
    anchor = tile.position().x;
    length = tile.require<engine::SpriteRenderer>().worldBounds().w;
}

void stepParallax(engine::SceneObject& tile, float cameraX, float factor, float& anchor, float length) {
    // How far the camera has moved relative to the tile. With factor 0.5, length 20, anchor 0 and
    // the camera at 41, this is 20.5, so the anchor hops to 20; the tile, already placed at 20.5,
    // shows the hop on the next call.
    const float passed = cameraX * (1 - factor);
    const float offset = cameraX * factor;
    const engine::Vec3 at = tile.position();
    tile.setPosition({anchor + offset, at.y, at.z});
    if (passed > anchor + length)
        anchor += length;
    else if (passed < anchor - length)
        anchor -= length;
}

}  // namespace drive
