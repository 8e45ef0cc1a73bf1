// Prints the first draws of the game's random generator for each seed on the command line, one line
// per seed and kind of draw. Built natively and in the browser build (run there under node), so the two
// outputs must match line for line.
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/Random.h"

int main(int argc, char** argv) {
    struct Range {
        int min, maxExclusive;
    };
    // The game's own ranges (the parental gate's sums and answer slot, the carousel's cars), one and a
    // half times 2^31 (most draws are redrawn there) and the widest range an int allows.
    constexpr Range kRanges[] = {{2, 6}, {5, 11}, {0, 6}, {1, 10}, {0, 10}, {-1610612736, 1610612736}, {INT_MIN, INT_MAX}};
    for (int i = 1; i < argc; ++i) {
        const unsigned long long seed = std::strtoull(argv[i], nullptr, 10);
        for (const Range& r : kRanges) {
            engine::Random random(seed);
            std::printf("seed %llu range [%d, %d):", seed, r.min, r.maxExclusive);
            for (int k = 0; k < 16; ++k) std::printf(" %d", random.range(r.min, r.maxExclusive));
            std::printf("\n");
        }
        engine::Random random(seed);
        std::printf("seed %llu unit:", seed);
        for (int k = 0; k < 8; ++k) std::printf(" %.9g", double(random.unit()));
        std::printf("\n");
    }
    return 0;
}
