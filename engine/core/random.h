// Random: a seedable generator with the same sequence on every machine for a given seed.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) { Seed(seed); }
    void Seed(uint64_t seed) { engine_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))); }

    uint32_t NextU32() { return static_cast<uint32_t>(engine_()); }
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    float Value() { return static_cast<float>(NextU32() / 4294967295.0); }

    // The generator the game shares; seeded from --seed or from the device.
    static Random& Global();

private:
    std::mt19937 engine_;
};

}  // namespace engine
