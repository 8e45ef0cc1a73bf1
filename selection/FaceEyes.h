#pragma once
// The open-eye pictures (child 1) of a pair of eye objects on the chosen car. Both are looked up before
// either is touched, so a car that lacks one never keeps the other shut.
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "shell/AppController.h"

namespace faces {

struct EyePair {
    engine::SceneObject* first;
    engine::SceneObject* second;
    void setOpen(bool open) const {
        first->setActive(open);
        second->setActive(open);
    }
};

// Throws (a missing car, eye or open-eye picture) before anything changes.
inline EyePair openEyes(const std::vector<engine::Ref<engine::SceneObject>>& cars, int eyeA, int eyeB) {
    engine::SceneObject& car = *cars.at(size_t(AppController::CarsIndex));
    return {&car.child(eyeA).child(1), &car.child(eyeB).child(1)};
}

}  // namespace faces
