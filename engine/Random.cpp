/*
 * Draws uniform integers and floats from one seeded generator; an empty or reversed range returns
 * min without using a draw.
 */
#include "engine/Random.h"

namespace engine {

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(gen_);
}

float Random::rangeFloat(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(gen_);
}

}  // namespace engine
