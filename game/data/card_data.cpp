/*
 * Gives the text forms of a card's rank, suit and value.
 */
#include "game/data/card_data.h"

namespace solitaire {

std::string CardData::Num2Str(int32_t num) {
    switch (num) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        // No range check: 10 gives "10" and 0 gives "0".
        default:
            return std::to_string(num);
    }
}

std::string CardData::ToString() const {
    return "suit:" + SuitName(_suit) + ", num:" + std::to_string(_num) +
           ", isShow:" + (_show ? "True" : "False");
}

// Unlike ThemeSprites::SuitName, which returns an empty name for an unknown suit, this keeps the
// number visible in log text.
std::string SuitName(ECardSuit suit) {
    switch (suit) {
        case ECardSuit::Spades:
            return "Spades";
        case ECardSuit::Hearts:
            return "Hearts";
        case ECardSuit::Clubs:
            return "Clubs";
        case ECardSuit::Diamonds:
            return "Diamonds";
    }
    return std::to_string(static_cast<int32_t>(suit));
}

}  // namespace solitaire
