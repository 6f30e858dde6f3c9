#include "engine/platform/Random.h"

#include <algorithm>

namespace eng {

namespace {

uint64_t splitmix64(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(uint64_t seed) {
    reseed(seed);
}

void Random::reseed(uint64_t seed) {
    // splitmix64 never yields an all-zero xoshiro state, whatever the seed.
    for (uint64_t& s : s_) s = splitmix64(seed);
}

uint64_t Random::next64() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

uint64_t Random::below(uint64_t bound) {
    // Rejection keeps small ranges unbiased; the threshold is 2^64 mod bound.
    const uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const uint64_t r = next64();
        if (r >= threshold) return r % bound;
    }
}

int Random::range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    const int64_t lo = minInclusive;
    const int64_t hi = maxExclusive;
    if (lo < hi) return static_cast<int>(lo + static_cast<int64_t>(below(static_cast<uint64_t>(hi - lo))));
    // Reversed bounds count down from min, never reaching max.
    return static_cast<int>(lo - static_cast<int64_t>(below(static_cast<uint64_t>(lo - hi))));
}

float Random::value01() {
    constexpr float kMax = 16777215.0f;  // 2^24 - 1, so both 0 and 1 can come out
    return static_cast<float>(next64() >> 40) / kMax;
}

float Random::range(float a, float b) {
    const double t = value01();
    const double v = static_cast<double>(a) + (static_cast<double>(b) - a) * t;
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    return std::clamp(static_cast<float>(v), lo, hi);
}

}  // namespace eng
