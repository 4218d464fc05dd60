/*
 * Sets the shadows before the base class places the cards, and puts its questions of play to the
 * rules, with all save codes or just the top one, which is 0 for an empty foundation.
 */
#include "game/piles/card_collect_slot.h"

#include "game/cards/card.h"

namespace solitaire {

void CardCollectSlot::Refresh() {
    for (const auto& card : _slotList)
        card->showShadow(card->number() == rules::kAce);
    BaseSlot::Refresh();
}

bool CardCollectSlot::CanOperate(const Card& card) const {
    // Unlike the base version, this does not ask card.operatable().
    return rules::CanOperate(kind(), GetDataList(), IndexOf(card));
}

bool CardCollectSlot::CheckCanContinue(const Card* c) const {
    return c && rules::CheckCanContinue(TopSaveCode(), c->code());
}

int32_t CardCollectSlot::GetNextTargetCardCode() const {
    return rules::GetNextTargetCardCode(TopSaveCode());
}

}  // namespace solitaire
