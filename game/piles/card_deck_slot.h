// CardDeckSlot: the stock. Its index 0 is its top, the next card to draw: arriving cards go in at index 0.
// Its cards lie face down and are worked through the stock button, never lifted by the pointer.
#pragma once

#include "game/piles/base_slot.h"

namespace solitaire {

class CardDeckSlot : public BaseSlot {
public:
    rules::EPileKind kind() const override { return rules::EPileKind::Deck; }
    engine::Vector3 _spacing() const override { return {0, 0, -0.05f}; }
    // Each card in at index 0 (a card for an empty stock simply added): c1..cn end as cn..c1.
    void AddCards(const CardList& c) override;
    // The stacked cards cast one shadow, the lowest card's.
    void Refresh() override;
    // Every card turned face down with its animation first.
    std::shared_ptr<engine::Sequence> DoSortMove(float duration) override;
    std::shared_ptr<Card> GetTopCard() const override;
    void GetTapList(const std::shared_ptr<Card>& tapCard, CardList& result) const override;

    // The first num cards from the top, fewer when the stock holds fewer; the stock is not changed.
    CardList GetDrawCard(int32_t num) const;
};

}  // namespace solitaire
