// The value side of a playing card: CardData (suit, number, face-up flag) with its card code
// (suit x 100 + number) and save code (negative when face down), and CardDefine, the card sizes and
// orientation scales the piles, cards and win animations share.
#pragma once

#include <cstdint>
#include <string>

#include "game/rules/card_code.h"

namespace solitaire {

class CardData {
public:
    CardData(ECardSuit suit, int32_t num, bool show) : _suit(suit), _num(num), _show(show) {}

    ECardSuit suit() const { return _suit; }
    int32_t num() const { return _num; }
    bool show() const { return _show; }
    void SetShow(bool f) { _show = f; }

    int32_t code() const { return GetCode(static_cast<int32_t>(_suit), _num); }
    // The code face up, minus the code face down.
    int32_t GetSaveCode() const { return _show ? code() : -code(); }
    static int32_t GetCode(int32_t suit, int32_t num) { return rules::GetCode(suit, num); }

    // The rank for hint messages: "A", "J", "Q", "K", else the number's digits.
    std::string Num2Str() const { return Num2Str(_num); }
    static std::string Num2Str(int32_t num);

    // Same suit and number; the face-up flag is not compared.
    bool Equals(const CardData& other) const { return _suit == other._suit && _num == other._num; }
    // "suit:Hearts, num:5, isShow:True" (log text).
    std::string ToString() const;

private:
    ECardSuit _suit;
    int32_t _num;
    bool _show;
};

// The suit's member name ("Spades"); its number for a value that is no member.
std::string SuitName(ECardSuit suit);

// World units at scale 1, and the card and pile scale per orientation.
struct CardDefine {
    static constexpr float height = 0.2f;
    static constexpr float width = 0.14f;
    // Vertical step between the cards of a tableau column, horizontal step of the waste fan.
    static constexpr float slotOffsetY = 0.075f;
    static constexpr float slotOffsetX = 0.065f;
    static constexpr float portraitScale = 1.0f;
    static constexpr float landscapeScale = 1.7f;
};

}  // namespace solitaire
