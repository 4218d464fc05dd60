/*
 * Keeps a pile's card list, its cached places and the cards' own positions in step. AddCards and
 * RemoveCards change the list and let UpdateSortPos fit the cache to it; the cards themselves move
 * only in Refresh or DoSortMove. The shared code reaches what differs between piles through
 * virtual calls such as kind, _spacing, _baseOrder and GetSortPos. A pile must already be owned by
 * a shared_ptr when AddCards runs, since it calls shared_from_this.
 */
#include "game/piles/base_slot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/tweens.h"
#include "framework/entry/z.h"
#include "game/cards/card.h"
#include "game/desk/table_orientation.h"

namespace solitaire {

BaseSlot::BaseSlot() : _spacingScaleValue(TableOrientation::CardScale()) {}

void BaseSlot::OnScreenChanged(engine::Vector3 pos, float scale) {
    _originPos = pos;
    _spacingScaleValue = scale;
    _sortPosList.clear();
    // Cached places are absolute, so a new anchor or scale voids them all. The cards stay where
    // they are until the next Refresh or DoSortMove.
    UpdateSortPos(true);
}

void BaseSlot::AddCards(const CardList& c) {
    auto self = shared_from_this();
    for (const auto& card : c) {
        if (!card) continue;
        _slotList.push_back(card);
        card->SetSlot(self);
    }
    UpdateSortPos(false);
}

void BaseSlot::Refresh() {
    for (int32_t i = 0; i < slotCount(); ++i) {
        const auto& card = _slotList[static_cast<size_t>(i)];
        card->SetPosition(GetSortPos(i));
        card->SetSortOrder(_baseOrder() + i);
    }
}

std::shared_ptr<engine::Sequence> BaseSlot::DoSortMove(float duration) {
    auto seq = engine::tween::NewSequence();
    for (int32_t i = slotCount() - 1; i >= 0; --i) {
        const auto& card = _slotList[static_cast<size_t>(i)];
        card->SetIdle();
        // Set before the distance test, so a card that need not move still gets its drawing order.
        card->SetSortOrder(_baseOrder() + i);
        auto target = GetSortPos(i);
        auto now = card->position();
        // Only x and y count here; a difference in z alone is left to the closing Refresh.
        if (std::hypot(now.x - target.x, now.y - target.y) < kSortMoveMin) continue;
        card->SetTopOrder();
        seq->Insert(0, card->MoveTo(target, duration));
    }
    // A weak pointer keeps the sequence from holding the pile alive; if the pile is gone at the
    // end, the callback does nothing.
    std::weak_ptr<BaseSlot> weak = weak_from_this();
    seq->AppendCallback([weak] {
        if (auto self = weak.lock()) self->Refresh();
    });
    return seq;
}

void BaseSlot::UpdateSortPos(bool clear) {
    if (clear) _sortPosList.clear();
    while (_sortPosList.size() > _slotList.size())
        _sortPosList.pop_back();
    // Each place builds on the last cached one, so they are computed bottom up. A cached place is
    // not renewed when the card below it turns over; that takes clear, as in ReSortPos.
    while (_sortPosList.size() < _slotList.size())
        _sortPosList.push_back(GetNextPos(1));
}

engine::Vector3 BaseSlot::GetSortPos(int32_t idx) {
    if (idx >= 0 && idx < static_cast<int32_t>(_sortPosList.size()))
        return _sortPosList[static_cast<size_t>(idx)];
    Zanvo::Z::LogError("没有该索引的位置: " + std::to_string(idx));
    return GetNextPos(1);
}

engine::Vector3 BaseSlot::GetNextPos(int32_t add) {
    const engine::Vector3 step = _spacing() * _spacingScaleValue;
    // With nothing cached, the first place is the anchor itself: add 1 gives the anchor, add 3 the
    // anchor plus two steps.
    if (_sortPosList.empty()) return add == 1 ? _originPos : _originPos + step * static_cast<float>(add - 1);
    const size_t k = _sortPosList.size() - 1;
    // The factor follows the last cached card, and face down is tested first, so it halves the
    // step in landscape too. With a scaled step of 0.2 and add 2, the place lies 0.4 on from a
    // face-up card in portrait, 0.6 in landscape and 0.2 from a face-down card.
    float f = 1.0f;
    if (k < _slotList.size() && !_slotList[k]->show())
        f = 0.5f;
    else if (TableOrientation::IsLandscape())
        f = 1.5f;
    return _sortPosList[k] + step * (f * static_cast<float>(add));
}

std::shared_ptr<Card> BaseSlot::GetTopCard() const {
    return _slotList.empty() ? nullptr : _slotList.back();
}

bool BaseSlot::CanOperate(const Card& card) const {
    auto codes = GetDataList();
    // The rules see only save codes and an index; operatable() adds the state of the card object.
    return rules::CanOperate(kind(), codes, IndexOf(card)) && card.operatable();
}

void BaseSlot::GetTapList(const std::shared_ptr<Card>& tapCard, CardList& result) const {
    result.clear();
    for (auto it = _slotList.rbegin(); it != _slotList.rend(); ++it) {
        // Walking from the top and inserting at the front keeps the pile's order: for A B C D with
        // B tapped, the list grows as D, C D, B C D.
        result.insert(result.begin(), *it);
        if (*it == tapCard) return;
    }
    // By now the list holds the whole pile, which must not be lifted for a card that is not in it.
    result.clear();
    Zanvo::Z::LogError("列表中不存在点击的牌？" + std::to_string(tapCard ? tapCard->GetSaveCode() : 0));
}

bool BaseSlot::CheckCanDrop(const Card& c) const {
    return rules::CheckCanDrop(kind(), TopSaveCode(), c.code());
}

void BaseSlot::RemoveCards(const CardList& c) {
    for (const auto& card : c) {
        auto it = std::find(_slotList.begin(), _slotList.end(), card);
        if (it != _slotList.end()) _slotList.erase(it);
    }
    UpdateSortPos(false);
}

void BaseSlot::GetAllCard(CardList& list) const {
    list = _slotList;
}

void BaseSlot::Clear() {
    _slotList.clear();
    _sortPosList.clear();
}

std::shared_ptr<engine::Sequence> BaseSlot::ReSortPos() {
    // Rebuilt in full, because a card that was turned over changes the step above it.
    UpdateSortPos(true);
    return DoSortMove(kReSortTime);
}

bool BaseSlot::CheckInArea(const CardList& cards, float& xDistance) {
    xDistance = 0;
    if (cards.empty() || !cards.front()) return false;
    // Set even when the pile is out of reach, so the return value must be checked before the
    // distance is used.
    xDistance = std::fabs(cards.front()->position().x - _originPos.x);
    if (xDistance > kDropReachX) return false;
    // An empty pile is measured from its anchor. With the top place at y -0.5, a dragged card at
    // -0.6 is within reach and one at -0.7 is not.
    const float refY = _slotList.empty() ? _originPos.y : GetSortPos(slotCount() - 1).y;
    return std::any_of(cards.begin(), cards.end(), [refY](const std::shared_ptr<Card>& card) {
        return card && std::fabs(card->position().y - refY) <= kDropReachY;
    });
}

std::vector<int32_t> BaseSlot::GetDataList() const {
    std::vector<int32_t> codes;
    codes.reserve(_slotList.size());
    for (const auto& card : _slotList)
        codes.push_back(card->GetSaveCode());
    return codes;
}

std::vector<int32_t> BaseSlot::GetDataCodeList() const {
    std::vector<int32_t> codes;
    codes.reserve(_slotList.size());
    for (const auto& card : _slotList)
        codes.push_back(card->code());
    return codes;
}

int BaseSlot::TopSaveCode() const {
    // 0 is not a valid card code, so it can stand for the empty pile.
    return _slotList.empty() ? 0 : _slotList.back()->GetSaveCode();
}

int BaseSlot::IndexOf(const Card& card) const {
    // Compared by address, so another object with the same code does not match.
    for (size_t i = 0; i < _slotList.size(); ++i)
        if (_slotList[i].get() == &card) return static_cast<int>(i);
    return -1;
}

}  // namespace solitaire
