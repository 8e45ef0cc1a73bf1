#include "engine/Random.h"

namespace engine {

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Lemire's multiply-and-shift: the high half of draw * span is in [0, span). The few low halves
    // below 2^32 mod span would make some results more likely than others; those draws are redrawn.
    const uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(min));
    uint64_t product = uint64_t(next()) * span;
    if (uint32_t(product) < span) {
        const uint32_t threshold = uint32_t(-span) % span;
        while (uint32_t(product) < threshold) product = uint64_t(next()) * span;
    }
    return int(int64_t(min) + int64_t(product >> 32));
}

float Random::unit() { return float(next() >> 8) * (1.0f / 16777216.0f); }

}  // namespace engine
