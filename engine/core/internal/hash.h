// Hash combining for change stamps and cache keys.
#pragma once

#include <cstdint>

namespace engine {

inline uint64_t HashMix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

}  // namespace engine
