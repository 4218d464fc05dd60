// GamePlayManager: the move layer (taps, drops, stock clicks), the one move execution path DoMoveCard, and
// undo.
#include <algorithm>

#include "app/records/game_play_data.h"
#include "app/records/player_data.h"
#include "app/utilities/msg_event_system.h"
#include "engine/core/random.h"
#include "engine/tween/sequence.h"
#include "framework/audio/z_audio_module.h"
#include "framework/entry/z.h"
#include "game/cards/card.h"
#include "game/data/game_mode_extend.h"
#include "game/data/game_play_module.h"
#include "game/desk/game_desk.h"
#include "game/flow/game_play_manager.h"
#include "game/piles/card_collect_slot.h"
#include "game/piles/card_deck_slot.h"
#include "game/piles/card_draw_slot.h"
#include "game/piles/card_site_slot.h"
#include "game/rules/klondike_rules.h"

namespace solitaire {
namespace {

// Taps, drops and stock clicks are turned into a source pile, a target pile and a card list, and
// DoMoveCard then carries out each of them. It changes the piles, the score and the history,
// blocks input, saves the layout and starts the settling animation. When that animation completes,
// OnMoveSettled reopens input and writes the archive. Undo pops the last history entry and sends
// it through DoMoveCard with the two piles swapped, so both directions share the same blocking,
// saving and settling steps.
constexpr int kRefuseSound = 200001;
constexpr int kUndoSound = 200006;
constexpr int kMoveSoundA = 210011;
constexpr int kMoveSoundB = 210012;
constexpr int kComboSoundBase = 210000;

void PlaySound(int id) {
    if (auto audio = Zanvo::Z::AudioModule()) audio->Play(id);
}

bool IsKind(const std::shared_ptr<BaseSlot>& slot, rules::EPileKind kind) {
    return slot && slot->kind() == kind;
}

ScoreSlot ScoreOf(const BaseSlot& slot) {
    // Keeps the result defined if a pile reports a kind that no case matches; it is then scored as
    // a Site pile.
    ESlotKind kind = ESlotKind::Site;
    switch (slot.kind()) {
        case rules::EPileKind::Site:
            kind = ESlotKind::Site;
            break;
        case rules::EPileKind::Collect:
            kind = ESlotKind::Collect;
            break;
        case rules::EPileKind::Draw:
            kind = ESlotKind::Draw;
            break;
        case rules::EPileKind::Deck:
            kind = ESlotKind::Deck;
            break;
    }
    return {kind, slot.slotCount()};
}

}  // namespace

// --- destinations

bool GamePlayManager::CheckCardToMove(const CardList& cards, std::shared_ptr<BaseSlot>& to) const {
    to = nullptr;
    if (cards.empty()) return false;
    if (cards.size() == 1) return CheckCardToMove(*cards.front(), to, false);
    // A run of several cards is never offered to the collect piles, and its front card alone
    // decides whether a site pile takes it.
    return CheckToSite(*cards.front(), to, false);
}

// The short circuit gives collect piles priority over site piles. Both helpers clear the target
// first, so it stays null when neither finds a pile. With sameAllow the card's own site pile
// counts as a target too.
bool GamePlayManager::CheckCardToMove(const Card& card, std::shared_ptr<BaseSlot>& to, bool sameAllow) const {
    return CheckToCollect(card, to) || CheckToSite(card, to, sameAllow);
}

bool GamePlayManager::CheckToCollect(const Card& card, std::shared_ptr<BaseSlot>& to) const {
    to = nullptr;
    auto own = card.slot();
    for (const auto& pile : _collectslotList)
        if (pile != own && pile->CheckCanDrop(card)) {
            to = pile;
            return true;
        }
    return false;
}

bool GamePlayManager::CheckToSite(const Card& card, std::shared_ptr<BaseSlot>& to, bool sameAllow) const {
    to = nullptr;
    auto own = card.slot();
    for (const auto& pile : _siteSlotList)
        if ((sameAllow || pile != own) && pile->CheckCanDrop(card)) {
            to = pile;
            return true;
        }
    return false;
}

// Picks the nearest pile that the cards overlap and that accepts the front card. Unlike the tap
// search, distance decides here and not list order.
bool GamePlayManager::CheckBestDropSlot(const std::shared_ptr<BaseSlot>& from, const CardList& cards,
                                        std::shared_ptr<BaseSlot>& to) {
    to = nullptr;
    if (cards.empty()) return false;
    std::vector<std::shared_ptr<BaseSlot>> candidates;
    // Collect piles go in first and the comparison below is strict, so on equal distance a collect
    // pile beats a site pile. With distances 0.8 (collect), 0.8 (site) and 1.5 (site), the collect
    // pile is kept.
    if (cards.size() == 1) candidates.assign(_collectslotList.begin(), _collectslotList.end());
    candidates.insert(candidates.end(), _siteSlotList.begin(), _siteSlotList.end());
    // Also acts as a limit: a pile at distance 99 or more is never chosen.
    float best = 99;
    for (const auto& pile : candidates) {
        float distance = 0;
        if (pile == from || !pile->CheckInArea(cards, distance) || !pile->CheckCanDrop(*cards.front()))
            continue;
        if (distance < best) {
            best = distance;
            to = pile;
        }
    }
    return to != nullptr;
}

// --- input

void GamePlayManager::OnTapCards(const std::shared_ptr<BaseSlot>& fromSlot, const CardList& cards) {
    if (!fromSlot || cards.empty()) return;
    std::shared_ptr<BaseSlot> to;
    if (CheckCardToMove(cards, to)) {
        DoMoveCard(fromSlot, to, cards, false, false);
        return;
    }
    // No pile takes the cards, so the source pile is laid out again and the cards go idle before
    // they shake. Score, steps and history stay as they were.
    fromSlot->Refresh();
    for (const auto& card : cards) {
        card->SetIdle();
        card->DoShake();
    }
    PlaySound(kRefuseSound);
}

void GamePlayManager::OnDropCards(const std::shared_ptr<BaseSlot>& fromSlot, const CardList& cards) {
    if (!fromSlot || cards.empty()) return;
    std::shared_ptr<BaseSlot> to;
    CheckBestDropSlot(fromSlot, cards, to);
    // Without a target the source is passed as its own target. DoMoveCard then changes no pile,
    // step, score or history and only slides the cards back into place.
    DoMoveCard(fromSlot, to ? to : fromSlot, cards, false, false);
}

void GamePlayManager::OnClickDeck() {
    if (!_allowOperate || !_deckSlot) return;
    HideTip();
    auto module = Zanvo::Z::Module<GamePlayModule>();
    const int drawCount = module ? module->GetDrawCount(_gameMode) : 1;
    const bool canRedeal = !GameModeExtend::IsVegasScoreMode(_scoreHandle.mode());
    auto click = rules::GetDeckClick(_deckSlot->slotCount(), _drawSlot->slotCount(), drawCount, canRedeal);
    switch (click.kind) {
        case rules::EDeckClick::Draw:
            DoMoveCard(_deckSlot, _drawSlot, _deckSlot->GetDrawCard(click.count), false, false);
            break;
        case rules::EDeckClick::NoRedeal: {
            // The dialog may be closed after this manager is gone; the weak pointer turns the
            // callback into a no-op then, and does not keep the manager alive.
            std::weak_ptr<ZLogic> weak = weak_from_this();
            LimitOperate();
            if (GameScreens::ShowDialog)
                GameScreens::ShowDialog(EGameDialog::VegasDeskTip, [weak] {
                    if (auto m = std::static_pointer_cast<GamePlayManager>(weak.lock())) m->BackGame();
                });
            else
                BackGame();
            // Leaves the function, not just the switch, so the stock count is not sent and the
            // timers are not reset.
            return;
        }
        case rules::EDeckClick::Redeal: {
            CardList waste;
            _drawSlot->GetAllCard(waste);
            // The pile is turned over as a whole: cards listed 1, 2, 3 go to the deck as 3, 2, 1.
            // The redeal is an ordinary move, so it counts a step and can be undone.
            std::reverse(waste.begin(), waste.end());
            DoMoveCard(_drawSlot, _deckSlot, waste, false, false);
            break;
        }
        case rules::EDeckClick::Nothing:
            break;
    }
    SendUIDeckNum();
    _autoTipTimer->Reset(0);
    _autoWinTimer->Reset(0);
}

// --- execution

void GamePlayManager::DoStrategyFlip(const std::shared_ptr<BaseSlot>& from) {
    // The easier-deal rule may exchange the card first once it is in; the turn-up is the same.
    auto site = std::static_pointer_cast<CardSiteSlot>(from);
    // The cast above is unchecked, so callers must make sure the pile is a Site pile, as
    // DoMoveCard does.
    auto top = site->GetTopCard();
    if (!top) return;
    site->FlipTopCard(true);
    auto& dark = _gameplayData->_darkCardsList;
    // The list holds negated codes: a card with code 12 is looked up as -12. An entry that is not
    // found is ignored.
    if (auto it = std::find(dark.begin(), dark.end(), -top->code()); it != dark.end()) dark.erase(it);
}

void GamePlayManager::DoMoveCard(const std::shared_ptr<BaseSlot>& from, const std::shared_ptr<BaseSlot>& to,
                                 const CardList& cards, bool undo, bool magic) {
    if (!from || !to || !_gameplayData) return;
    // A new move withdraws the auto-win offer at once.
    _canAutoWin = false;
    int32_t score = 0;
    // Equal piles mean a drop that goes back; only magic lets such a move count.
    if (from != to || magic) {
        from->RemoveCards(cards);
        to->AddCards(cards);
        // Undo counts as a step as well: undoing after step 10 leaves 11, not 9.
        _gameplayData->step += 1;
        // An undo must not flip, score or enter the history. Undo has already turned the card back
        // and taken off the score, and a new entry would make the next undo reverse this one.
        if (!undo) {
            bool flip = false;
            if (IsKind(from, rules::EPileKind::Site)) {
                // The cards have already left, so this is the card they uncovered.
                auto top = from->GetTopCard();
                if (top && !top->show()) {
                    DoStrategyFlip(from);
                    flip = true;
                }
            }
            // Both pile counts are read after the transfer. Moving 3 cards from a pile of 5 onto a
            // pile of 2 passes counts of 2 and 5.
            score = _scoreHandle.GetMoveScore(ScoreOf(*from), ScoreOf(*to),
                                              static_cast<int32_t>(cards.size()), flip);
            _gameplayData->score += score;
            _history.Push(from, to, cards, score, flip);
        }
        if (IsKind(from, rules::EPileKind::Site) || IsKind(from, rules::EPileKind::Draw))
            from->DoSortMove(kSourceSortTime);
        if (_state == EGameState::Ready) _state = EGameState::Play;
    }
    const bool toCollect = IsKind(to, rules::EPileKind::Collect);
    // A scoring move to a collect pile stays silent here because OnMoveSettled plays the combo
    // sound for it.
    if (!toCollect || score <= 0)
        PlaySound(engine::Random::Global().Range(0, 2) == 1 ? kMoveSoundA : kMoveSoundB);
    SendUIScoreStep();
    SendUIUndoState();
    // Stays off until OnMoveSettled, so no stock click or undo can start while the cards are still
    // travelling.
    _allowOperate = false;
    // The position reaches the record at once; the archive is written when the move has settled.
    SaveGamePlayLayout();
    auto seq = to->DoSortMove(_inAutoWin ? kAutoWinSettleTime : kSettleTime);
    std::weak_ptr<ZLogic> weak = weak_from_this();
    // Ties the completion to this deal. If another deal has begun by then, the serials differ and
    // the old move is dropped.
    const int32_t serial = _dealSerial;
    seq->SetEase(engine::Ease::Linear).OnComplete([weak, serial, from, to, cards, undo, score] {
        auto m = std::static_pointer_cast<GamePlayManager>(weak.lock());
        if (m && !m->isDestroyed() && m->_dealSerial == serial)
            m->OnMoveSettled(from, to, cards, undo, score);
    });
}

void GamePlayManager::OnMoveSettled(std::shared_ptr<BaseSlot> from, std::shared_ptr<BaseSlot> to,
                                    CardList cards, bool undo, int32_t score) {
    (void)undo;
    if (IsKind(to, rules::EPileKind::Collect)) {
        if (!cards.empty()) cards.front()->ShowEffect();
        if (!_inAutoWin && score > 0) {
            // From a combo of 0, the first scoring move gives 1 and plays 210001, the next 210002,
            // until kMaxCombo holds the number.
            _collectCombo = std::min(_collectCombo + 1, kMaxCombo);
            PlaySound(kComboSoundBase + _collectCombo);
        }
    } else {
        // A settle on a pile of another kind breaks the streak, including a stock draw or cards
        // sliding back to their source.
        _collectCombo = 0;
    }
    (void)from;
    // The automatic collection and the auto-win run continue from here once they are in.
    if (!_inOperateState()) return;
    _allowOperate = true;
    _checkWinlose = true;
    SaveGamePlayLayout();
    WriteArchive();
}

// --- undo

void GamePlayManager::Undo() {
    // DoMoveCard clears _allowOperate, so a second undo cannot pop an entry until the first has
    // settled.
    if (!_allowOperate || !_inOperateState()) return;
    auto entry = _history.Pop();
    if (!entry) return;
    // Must come before the cards return: the uncovered card is still on top now, while afterwards
    // the flip would hit a returned card.
    if (entry->flip && IsKind(entry->from, rules::EPileKind::Site)) {
        auto site = std::static_pointer_cast<CardSiteSlot>(entry->from);
        site->FlipTopCard(false);
    }
    CardList cards = entry->cards;
    // Moves to or from the deck turn the order over, so the way back does too: cards drawn as A,
    // B, C return as C, B, A.
    if (IsKind(entry->to, rules::EPileKind::Deck) || IsKind(entry->from, rules::EPileKind::Deck))
        std::reverse(cards.begin(), cards.end());
    // Taken off before DoMoveCard, which adds no score for an undo but sends the score to the
    // screen.
    _gameplayData->score -= entry->score;
    DoMoveCard(entry->to, entry->from, cards, true, false);
    PlaySound(kUndoSound);
    _autoTipTimer->Reset(0);
    _autoWinTimer->Reset(0);
    SendUIDeckNum();
    if (_desk) _desk->HideArrow();
    HideTip();
}

}  // namespace solitaire
