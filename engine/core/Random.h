#pragma once
// The engine's one random generator. Integer ranges exclude the maximum, float
// ranges include it. Seeded runs repeat exactly on every platform (no standard
// library distributions, whose results differ between implementations).
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);  // min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vec2 insideUnitCircle();
    static std::uint32_t NextUInt();
};

} // namespace engine
