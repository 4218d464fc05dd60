// DealRandom: a small fixed generator (SplitMix64) with unbiased bounded draws, so that the deals of a seed
// are the same on every machine and with every standard library.
#pragma once

#include <cstdint>
#include <vector>

#include "game/rules/klondike_position.h"

namespace content {

class DealRandom {
public:
    explicit DealRandom(uint64_t seed) : state_(seed) {}
    // A generator for item `index` of a seed, independent of the other items.
    static DealRandom For(uint64_t seed, uint64_t index);

    uint64_t Next();
    // Uniform in [0, n); n above 0.
    uint32_t Below(uint32_t n);
    // Fisher-Yates.
    void Shuffle(std::vector<int>& items);

private:
    uint64_t state_;
};

// Deal `index` of a seed: the 52 codes shuffled; the first 28 fill the tableau piles 1..7 in turn (1 to 7
// cards, bottom first), the other 24 are the stock, top card first.
solitaire::rules::KlondikeDeal RandomDeal(uint64_t seed, uint64_t index);

// The 52 codes, spades to diamonds, Ace to King.
std::vector<int> AllCodes();

}  // namespace content
