// GamePlayManager: the easier-deal exchange. A face-down tableau card about to be turned up may first swap
// faces with another face-down tableau card that would be playable at once, for players who lose often
// (EasierStrategy holds the condition). Only the two cards' faces change; their places in the piles stay.
#include <algorithm>

#include "app/archive/archive.h"
#include "app/records/game_difficulty_data.h"
#include "app/records/game_play_data.h"
#include "framework/entry/z.h"
#include "game/cards/card.h"
#include "game/data/easier_strategy.h"
#include "game/flow/game_play_manager.h"
#include "game/piles/card_collect_slot.h"
#include "game/piles/card_deck_slot.h"
#include "game/piles/card_draw_slot.h"
#include "game/piles/card_site_slot.h"
#include "game/rules/klondike_rules.h"

namespace solitaire {

// The cast is unchecked, so from must be a tableau pile. An empty pile is left alone.
void GamePlayManager::DoStrategyFlip(const std::shared_ptr<BaseSlot>& from) {
    auto site = std::static_pointer_cast<CardSiteSlot>(from);
    if (!site->GetTopCard()) return;
    auto flip = [site] { site->FlipTopCard(true); };
    // After an exchange CheckEasierChange has already run flip and returns true; false means it is
    // still due. Either way the card is turned once.
    if (!CheckEasierChange(site, flip)) flip();
    // The turned card's entry: that of its (possibly new) face while it lay face down.
    auto top = site->GetTopCard();
    // If the card was 5 and took the face 109, -109 is removed here, while -5 stays for the card
    // that still lies face down.
    auto& dark = _gameplayData->_darkCardsList;
    if (auto it = std::find(dark.begin(), dark.end(), -top->code()); it != dark.end()) dark.erase(it);
}

bool GamePlayManager::reachEasierCondition() const {
    if (!_archive || !mGameDifficultyData) return false;
    return EasierStrategy::reachEasierCondition(*_archive->GamePlayRecord(), *mGameDifficultyData, _gameMode);
}

void GamePlayManager::refreshValues() {
    if (mGameDifficultyData) EasierStrategy::refreshValues(*mGameDifficultyData);
}

// Exchanges only when the card about to turn is of no use itself. The first valid entry in the
// order of the dark list is taken, and true means that the callback has run as well.
bool GamePlayManager::CheckEasierChange(const std::shared_ptr<CardSiteSlot>& slot,
                                        std::function<void()> endCallBack) {
    if (!mGameDifficultyData && _archive) mGameDifficultyData = _archive->GameDifficultyData();
    mEndCallBack = std::move(endCallBack);
    mFlipCard = slot->GetTopCard();
    mNewCard = nullptr;
    if (mFlipCard && _gameplayData && reachEasierCondition() && !isValidDarkCard(*mFlipCard)) {
        const auto entries = _gameplayData->_darkCardsList;
        for (int32_t entry : entries) {
            Zanvo::Z::LogWarning("找一张有效暗牌替换 cardCode == " + std::to_string(entry));
            // Entries hold negated codes, so -107 leads to card 107.
            auto found = _code2CardDict.find(-entry);
            if (found == _code2CardDict.end()) {
                Zanvo::Z::LogError("CheckEasierChange 不存在该牌 code == " + std::to_string(entry));
                continue;
            }
            const auto card = found->second;
            if (card == mFlipCard || card->show() || !isValidDarkCard(*card)) continue;
            mNewCard = card;
            refreshValues();
            return changeDarkCards(mFlipCard, card);
        }
    }
    // Each path without an exchange ends here, also when the condition was not met.
    if (mGameDifficultyData) mGameDifficultyData->ContinuousTimes(0);
    return false;
}

// A card counts as useful if it can move itself, if a run from another tableau pile can go onto
// it, or if a draw or deck card can act as a bridge. For a black 9 that bridge may be a red 8,
// provided another pile has a black 7 to put on it.
bool GamePlayManager::isValidDarkCard(const Card& card) const {
    std::shared_ptr<BaseSlot> to;
    if (CheckCardToMove(card, to, false)) return true;
    // The card's own pile is left out of the search for runs, for the bridge card too.
    auto own = card.slot();
    if (checkSiteToCard(card, own)) return true;
    int32_t fixIndex = 0;
    std::shared_ptr<Card> from;
    // The order matters: the draw check fills fixIndex whatever its result, and the deck check
    // below starts from it.
    if (checkDrawCanMoveToCard(card, fixIndex, from) && checkSiteToCard(*from, own)) return true;
    if (checkDeckCanMoveToCard(card, fixIndex, from) && checkSiteToCard(*from, own)) return true;
    Zanvo::Z::LogWarning("isValidDarkCard " + std::to_string(card.code()) + "  valid == " + "False");
    return false;
}

bool GamePlayManager::changeDarkCards(const std::shared_ptr<Card>& oldRef,
                                      const std::shared_ptr<Card>& newRef) {
    // Copies: a reference may point into the code map, which is rewritten below.
    const auto oldCard = oldRef;
    const auto newCard = newRef;
    auto text = [&](const char* head) {
        return std::string(head) + "oldCard : " + std::to_string(oldCard->code()) +
               "  newCard : " + std::to_string(newCard->code());
    };
    Zanvo::Z::LogWarning(text("换牌前："));
    // Both faces are copied out before either card is written, so the second SetData still has the
    // old face to give.
    const CardData oldFace = *oldCard->data();
    const CardData newFace = *newCard->data();
    oldCard->SetData(newFace);
    newCard->SetData(oldFace);
    Zanvo::Z::LogWarning(text("换牌后："));
    // code() now returns the exchanged values, so both keys must be pointed at their new holders.
    // Otherwise a lookup of 109 would find the card that now shows 5.
    _code2CardDict[oldCard->code()] = oldCard;
    _code2CardDict[newCard->code()] = newCard;
    if (mEndCallBack) {
        // Moved out and cleared before the call, so it runs once and a callback stored while it
        // runs is not wiped afterwards.
        auto callback = std::move(mEndCallBack);
        mEndCallBack = nullptr;
        callback();
    }
    return true;
}

// A run that fits is not enough: either the whole movable run goes, or the card it leaves exposed
// can go to a foundation at once. Piles that give neither are passed over.
bool GamePlayManager::checkSiteToCard(const Card& toCard, const std::shared_ptr<BaseSlot>& toSlot) const {
    bool result = false;
    CardList run;
    for (const auto& pile : _siteSlotList) {
        if (pile == toSlot) continue;
        bool willFlip = false;
        run.clear();
        pile->GetCanMoveCards(run, willFlip);
        bool allIn = false;
        std::shared_ptr<Card> newPost;
        if (!checkListCanMoveToCard(toCard, run, allIn, newPost)) continue;
        std::shared_ptr<BaseSlot> unused;
        if (allIn || (newPost && CheckToCollect(*newPost, unused))) result = true;
    }
    return result;
}

// Index 0 is the deepest card of the run. For 9, 8, 7 and a toCard that takes the 8, match is 1,
// so AllIn is false and newPost is the 9 left behind. A match at 0 takes the whole run and leaves
// newPost null.
bool GamePlayManager::checkListCanMoveToCard(const Card& toCard, const CardList& canMoveCards, bool& AllIn,
                                             std::shared_ptr<Card>& newPost) const {
    AllIn = false;
    newPost = nullptr;
    // From the top down; the lowest matching card counts.
    int match = -1;
    for (int i = static_cast<int>(canMoveCards.size()) - 1; i >= 0; --i)
        if (rules::twoCardsCanConnect(toCard.code(), canMoveCards[static_cast<size_t>(i)]->code())) match = i;
    if (match < 0) return false;
    AllIn = match == 0;
    if (match > 0) newPost = canMoveCards[static_cast<size_t>(match - 1)];
    return true;
}

bool GamePlayManager::checkDrawCanMoveToCard(const Card& toCard, int32_t& fixIndex,
                                             std::shared_ptr<Card>& fromCard) const {
    fromCard = nullptr;
    fixIndex = 0;
    if (!_drawSlot || _drawSlot->slotCount() == 0) return false;
    int fix = 0;
    // Called before the top card is tested, because fixIndex must be set even when that card
    // matches and the search ends early. An empty draw pile leaves it at 0.
    auto indices = rules::GetDrawReachIndices(_drawSlot->slotCount(), DrawCount(), fix);
    fixIndex = fix;
    auto top = _drawSlot->GetTopCard();
    if (top && rules::twoCardsCanConnect(toCard.code(), top->code())) {
        fromCard = top;
        return true;
    }
    for (int index : indices) {
        const auto& card = (*_drawSlot)[index];
        // The loop does not stop at a match, so the last one in the order of the indices is
        // returned.
        if (rules::twoCardsCanConnect(toCard.code(), card->code())) fromCard = card;
    }
    return fromCard != nullptr;
}

bool GamePlayManager::checkDeckCanMoveToCard(const Card& toCard, int32_t fixStartIdx,
                                             std::shared_ptr<Card>& fromCard) const {
    fromCard = nullptr;
    if (!_deckSlot || _deckSlot->slotCount() == 0) return false;
    // The card at the highest index is tested on its own and wins over the reach indices.
    const auto& bottom = (*_deckSlot)[_deckSlot->slotCount() - 1];
    if (rules::twoCardsCanConnect(toCard.code(), bottom->code())) {
        fromCard = bottom;
        return true;
    }
    // fixStartIdx carries over the offset from the draw check. As there, a later match replaces an
    // earlier one.
    for (int index : rules::GetDeckReachIndices(_deckSlot->slotCount(), DrawCount(), fixStartIdx)) {
        const auto& card = (*_deckSlot)[index];
        if (rules::twoCardsCanConnect(toCard.code(), card->code())) fromCard = card;
    }
    return fromCard != nullptr;
}

}  // namespace solitaire
