// GamePlayManager: the moves the controller makes for the player: automatic collection after a move into a
// foundation, the auto-win offer and run (lowest wanted card first, from anywhere), and the magic wand.
// All of them go through DoMoveCard and are scored and recorded like the player's own moves.
#include <algorithm>

#include "app/archive/archive.h"
#include "app/records/game_play_data.h"
#include "app/records/item_data.h"
#include "app/records/player_data.h"
#include "app/utilities/i_resource_event.h"
#include "app/utilities/msg_event_system.h"
#include "engine/tween/tweens.h"
#include "framework/entry/z.h"
#include "game/cards/card.h"
#include "game/data/card_data.h"
#include "game/data/game_play_module.h"
#include "game/desk/game_desk.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_event.h"
#include "game/piles/card_collect_slot.h"
#include "game/piles/card_deck_slot.h"
#include "game/piles/card_draw_slot.h"
#include "game/piles/card_site_slot.h"

namespace solitaire {
namespace {

constexpr int kAutoWinSound = 200004;
// Seconds between turning the wand's card up and moving it.
constexpr float kWandMoveDelay = 0.4f;

// A null slot is of no kind, so callers can pass card.slot() without a check of their own.
bool IsKind(const std::shared_ptr<BaseSlot>& slot, rules::EPileKind kind) {
    return slot && slot->kind() == kind;
}

}  // namespace

// --- automatic collection

bool GamePlayManager::TryGetSiteToCollect(std::shared_ptr<Card>& card, std::shared_ptr<BaseSlot>& to) const {
    // Only the face-up top of each pile is tried, and the first match in pile order wins.
    for (const auto& pile : _siteSlotList) {
        auto top = pile->GetTopCard();
        if (top && top->show() && CheckToCollect(*top, to)) {
            card = top;
            return true;
        }
    }
    // Both outputs are reset, so that nothing from a failed try reaches the caller.
    card = nullptr;
    to = nullptr;
    return false;
}

bool GamePlayManager::TryGetDrawToCollect(std::shared_ptr<Card>& card, std::shared_ptr<BaseSlot>& to) const {
    card = _drawSlot ? _drawSlot->GetTopCard() : nullptr;
    if (card && CheckToCollect(*card, to)) return true;
    card = nullptr;
    to = nullptr;
    return false;
}

// Returns at most one card. Tableau piles come before the draw pile, which is searched only when
// they offer nothing, so it cannot overwrite a match already found.
bool GamePlayManager::CheckHasCardToCollect(CardList& moveCards, std::shared_ptr<BaseSlot>& toSlot) const {
    moveCards.clear();
    toSlot = nullptr;
    if (!_playerData || !_playerData->autoCollect()) return false;
    std::shared_ptr<Card> card;
    if (!TryGetSiteToCollect(card, toSlot) && !TryGetDrawToCollect(card, toSlot)) return false;
    moveCards.push_back(card);
    return true;
}

// --- auto-win

void GamePlayManager::canSendAutoWin() {
    // _canAutoWin stays set after the offer, because ToAutoWin requires it when the player
    // accepts.
    if (!_canAutoWin) return;
    SendUIAutoWin(true);
    _checkWinlose = false;
    _autoWinTimer->SetEnable(false, false);
}

void GamePlayManager::SendUIAutoWin(bool isAuto) {
    if (!isAuto) return;
    MsgEventSystem::instance().Broadcast(GamePlayUIEvent(EGPEventType::ToAutoWin, std::vector<float>{1}));
}

bool GamePlayManager::ToAutoWin() {
    // The offer is withdrawn and input locked before the first move, so a second call during the
    // run returns false.
    if (!_canAutoWin || !_inOperateState()) return false;
    _allowOperate = false;
    _canAutoWin = false;
    _inAutoWin = true;
    HideTip();
    DoAutoWin();
    PlaySound(kAutoWinSound);
    return true;
}

// Makes one step of the run: it either wins or moves a single card. There is no loop here, so the
// run goes on only when this is called again.
void GamePlayManager::DoAutoWin() {
    if (IsAllCollect()) {
        ToWin();
        return;
    }
    std::shared_ptr<Card> card;
    std::shared_ptr<CardCollectSlot> toslot;
    // With onlyShow false a face-down card may be chosen as well, which is why it is flipped up
    // before it moves.
    if (!TryGetSmallestCardToCollect(card, toslot, false)) {
        // The run ends and the table is the player's again.
        Zanvo::Z::LogError("??? 自动胜利有问题");
        _inAutoWin = false;
        _allowOperate = true;
        _checkWinlose = true;
        return;
    }
    // Read before the move, so that the deck count is refreshed according to where the card came
    // from.
    auto from = card->slot();
    card->Flip(true, false);
    DoMoveCard(from, toslot, {card}, false, false);
    if (IsKind(from, rules::EPileKind::Deck)) SendUIDeckNum();
}

// Tries the lowest number first: if the foundations want a 5, a 3 and a 9, the 3 is tested before
// the others. The stable sort leaves cards of equal number in the order in which they were found.
bool GamePlayManager::TryGetSmallestCardToCollect(std::shared_ptr<Card>& card,
                                                  std::shared_ptr<CardCollectSlot>& toslot,
                                                  bool onlyShow) const {
    card = nullptr;
    toslot = nullptr;
    CardList candidates;
    if (!TryGetCanCollectCards(candidates, false)) return false;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->number() < b->number(); });
    for (const auto& candidate : candidates) {
        std::shared_ptr<BaseSlot> to;
        if ((candidate->show() || !onlyShow) && CheckToCollect(*candidate, to)) {
            card = candidate;
            toslot = std::static_pointer_cast<CardCollectSlot>(to);
            return true;
        }
    }
    return false;
}

// Finds the cards the foundations want next. If two of them hold suits 0 and 2, the wanted codes
// are the next ones of those piles plus the aces 101 and 301. Matches are appended without
// clearing cards first, so the result also counts what the caller had put there.
bool GamePlayManager::TryGetCanCollectCards(CardList& cards, bool magic) const {
    std::vector<int32_t> wanted;
    bool suitHeld[4] = {false, false, false, false};
    int holding = 0;
    for (const auto& pile : _collectslotList) {
        auto top = pile->GetTopCard();
        if (!top) continue;
        ++holding;
        suitHeld[static_cast<int>(top->suit())] = true;
        wanted.push_back(pile->GetNextTargetCardCode());
    }
    // An empty foundation has no suit yet, so aces are derived from the suits not held rather than
    // from the piles.
    if (holding <= 3)
        for (int suit = 0; suit < 4; ++suit)
            if (!suitHeld[suit]) wanted.push_back(suit * 100 + 1);
    for (int32_t code : wanted) {
        auto found = _code2CardDict.find(code);
        // A wanted code without a card in the map is skipped, not treated as an error.
        if (found == _code2CardDict.end()) continue;
        const auto& card = found->second;
        auto pile = card->slot();
        if (!pile) continue;
        const auto kind = pile->kind();
        // For the wand a face-up tableau card does not qualify, while deck and draw cards do
        // whichever way they face. For auto-win it is enough that the card is not on a foundation
        // yet.
        const bool candidate = magic ? (kind == rules::EPileKind::Site && !card->show()) ||
                                           kind == rules::EPileKind::Deck || kind == rules::EPileKind::Draw
                                     : kind != rules::EPileKind::Collect;
        if (candidate) cards.push_back(card);
    }
    return !cards.empty();
}

// Appends face-down tableau cards that some tableau pile would accept. A card that fits two piles
// is added twice; MagicCollectCard takes just the front of the sorted list.
bool GamePlayManager::TryGetCanContinueCards(CardList& cards) const {
    for (const auto& pile : _siteSlotList)
        for (int32_t i = 0; i < pile->slotCount(); ++i) {
            const auto& card = (*pile)[i];
            if (card->show()) continue;
            for (const auto& target : _siteSlotList)
                if (target->CheckCanDrop(*card)) cards.push_back(card);
        }
    return !cards.empty();
}

// --- magic wand

int GamePlayManager::MagicSort(const Card& a, const Card& b) {
    // Negative puts a first. Facing decides before place, and place before number: a face-down 9
    // in the tableau beats a face-down 2 in the deck, and both beat a face-up ace.
    if (a.show() != b.show()) return a.show() ? 1 : -1;
    const bool aSite = IsKind(a.slot(), rules::EPileKind::Site);
    const bool bSite = IsKind(b.slot(), rules::EPileKind::Site);
    if (aSite != bSite) return aSite ? -1 : 1;
    if (a.number() != b.number()) return a.number() < b.number() ? -1 : 1;
    if (a.suit() != b.suit()) return a.suit() < b.suit() ? -1 : 1;
    return 0;
}

bool GamePlayManager::MagicCollectCard() {
    if (!_inOperateState() || !_allowOperate) return false;
    auto items = _archive ? _archive->ItemDict() : nullptr;
    if (!items || items->GetItemNum(EItem::MagicWand) <= 0) {
        Zanvo::Z::LogWarning("MagicCollectCard: no magic wand");
        return false;
    }
    CardList candidates;
    // The results are ignored because both calls add to the same list, which is empty only if
    // neither found a card.
    TryGetCanCollectCards(candidates, true);
    TryGetCanContinueCards(candidates);
    if (candidates.empty()) {
        Zanvo::Z::LogWarning("没有可收集的牌");
        return false;
    }
    HideTip();
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return MagicSort(*a, *b) < 0; });
    auto card = candidates.front();
    std::shared_ptr<BaseSlot> to;
    // Only the best candidate is tried. Without a target for it the call fails here, before input
    // is locked or a wand is spent.
    if (!CheckCardToMove(*card, to, true)) return false;
    _allowOperate = false;
    std::weak_ptr<ZLogic> weak = weak_from_this();
    const int32_t serial = _dealSerial;
    // The wand is spent in DoMagicCollect, not here. If the serial has changed or the operate
    // state has ended when the effect calls back, nothing is spent or moved.
    SendUIMagicEffect(card, [weak, serial, card, to] {
        auto m = std::static_pointer_cast<GamePlayManager>(weak.lock());
        if (m && !m->isDestroyed() && m->_dealSerial == serial && m->_inOperateState())
            m->DoMagicCollect(card, to);
    });
    return true;
}

void GamePlayManager::SendUIMagicEffect(const std::shared_ptr<Card>& card, std::function<void()> action) {
    engine::Vector3 pos = card->position();
    // The half card height is in world units, so it is added before the projection to the screen.
    // Without a camera the world position is sent as it is.
    pos.y += CardDefine::height / 2;
    if (_desk && _desk->Camera()) pos = _desk->Camera()->WorldToScreenPoint(pos);
    MsgEventSystem::instance().Broadcast(GamePlayUIEvent::MagicEvent(pos, std::move(action)));
}

void GamePlayManager::DoMagicCollect(const std::shared_ptr<Card>& moveCard,
                                     const std::shared_ptr<BaseSlot>& coll) {
    auto items = _archive ? _archive->ItemDict() : nullptr;
    int32_t left = 0;
    if (items) {
        left = std::max(0, items->GetItemNum(EItem::MagicWand));
        // Only a positive count is reduced; at zero the report says 0 left and the move still goes
        // on.
        if (left > 0) left = items->ModifyItemNum(EItem::MagicWand, -1);
    }
    auto module = Zanvo::Z::Module<GamePlayModule>();
    if (auto reporter = IResourceEvent::Current(); reporter && module)
        reporter->CommonResUse(Kuzo::KZCResType::magicWand, module->GetCurrentUseTo(), 1, left, {});
    // This has to precede the flip, since the entry is looked up only while the card is face down.
    // Entries are negated codes: card 205 is listed as -205.
    if (!moveCard->show() && _gameplayData) {
        auto& dark = _gameplayData->_darkCardsList;
        if (auto it = std::find(dark.begin(), dark.end(), -moveCard->code()); it != dark.end())
            dark.erase(it);
    }
    moveCard->Flip(true, true);
    std::weak_ptr<ZLogic> weak = weak_from_this();
    const int32_t serial = _dealSerial;
    auto seq = engine::tween::NewSequence();
    seq->AppendInterval(kWandMoveDelay);
    // The target was chosen before the 0.4 s wait, so the deal and the state are tested again
    // before the card moves.
    seq->OnComplete([weak, serial, moveCard, coll] {
        auto m = std::static_pointer_cast<GamePlayManager>(weak.lock());
        if (!m || m->isDestroyed() || m->_dealSerial != serial || !m->_inOperateState()) return;
        auto from = moveCard->slot();
        m->DoMoveCard(from, coll, {moveCard}, false, true);
        if (from) from->ReSortPos();
        // Cleared after the move, so that undo cannot step back over the wand; the undo state is
        // sent next to show the emptied history.
        m->_history.Clear();
        m->SendUIUndoState();
        if (IsKind(from, rules::EPileKind::Deck)) m->SendUIDeckNum();
    });
}

}  // namespace solitaire
