#pragma once
// The rule the contact cleaners share: each touch tints the faded sprite with the alpha left by the
// previous touch, then works out a smaller one, 255 / start_num x the step time, start_num growing by 2.
#include "engine/Math.h"

namespace washing {

inline constexpr engine::Color kClearWhite{1, 1, 1, 0};

// A tint counts as clear white within a hair, as the fade never lands on exactly zero.
inline bool isClearWhite(engine::Color c) {
    const float dr = c.r - 1, dg = c.g - 1, db = c.b - 1;
    return dr * dr + dg * dg + db * db + c.a * c.a < 1e-10f;
}

// The next alpha after one more touch.
inline float fadeStep(float& start_num, float stepTime) {
    start_num += 2;
    return 255 / start_num * stepTime;
}

}  // namespace washing
