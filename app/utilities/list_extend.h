// ListExtend: in-place list helpers. RandomSort moves every element of a list of three or more off its place
// (Sattolo's cycle: the positions form one cycle); shorter lists stay as they are. It draws from the game's
// shared generator.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace solitaire {

struct ListExtend {
    template <class T>
    static void RandomSort(std::vector<T>& list) {
        if (list.size() < 3) return;
        for (size_t i = list.size() - 1; i > 0; --i) {
            auto j = static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(i)));
            std::swap(list[i], list[j]);
        }
    }
};

}  // namespace solitaire
