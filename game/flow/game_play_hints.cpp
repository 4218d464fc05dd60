// GamePlayManager: the hint search in its fixed order (tableau runs, the waste top, a take-back from a
// foundation), the waste and stock cards that drawing can reach, the no-moves test, and the display of a
// hint: tip cards, the desk arrow, the stock pulse or redeal flash and the new player's text tips.
#include "app/archive/archive.h"
#include "app/records/game_play_record.h"
#include "app/records/play_guide_data.h"
#include "app/records/player_data.h"
#include "app/tables/e_text.h"
#include "app/utilities/i_resource_event.h"
#include "app/utilities/msg_event_system.h"
#include "engine/tween/tweens.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "game/cards/card.h"
#include "game/data/game_mode_extend.h"
#include "game/data/game_play_module.h"
#include "game/desk/game_desk.h"
#include "game/desk/table_orientation.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_event.h"
#include "game/piles/card_collect_slot.h"
#include "game/piles/card_deck_slot.h"
#include "game/piles/card_draw_slot.h"
#include "game/piles/card_site_slot.h"
#include "game/rules/klondike_rules.h"

namespace solitaire {
namespace {

constexpr int kHintSound = 200005;
// Far above the orders that a deal gives its cards (10 * pile + index), so tip cards are drawn
// over the table.
constexpr int32_t kTipOrder = 20000;
constexpr float kTipStart = 0.15f;
constexpr float kPulseScale = 0.08f;
constexpr float kPulseTime = 0.5f;
// Even on purpose of the yoyo: ten half-second legs take 5 seconds and end at the starting scale,
// while an odd number would end enlarged.
constexpr int kPulseLoops = 10;
constexpr float kSlideTime = 0.8f;
constexpr float kTipTail = 0.3f;
constexpr float kArrowDropPortrait = 0.1f;
constexpr float kArrowDropLandscape = 0.17f;

// The scale is relative, so a tip at 1.0 swings between 1.0 and 1.08 and one of another size grows
// by the same amount.
std::shared_ptr<engine::Tween> Pulse(const Card& tip) {
    auto tween = engine::tween::Scale(tip.transform(), kPulseScale, kPulseTime);
    tween->SetRelative(true).SetLoops(kPulseLoops, engine::LoopType::Yoyo);
    return tween;
}

}  // namespace

// --- search

int32_t GamePlayManager::DrawCount() const {
    auto module = Zanvo::Z::Module<GamePlayModule>();
    return module ? module->GetDrawCount(_gameMode) : 1;
}

// Returns the first useful tableau move, piles in list order and, within a pile, from the top card
// alone to the whole movable run. The hint and the no-moves test share it, so they agree on what
// counts as a move.
bool GamePlayManager::TryGetSiteVaildMove(CardList& cards, std::shared_ptr<BaseSlot>& to) const {
    cards.clear();
    to = nullptr;
    CardList run;
    for (const auto& pile : _siteSlotList) {
        bool willFlip = false;
        run.clear();
        pile->GetCanMoveCards(run, willFlip);
        const int n = static_cast<int>(run.size());
        for (int k = n - 1; k >= 0; --k) {
            const Card& first = *run[static_cast<size_t>(k)];
            // With a run of 3, k = 2 tries one card, k = 1 two and k = 0 all three. Only a single
            // card may also go to a foundation; longer groups are tested against the tableau
            // alone.
            const int count = n - k;
            std::shared_ptr<BaseSlot> dest;
            const bool found =
                count == 1 ? CheckCardToMove(first, dest, false) : CheckToSite(first, dest, false);
            if (!found) continue;
            // A legal move is not enough, or shifting cards to and fro would count for ever. The
            // rule weighs both pile sizes and the group size; the flip counts only for k == 0,
            // since a shorter group leaves part of the run covering the hidden card.
            bool useful = rules::IsSiteValidMove(dest->kind(), dest->slotCount(), pile->slotCount(), count,
                                                 willFlip && k == 0);
            std::shared_ptr<BaseSlot> unused;
            // Second chance for a part of a run: the move still helps if the card it uncovers, k -
            // 1, can go to a foundation.
            if (!useful && k > 0) useful = CheckToCollect(*run[static_cast<size_t>(k - 1)], unused);
            if (useful) {
                cards.assign(run.begin() + k, run.end());
                to = dest;
                return true;
            }
        }
    }
    return false;
}

bool GamePlayManager::TryGetDrawVaildMove(std::shared_ptr<Card>& card, std::shared_ptr<BaseSlot>& to) const {
    to = nullptr;
    card = _drawSlot ? _drawSlot->GetTopCard() : nullptr;
    if (card && CheckCardToMove(*card, to, false)) return true;
    // A failed search leaves no card behind, so the caller cannot take a card without a move for a
    // hint.
    card = nullptr;
    return false;
}

bool GamePlayManager::TryGetCanUndoSite(std::shared_ptr<Card>& card,
                                        std::shared_ptr<BaseSlot>& toSite) const {
    card = nullptr;
    toSite = nullptr;
    CardList run;
    // Taking a foundation card back is suggested only if it leads somewhere: the card needs a
    // tableau pile to go to, and a card from another pile must then be able to continue on it.
    for (const auto& collect : _collectslotList) {
        auto top = collect->GetTopCard();
        std::shared_ptr<BaseSlot> site;
        if (!top || !CheckToSite(*top, site, false)) continue;
        for (const auto& pile : _siteSlotList) {
            // The pile that would receive the card is not searched for the follow-up.
            if (pile == site) continue;
            bool willFlip = false;
            run.clear();
            pile->GetCanMoveCards(run, willFlip);
            for (int k = static_cast<int>(run.size()) - 1; k >= 0; --k) {
                if (!collect->CheckCanContinue(run[static_cast<size_t>(k)].get())) continue;
                std::shared_ptr<BaseSlot> unused;
                // The follow-up must move the whole run or uncover a card that a foundation
                // accepts; otherwise the take-back gains nothing.
                if (k == 0 || CheckToCollect(*run[static_cast<size_t>(k - 1)], unused)) {
                    card = top;
                    toSite = site;
                    return true;
                }
            }
        }
    }
    return false;
}

// Tests the waste cards that drawing can bring to the top. fixIndex is an output for
// CheckDeckCanMove and is set on every exit, 0 for an empty waste or Vegas scoring.
bool GamePlayManager::CheckDrawCanMove(int32_t& fixIndex) const {
    fixIndex = 0;
    if (!_drawSlot || _drawSlot->slotCount() == 0) return false;
    std::shared_ptr<BaseSlot> to;
    // Vegas scoring has no redeal, as CheckDeckTip shows too, so only the present top card can be
    // played.
    if (GameModeExtend::IsVegasScoreMode(_scoreHandle.mode()))
        return CheckCardToMove(*_drawSlot->GetTopCard(), to, false);
    int fix = 0;
    // GetDrawReachIndices fills fix while the range is evaluated, once and before the first pass.
    // The copy after the loop is needed when no index is returned.
    for (int index : rules::GetDrawReachIndices(_drawSlot->slotCount(), DrawCount(), fix)) {
        fixIndex = fix;
        if (CheckCardToMove(*(*_drawSlot)[index], to, false)) return true;
    }
    fixIndex = fix;
    return false;
}

// Tests the stock cards that drawing can reach, given the offset that CheckDrawCanMove worked out
// from the waste.
bool GamePlayManager::CheckDeckCanMove(int32_t fixStartIdx) const {
    if (!_deckSlot || _deckSlot->slotCount() == 0) return false;
    std::shared_ptr<BaseSlot> to;
    for (int index : rules::GetDeckReachIndices(_deckSlot->slotCount(), DrawCount(), fixStartIdx))
        if (CheckCardToMove(*(*_deckSlot)[index], to, false)) return true;
    return false;
}

// False means the game is stuck. Cards left in the stock are not a move by themselves; one of
// those that drawing can reach must fit somewhere.
bool GamePlayManager::CheckAnyValidMove() const {
    CardList cards;
    std::shared_ptr<BaseSlot> to;
    if (TryGetSiteVaildMove(cards, to)) return true;
    int32_t fixIndex = 0;
    // The order matters: the first call sets the fixIndex that the second uses, and || guarantees
    // that it runs first.
    if (CheckDrawCanMove(fixIndex) || CheckDeckCanMove(fixIndex)) return true;
    std::shared_ptr<Card> card;
    return TryGetCanUndoSite(card, to);
}

// --- the hint button and the idle hint

void GamePlayManager::Hint() {
    if (!_inOperateState()) return;
    auto module = Zanvo::Z::Module<GamePlayModule>();
    // Reported before the search, so a press that finds no move is counted as well.
    if (auto reporter = IResourceEvent::Current(); reporter && module)
        reporter->CommonResUse(Kuzo::KZCResType::hint, module->GetCurrentUseTo(), 1, 0, {});
    _autoTipTimer->Reset(_tipTimeGap);
    _autoWinTimer->Reset(0);
    const bool any = CheckAnyValidMove();
    PlaySound(kHintSound);
    if (!any) {
        SendUILose(true);
        return;
    }
    // ShowTip does nothing while _tipSeq is set, so a hint still on display has to be removed
    // first.
    HideTip();
    ShowTip(false);
}

void GamePlayManager::AutoTip() {
    // After the tutorial, idle hints follow the player's setting and pulse. During it they ignore
    // the setting and slide to the target like a requested hint.
    if (!_newGuidData || _newGuidData->_hasPassGuide.value()) {
        if (_playerData && _playerData->Hint()) ShowTip(true);
    } else {
        ShowTip(false);
    }
}

void GamePlayManager::ShowTip(bool isAuto) {
    auto module = Zanvo::Z::Module<GamePlayModule>();
    if (module && !module->CheckCanHint(_gameMode)) return;
    // One hint at a time, and none while input is blocked or the automatic win is running.
    if (!_inOperateState() || !_allowOperate || _inAutoWin || _tipSeq) return;
    if (_desk) _desk->HideArrow();
    CardList group;
    std::shared_ptr<BaseSlot> to;
    if (GuideLocked()) {
        // Under the tutorial lock the script decides. Otherwise the order is tableau, waste top,
        // take-back from a foundation and, last, the stock.
        getCurrentTip(group, to);
    } else if (!TryGetSiteVaildMove(group, to)) {
        std::shared_ptr<Card> card;
        if (TryGetDrawVaildMove(card, to) || TryGetCanUndoSite(card, to)) group = {card};
    }
    if (!group.empty() && to) {
        ShowTipGroup(group, to, isAuto);
    } else if (!CheckDeckTip(isAuto)) {
        return;
    }
    // The idle timer rests while a hint is shown; HideTip starts it again. With nothing to show,
    // the return above leaves the timer running.
    _autoTipTimer->SetEnable(false, false);
}

void GamePlayManager::ShowTipGroup(const CardList& group, const std::shared_ptr<BaseSlot>& to, bool isAuto) {
    auto seq = engine::tween::NewSequence();
    // Separate tip cards are laid over the real ones and animated, so the game's cards do not
    // move. A group longer than the tip list is shown in part.
    for (size_t i = 0; i < group.size() && i < _tipCardList.size(); ++i) {
        const auto& tip = _tipCardList[i];
        const auto& card = group[i];
        tip->SetIdle();
        if (card->data()) tip->SetData(*card->data());
        tip->SetPosition(card->position());
        tip->SetSortOrder(kTipOrder);
        // An idle hint pulses in place: 0.15 + 5 + 0.3 = 5.45 seconds with the tail. A requested
        // one slides to the target in 0.15 + 0.8 + 0.3 = 1.25 seconds.
        if (isAuto)
            seq->Insert(kTipStart, Pulse(*tip));
        else
            seq->Insert(kTipStart, tip->MoveTo(to->GetNextPos(static_cast<int32_t>(i) + 1), kSlideTime));
    }
    seq->AppendInterval(kTipTail);
    std::weak_ptr<ZLogic> weak = weak_from_this();
    seq->OnComplete([weak] {
        if (auto m = std::static_pointer_cast<GamePlayManager>(weak.lock()); m && !m->isDestroyed()) {
            m->_tipSeq = nullptr;  // ended by itself: nothing to kill
            m->HideTip();
        }
    });
    _tipSeq = seq;
    if (isAuto)
        if (auto pile = group.front()->slot())
            if (auto top = pile->GetTopCard()) ShowDeskTip(top->position());
    SendUINewPlayMoveTip(*group.front(), to);
}

bool GamePlayManager::CheckDeckTip(bool isAuto) {
    if (!_deckSlot || !_desk) return false;
    std::weak_ptr<ZLogic> weak = weak_from_this();
    if (_deckSlot->slotCount() == 0) {
        // An empty stock can be hinted only if a redeal is possible, which needs cards in the
        // waste and a scoring mode other than Vegas.
        if (!_drawSlot || _drawSlot->slotCount() == 0 ||
            GameModeExtend::IsVegasScoreMode(_scoreHandle.mode()))
            return false;
        _desk->ShowDeckTip([weak] {
            if (auto m = std::static_pointer_cast<GamePlayManager>(weak.lock()); m && !m->isDestroyed())
                m->HideTip();
        });
        if (isAuto) ShowDeskTip(_deckSlot->originPos());
        return true;
    }
    // As long as the stock has cards, drawing is offered without checking whether a drawn card
    // would fit. Hint makes that check beforehand through CheckAnyValidMove.
    auto top = _deckSlot->GetTopCard();
    const auto& tip = _tipCardList.front();
    tip->SetIdle();
    tip->SetData(CardData(ECardSuit::Hearts, 1, false));
    tip->SetPosition(top->position());
    tip->SetSortOrder(kTipOrder);
    auto seq = engine::tween::NewSequence();
    seq->Append(Pulse(*tip));
    seq->OnComplete([weak] {
        if (auto m = std::static_pointer_cast<GamePlayManager>(weak.lock()); m && !m->isDestroyed()) {
            m->_tipSeq = nullptr;  // ended by itself: nothing to kill
            m->HideTip();
        }
    });
    _tipSeq = seq;
    ShowDeskTip(top->position());
    SendUINewPlayDeskTip();
    return true;
}

void GamePlayManager::ShowDeskTip(engine::Vector3 pos) {
    if (!_desk) return;
    // pos is a copy, so lowering it for the arrow does not affect the card. The drop depends on
    // the orientation of the table.
    pos.y -= TableOrientation::IsLandscape() ? kArrowDropLandscape : kArrowDropPortrait;
    _desk->ShowArrow(pos);
}

// Removes any hint and restarts the idle countdown. It may be called with no hint showing, as the
// deal and load paths do.
void GamePlayManager::HideTip() {
    // The member is emptied before Kill, so code that runs during the kill already finds no hint
    // active.
    auto seq = std::move(_tipSeq);
    _tipSeq = nullptr;
    if (seq && seq->IsActive()) seq->Kill();
    for (const auto& tip : _tipCardList) {
        // Pulse scales the transform directly and can be stopped between two legs, so the tip's
        // own scale is written back before the card is used again.
        tip->SetScale(tip->scale());
        tip->Hide();
    }
    if (_desk) _desk->HideArrow();
    if (_autoTipTimer) {
        _autoTipTimer->SetEnable(true, true);
        _autoTipTimer->Reset(_tipTimeGap);
    }
}

// --- the new player's text tips

namespace {

bool NewPlayerTips(const std::shared_ptr<Archive>& archive, const std::shared_ptr<PlayerData>& player) {
    // Text tips are for a first-time player in the first game: a TotalPlay of 0 or 1 still shows
    // them, 2 does not.
    return archive && player && player->FirstPlayer() && archive->GamePlayRecord()->TotalPlay(true) <= 1;
}

void SendNewPlayTip(std::string text) {
    MsgEventSystem::instance().Broadcast(GamePlayUIEvent(EGPEventType::NewPlayTip, std::move(text)));
}

}  // namespace

void GamePlayManager::SendUINewPlayMoveTip(const Card& card, const std::shared_ptr<BaseSlot>& to) {
    if (!to || !NewPlayerTips(_archive, _playerData)) return;
    // The caller passes the front card of the group, the one that will lie on the target, so a run
    // of 7, 6, 5 is announced by its 7.
    const std::string rank = CardData::Num2Str(card.number());
    std::string text;
    if (to->kind() == rules::EPileKind::Collect) {
        text = Zanvo::ZTools::GetLanguageText(static_cast<int>(EText::NewPlayMoveCollectTip), rank);
    } else if (auto top = to->GetTopCard()) {
        text = Zanvo::ZTools::GetLanguageText(static_cast<int>(EText::NewPlayMoveSiteTip), rank,
                                              CardData::Num2Str(top->number()));
    } else {
        text = Zanvo::ZTools::GetLanguageText(static_cast<int>(EText::NewPlayMoveEmptyTip), rank);
    }
    SendNewPlayTip(std::move(text));
}

void GamePlayManager::SendUINewPlayDeskTip() {
    if (!NewPlayerTips(_archive, _playerData)) return;
    SendNewPlayTip(Zanvo::ZTools::GetLanguageText(static_cast<int>(EText::NewPlayDeskTip)));
}

}  // namespace solitaire
