// Noise: smooth gradient noise and its fractal sum, seeded, for felt, wood and landscapes.
#pragma once

#include <cstdint>

namespace content {

class Noise {
public:
    explicit Noise(uint32_t seed) : seed_(seed) {}
    // About -1..1, smooth, period-free.
    float At(float x, float y) const;
    // Octaves of At, each twice as fine and half as strong; about -1..1.
    float Fractal(float x, float y, int octaves, float gain = 0.5f) const;
    // A stable pseudo-random number 0..1 for an integer point.
    float Hash(int x, int y) const;

private:
    uint32_t seed_;
};

}  // namespace content
