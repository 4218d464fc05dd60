// Card codes: code = suit * 100 + number (1 Ace .. 13 King); a save code is negative when the card lies
// face down. Compact card ids 0..51 (suit * 13 + number - 1) index tables in the rules and the solver.
#pragma once

#include <cstdint>

namespace solitaire {

// Odd values are red.
enum class ECardSuit : int32_t {
    Spades = 0,
    Hearts = 1,
    Clubs = 2,
    Diamonds = 3,
};

namespace rules {

inline constexpr int kCardCount = 52;
inline constexpr int kSuitCount = 4;
inline constexpr int kAce = 1;
inline constexpr int kKing = 13;

constexpr int GetCode(int suit, int num) {
    return num + suit * 100;
}
// Suit and number of a code or a save code.
constexpr int SuitOf(int code) {
    return (code < 0 ? -code : code) / 100;
}
constexpr int NumOf(int code) {
    return (code < 0 ? -code : code) % 100;
}
constexpr bool IsRed(int suit) {
    return (suit & 1) != 0;
}
// Spades and clubs are black, hearts and diamonds red.
constexpr bool SameColour(int suitA, int suitB) {
    return ((suitA ^ suitB) & 1) == 0;
}
// One of the 52 plain codes.
constexpr bool IsValidCode(int code) {
    return code > 0 && SuitOf(code) < kSuitCount && NumOf(code) >= kAce && NumOf(code) <= kKing;
}

// Compact ids of valid codes, and back.
constexpr int CardId(int code) {
    return SuitOf(code) * kKing + NumOf(code) - 1;
}
constexpr int CodeOfId(int id) {
    return GetCode(id / kKing, id % kKing + 1);
}
constexpr int SuitOfId(int id) {
    return id / kKing;
}
constexpr int NumOfId(int id) {
    return id % kKing + 1;
}

}  // namespace rules
}  // namespace solitaire
