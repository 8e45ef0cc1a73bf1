/*
 * Keeps a line in the engine's list of lines while it is attached and gives bounds-checked access
 * to its points. Setting a point never grows the strip, so setPositionCount has to size it first.
 */
#include "engine/LineRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/Context.h"
#include "engine/internal/Registries.h"

namespace engine {

void LineRenderer::attachToEngine() { engine().registries().lines.push_back(this); }
void LineRenderer::detachFromEngine() { unregisterFrom(engine().registries().lines, this); }

void LineRenderer::setPosition(int index, Vec3 p) {
    // Checked while still signed: -1 cast to size_t would be a huge index.
    if (index < 0 || index >= int(points_.size()))
        throw std::out_of_range("line point " + std::to_string(index) + " is out of range (" +
                                std::to_string(points_.size()) + " points)");
    points_[size_t(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= int(points_.size()))
        throw std::out_of_range("line point " + std::to_string(index) + " is out of range");
    return points_[size_t(index)];
}

}  // namespace engine
