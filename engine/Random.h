#pragma once
// The game's one seedable random generator: PCG (the 32-bit output of a 64-bit state), with our own
// reduction to a range, so a seed draws the same numbers on every compiler and standard library (the
// standard library's distributions are not fixed: g++'s and the browser build's draw differently).
#include <cstdint>

#include <pcg_random.hpp>

namespace engine {

class Random {
public:
    static constexpr uint64_t kDefaultSeed = 5489u;

    explicit Random(uint64_t seed = kDefaultSeed) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int range(int min, int maxExclusive);
    // Uniform in [0, 1), in steps of 2^-24 (every step a float holds exactly).
    float unit();
    // The generator's next raw 32 bits.
    uint32_t next() { return gen_(); }

private:
    pcg32 gen_;
};

}  // namespace engine
