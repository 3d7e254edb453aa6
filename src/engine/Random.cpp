#include "engine/Random.h"

#include <chrono>
#include <random>

namespace {
// The distributions are written out here rather than taken from <random>: the standard
// fixes mt19937's output but not how distributions map it, and a seeded run (the level
// generator, tests) must give the same numbers with any standard library.
std::mt19937& Generator() {
    static std::mt19937 generator(static_cast<uint32_t>(std::random_device{}()) ^
                               static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

// Uniform in [0, span) without modulo bias; 1 <= span < 2^32.
uint32_t Below(uint64_t span) {
    const uint64_t limit = (0x100000000ull / span) * span;
    uint64_t x;
    do {
        x = Generator()();
    } while (x >= limit);
    return static_cast<uint32_t>(x % span);
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
    return static_cast<int>(static_cast<int64_t>(lo) + Below(span));
}

float Random::Range(float lo, float hi) {
    float v = lo + (hi - lo) * value();
    // Rounding may step just past an end; the range is closed on both sides.
    if (lo <= hi) return v < lo ? lo : (v > hi ? hi : v);
    return v > lo ? lo : (v < hi ? hi : v);
}

float Random::value() {
    // 24 bits fit a float's mantissa exactly, so 0 and 1 are both reachable.
    return static_cast<float>(Generator()() >> 8) / static_cast<float>(0xFFFFFF);
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{value() * 2 - 1, value() * 2 - 1};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{value() * 2 - 1, value() * 2 - 1, value() * 2 - 1};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}
