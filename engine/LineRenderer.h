#pragma once
// A strip of line segments through its points, with a width that runs from start to end.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class LineRenderer : public Component {
    ENGINE_COMPONENT(LineRenderer)
public:
    float startWidth = 0.2f;
    float endWidth = 0.2f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    int sortingOrder = 0;
    bool useWorldSpace = true;   // points are world positions; otherwise local to the object

    int positionCount() const { return int(points_.size()); }
    void setPositionCount(int n) { points_.resize(size_t(n < 0 ? 0 : n)); }
    // Room for n points without reallocating, for lines that grow a point at a time.
    void reservePositions(int n) { points_.reserve(size_t(n < 0 ? 0 : n)); }
    size_t positionCapacity() const { return points_.capacity(); }
    void setPosition(int index, Vec3 p);   // throws std::out_of_range outside 0..count-1
    Vec3 getPosition(int index) const;
    const std::vector<Vec3>& points() const { return points_; }

    void attachToEngine() override;
    void detachFromEngine() override;

private:
    std::vector<Vec3> points_;
};

}  // namespace engine
