/*
 * Turns a seed and an index into a shuffled Klondike deal using integer arithmetic alone. For
 * derives a generator for the index, Shuffle draws its swaps through Below, and RandomDeal cuts
 * the result into piles and stock. Changing a constant, the draw order or the starting card order
 * changes the deals of existing seeds.
 */
#include "content/tools/deal_random.h"

#include <utility>

namespace content {

DealRandom DealRandom::For(uint64_t seed, uint64_t index) {
    // The + 1 keeps index 0 from cancelling the multiplier. The mixer's first output becomes the
    // new state, so neighbouring indices start from scattered values.
    DealRandom mixer(seed ^ (0xD1B54A32D192ED03ull * (index + 1)));
    return DealRandom(mixer.Next());
}

uint64_t DealRandom::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t DealRandom::Below(uint32_t n) {
    // Rejects the top partial block of 2^32 so that every value is equally likely.
    uint32_t limit = static_cast<uint32_t>(-n) % n;
    // limit is 2^32 mod n, and values below it are drawn again. For n = 52 it is 48, leaving
    // 4294967248 values, exactly 82595524 for each remainder. An n of 0 would divide by zero.
    for (;;) {
        uint32_t r = static_cast<uint32_t>(Next() >> 32);
        if (r >= limit) return r % n;
    }
}

void DealRandom::Shuffle(std::vector<int>& items) {
    // Stops at i = 2, so a list of none or one uses no draws.
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[Below(static_cast<uint32_t>(i))]);
}

std::vector<int> AllCodes() {
    std::vector<int> codes;
    for (int suit = 0; suit < solitaire::rules::kSuitCount; ++suit)
        for (int num = solitaire::rules::kAce; num <= solitaire::rules::kKing; ++num)
            codes.push_back(solitaire::rules::GetCode(suit, num));
    return codes;
}

solitaire::rules::KlondikeDeal RandomDeal(uint64_t seed, uint64_t index) {
    std::vector<int> codes = AllCodes();
    DealRandom::For(seed, index).Shuffle(codes);
    solitaire::rules::KlondikeDeal deal;
    size_t next = 0;
    for (int pile = 0; pile < solitaire::rules::kSiteCount; ++pile)
        for (int i = 0; i <= pile; ++i)
            deal.tableau[pile].push_back(codes[next++]);
    deal.stock.assign(codes.begin() + static_cast<long>(next), codes.end());
    return deal;
}

}  // namespace content
