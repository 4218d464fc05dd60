/*
 * Works out each place from the card's distance to the top, so the fan follows the card count
 * without a cache. The hand setting is read on each GetSortPos call, and without player data the
 * right-hand layout applies.
 */
#include "game/piles/card_draw_slot.h"

#include <algorithm>

#include "app/archive/archive.h"
#include "framework/entry/z.h"
#include "game/cards/card.h"

namespace solitaire {

CardDrawSlot::CardDrawSlot() {
    if (auto archive = Zanvo::Z::ArchiveModule<Archive>()) _playerData = archive->playerData();
}

void CardDrawSlot::Refresh() {
    const int32_t n = slotCount();
    for (int32_t i = 0; i < n; ++i)
        _slotList[static_cast<size_t>(i)]->showShadow(i >= n - kFanCount);
    BaseSlot::Refresh();
}

std::shared_ptr<engine::Sequence> CardDrawSlot::DoSortMove(float duration) {
    const int32_t n = slotCount();
    for (int32_t i = n - std::min(kShownCount, n); i < n; ++i)
        _slotList[static_cast<size_t>(i)]->Flip(true, false);
    return BaseSlot::DoSortMove(duration);
}

engine::Vector3 CardDrawSlot::GetSortPos(int32_t idx) {
    // The depth below the top, capped at 2: with five cards, indices 4 to 0 give 0, 1, 2, 2, 2.
    // For the left hand 2 is subtracted, giving -2, -1, 0, 0, 0.
    const int32_t a = std::min(kFanCount - 1, std::max(0, slotCount() - 1 - idx));
    const bool right = !_playerData || _playerData->HandType() == EHandType::Right;
    const int32_t offset = right ? a : a - (kFanCount - 1);
    return _originPos + _spacing() * (_spacingScale() * static_cast<float>(offset));
}

engine::Vector3 CardDrawSlot::GetNextPos(int32_t) {
    // The index just past the end gives a depth of -1, which GetSortPos raises to 0, the top
    // place.
    return GetSortPos(slotCount());
}

bool CardDrawSlot::CanOperate(const Card& card) const {
    return rules::CanOperate(kind(), GetDataList(), IndexOf(card));
}

}  // namespace solitaire
