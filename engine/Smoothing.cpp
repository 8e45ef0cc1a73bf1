#include "engine/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Cap the offset at the distance the maximum speed allows in one smoothing time.
    Vec3 c = current - target;
    const float maxLength = maxSpeed * smoothTime;
    const float sqrLength = c.sqrMagnitude();
    if (sqrLength > maxLength * maxLength) c = c / std::sqrt(sqrLength) * maxLength;
    const Vec3 cappedTarget = current - c;

    const Vec3 u = (velocity + c * omega) * deltaTime;
    velocity = (velocity - u * omega) * e;
    Vec3 result = cappedTarget + (c + u) * e;

    // Landing past the target (seen from where we started) snaps onto it.
    if (Vec3::dot(target - current, result - target) > 0) {
        result = target;
        velocity = {0, 0, 0};
    }
    return result;
}

}  // namespace engine
