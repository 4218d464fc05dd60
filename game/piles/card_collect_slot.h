// CardCollectSlot: a foundation. Its cards lie stacked on the anchor above every other pile; only the top
// one may be picked up, and only the Ace shows its shadow.
#pragma once

#include "game/piles/base_slot.h"

namespace solitaire {

class CardCollectSlot : public BaseSlot {
public:
    rules::EPileKind kind() const override { return rules::EPileKind::Collect; }
    int32_t _baseOrder() const override { return 1000; }
    void Refresh() override;
    bool CanOperate(const Card& card) const override;

    // Whether c would fit onto the top card as onto a column's top; false for null or an empty foundation.
    bool CheckCanContinue(const Card* c) const;
    // The code of the card taken next; -1 when empty.
    int32_t GetNextTargetCardCode() const;
};

}  // namespace solitaire
