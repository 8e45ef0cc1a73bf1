#pragma once
// The points of one finger stroke and the cloned line object that shows them. Points closer than the
// threshold to the last recorded one are dropped, and each update hands only the new points to the
// renderer. A line left with fewer than two points shows nothing, so it is removed when the stroke ends.
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/LineRenderer.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace painting {

class LineStroke {
public:
    // A new line object: a clone of `templ` under `parent`, its point 0 at `first`.
    void begin(engine::SceneObject& templ, engine::SceneObject& parent, engine::Vec3 first) {
        engine::SceneObject& line = templ.clone(&parent);
        line.setActive(true);
        currLine_ = line.ref();
        lineRenderer_ = &line.require<engine::LineRenderer>();
        lineRenderer_->setPositionCount(1);
        lineRenderer_->setPosition(0, first);
        lineCount_ = 0;
    }
    // Records `p` unless it lies within `threshold` of the last recorded point; true when recorded.
    bool add(engine::Vec3 p, float threshold) {
        if (length(p - lastPos_) <= threshold) return false;
        lastPos_ = p;
        linePoints_.push_back(p);
        return true;
    }
    void update(float startWidth, float endWidth) {
        if (!lineRenderer_ || !currLine_.getOrNull()) return;   // a cleared board took the line
        lineRenderer_->startWidth = startWidth;
        lineRenderer_->endWidth = endWidth;
        const int n = int(linePoints_.size());
        // Room to grow ahead of the stroke, so no single point pays for moving the whole line.
        if (size_t(n) > lineRenderer_->positionCapacity()) lineRenderer_->reservePositions(2 * n + 64);
        lineRenderer_->setPositionCount(n);
        for (int i = lineCount_; i < n; ++i) lineRenderer_->setPosition(i, linePoints_[size_t(i)]);
        lineCount_ = n;
    }
    // Ends the stroke: its points are forgotten (the line keeps them) and a line of fewer than two
    // points goes.
    void reset(engine::Context& engine) {
        linePoints_.clear();
        if (auto* line = currLine_.getOrNull(); line && lineRenderer_ && lineRenderer_->positionCount() < 2)
            engine.destroy(*line);
        currLine_ = {};
        lineRenderer_ = nullptr;
        lineCount_ = 0;
    }
    bool hasLine() const { return lineRenderer_ != nullptr; }
    engine::SceneObject* line() const { return currLine_.getOrNull(); }
    const std::vector<engine::Vec3>& points() const { return linePoints_; }
    void reserve(size_t n) { linePoints_.reserve(n); }

private:
    static float length(engine::Vec3 d) { return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z); }

    std::vector<engine::Vec3> linePoints_;
    engine::LineRenderer* lineRenderer_ = nullptr;
    engine::Ref<engine::SceneObject> currLine_;
    int lineCount_ = 0;
    // Kept across strokes: a stroke that starts where the last one ended records its first point only
    // once it moves.
    engine::Vec3 lastPos_{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::max()};
};

}  // namespace painting
