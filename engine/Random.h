#pragma once
// The game's one seedable random generator.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int range(int min, int maxExclusive);
    // Uniform float in [min, max].
    float rangeFloat(float min, float max);

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
