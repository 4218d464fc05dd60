// CardDrawSlot: the waste. It fans out its top three cards from the anchor toward the table's middle: to
// the left with the right hand (the top card on the anchor), to the right with the left hand (the lower
// cards on the anchor). Only the top card may be picked up; only the top three show their shadows.
#pragma once

#include <memory>

#include "game/data/card_data.h"
#include "game/piles/base_slot.h"

namespace solitaire {

class PlayerData;

class CardDrawSlot : public BaseSlot {
public:
    static constexpr int32_t kFanCount = 3;
    // Cards turned face up before a re-sort.
    static constexpr int32_t kShownCount = 6;

    CardDrawSlot();

    rules::EPileKind kind() const override { return rules::EPileKind::Draw; }
    engine::Vector3 _spacing() const override { return {-CardDefine::slotOffsetX, 0, 0.01f}; }
    void Refresh() override;
    std::shared_ptr<engine::Sequence> DoSortMove(float duration) override;
    // The fan is computed, not cached.
    void UpdateSortPos(bool) override {}
    engine::Vector3 GetSortPos(int32_t idx) override;
    // The top place, whatever add is.
    engine::Vector3 GetNextPos(int32_t add) override;
    bool CanOperate(const Card& card) const override;

private:
    std::shared_ptr<PlayerData> _playerData;
};

}  // namespace solitaire
