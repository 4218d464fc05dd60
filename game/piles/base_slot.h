// BaseSlot: a pile of cards at one place on the table: the ordered cards (index 0 at the bottom; the stock
// reverses this), where each lies and in which drawing order, which of them may be picked up and what the
// pile accepts. Legality comes from the rules over card codes; the pile adds what only the scene knows (a
// card's state, positions). Piles hold cards they do not own and set each card's back reference.
//
// Positions: each card's place is cached, and only the missing tail is computed as cards come and go. A
// card's step from the one below is the pile's spacing times its spacing scale, halved above a face-down card
// and one and a half times as long in landscape.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/sequence.h"
#include "game/rules/klondike_rules.h"

namespace solitaire {

class Card;
using CardList = std::vector<std::shared_ptr<Card>>;

class BaseSlot : public std::enable_shared_from_this<BaseSlot> {
public:
    // Drop reach of CheckInArea, in world units of the desk camera in every orientation.
    static constexpr float kDropReachX = 0.105f;
    static constexpr float kDropReachY = 0.18f;
    // A card closer than this to its place does not move in a re-sort.
    static constexpr float kSortMoveMin = 0.0001f;
    static constexpr float kReSortTime = 0.15f;

    BaseSlot();
    virtual ~BaseSlot() = default;
    BaseSlot(const BaseSlot&) = delete;
    BaseSlot& operator=(const BaseSlot&) = delete;

    virtual rules::EPileKind kind() const = 0;

    // Step from one card to the next before scaling.
    virtual engine::Vector3 _spacing() const { return {0, 0, -0.01f}; }
    // Drawing order of the bottom card; card i draws at _baseOrder + i.
    virtual int32_t _baseOrder() const { return 100; }
    // A new anchor and scale after a layout: the cache is rebuilt.
    virtual void OnScreenChanged(engine::Vector3 pos, float scale);
    // Appends the cards in order.
    virtual void AddCards(const CardList& c);
    // Every card at once on its place, with its drawing order.
    virtual void Refresh();
    // Slides every card to its place together (made idle first); the sequence, not yet started, ends with
    // Refresh, so the caller can set its ease and completion.
    virtual std::shared_ptr<engine::Sequence> DoSortMove(float duration);
    // Drops the cache beyond the cards (all of it with clear) and computes the missing tail.
    virtual void UpdateSortPos(bool clear);
    // The cached place of card idx; beyond the cache an error and the next free place.
    virtual engine::Vector3 GetSortPos(int32_t idx);
    // The place add steps beyond the last cached one.
    virtual engine::Vector3 GetNextPos(int32_t add);
    virtual std::shared_ptr<Card> GetTopCard() const;
    // Asked only for a card of this pile.
    virtual bool CanOperate(const Card& card) const;
    // tapCard and every card above it, bottom to top; empty, with an error, when tapCard is not here.
    virtual void GetTapList(const std::shared_ptr<Card>& tapCard, CardList& result) const;
    // Whether the pile takes a group whose lowest card is c.
    virtual bool CheckCanDrop(const Card& c) const;

    engine::Vector3 originPos() const { return _originPos; }
    int32_t slotCount() const { return static_cast<int32_t>(_slotList.size()); }
    const std::shared_ptr<Card>& operator[](int32_t idx) const { return _slotList[static_cast<size_t>(idx)]; }
    float _spacingScale() const { return _spacingScaleValue; }
    void _spacingScale(float scale) { _spacingScaleValue = scale; }
    // The cached places (empty for the waste, which computes its fan).
    const std::vector<engine::Vector3>& sortPosList() const { return _sortPosList; }

    // Removes the first occurrence of each card; back references stay.
    void RemoveCards(const CardList& c);
    void GetAllCard(CardList& list) const;
    void Clear();
    std::shared_ptr<engine::Sequence> ReSortPos();
    // Drop test of a dragged group: horizontally within reach of the anchor (xDistance, from the first
    // card), and some card within reach of the height of the top card's place.
    bool CheckInArea(const CardList& cards, float& xDistance);
    // Save codes (negative face down) and plain codes, in list order.
    std::vector<int32_t> GetDataList() const;
    std::vector<int32_t> GetDataCodeList() const;

protected:
    // The top card's save code, 0 for an empty pile.
    int TopSaveCode() const;
    int IndexOf(const Card& card) const;

    CardList _slotList;
    std::vector<engine::Vector3> _sortPosList;
    engine::Vector3 _originPos{};
    float _spacingScaleValue = 1;
};

}  // namespace solitaire
