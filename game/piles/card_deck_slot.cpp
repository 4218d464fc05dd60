/*
 * Turns the base pile's list round: cards enter at the front, and GetTopCard and GetDrawCard read
 * from there, while places and drawing orders still rise with the index.
 */
#include "game/piles/card_deck_slot.h"

#include <algorithm>

#include "game/cards/card.h"

namespace solitaire {

void CardDeckSlot::AddCards(const CardList& c) {
    auto self = shared_from_this();
    for (const auto& card : c) {
        if (!card) continue;
        if (_slotList.empty())
            _slotList.push_back(card);
        else
            _slotList.insert(_slotList.begin(), card);
        card->SetSlot(self);
    }
    UpdateSortPos(false);
}

void CardDeckSlot::Refresh() {
    for (size_t i = 0; i < _slotList.size(); ++i)
        _slotList[i]->showShadow(i == 0);
    BaseSlot::Refresh();
}

std::shared_ptr<engine::Sequence> CardDeckSlot::DoSortMove(float duration) {
    for (const auto& card : _slotList)
        card->Flip(false, true);
    return BaseSlot::DoSortMove(duration);
}

std::shared_ptr<Card> CardDeckSlot::GetTopCard() const {
    return _slotList.empty() ? nullptr : _slotList.front();
}

void CardDeckSlot::GetTapList(const std::shared_ptr<Card>&, CardList& result) const {
    // The empty list makes CardOperateHandle give up the press without a lift.
    result.clear();
}

CardList CardDeckSlot::GetDrawCard(int32_t num) const {
    // The clamp keeps the range inside the list: -1 gives no card, and 3 from a stock of two gives
    // both.
    const auto n = static_cast<size_t>(std::clamp(num, 0, slotCount()));
    return CardList(_slotList.begin(), _slotList.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace solitaire
