// Random: the one seedable random source of the engine. xoshiro256** seeded through splitmix64, so a seed
// gives the same sequence on every compiler and standard library (std:: distributions do not promise that).
#pragma once

#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed5eedULL);
    void reseed(uint64_t seed);

    // [min, max) for min < max; min when equal; (max, min] when reversed: range(10, -10) gives -9..10.
    int range(int minInclusive, int maxExclusive);
    // Inclusive of both ends, in either order.
    float range(float a, float b);
    float value01();    // [0, 1], both ends included
    uint64_t next64();  // raw generator output

private:
    uint64_t below(uint64_t bound);  // uniform in [0, bound), bound > 0
    uint64_t s_[4];
};

}  // namespace eng
