/*
 * Answers questions about Klondike moves purely from the codes and piles passed in, keeping no
 * state between calls. Fit checks compare suit and number, while lifting checks read a save code's
 * sign to tell face-up cards from face-down ones. The two reach functions form a pair: the offset
 * from the waste walk feeds the stock walk, so both need the same draw count.
 */
#include "game/rules/klondike_rules.h"

#include <algorithm>

namespace solitaire::rules {

bool twoCardsCanConnect(int toCode, int fromCode) {
    return !SameColour(SuitOf(toCode), SuitOf(fromCode)) && NumOf(toCode) == NumOf(fromCode) + 1;
}

bool CheckCanDrop(EPileKind kind, int topSaveCode, int code) {
    switch (kind) {
        case EPileKind::Site:
            if (topSaveCode == 0) return NumOf(code) == kKing;
            // A face-down top is negative and is refused before its suit or number is read.
            return topSaveCode > 0 && twoCardsCanConnect(topSaveCode, code);
        case EPileKind::Collect:
            if (topSaveCode == 0) return NumOf(code) == kAce;
            return SuitOf(code) == SuitOf(topSaveCode) && NumOf(code) == NumOf(topSaveCode) + 1;
        case EPileKind::Draw:
        case EPileKind::Deck:
            return false;
    }
    return false;
}

bool CheckCanContinue(int collectTopCode, int code) {
    return collectTopCode != 0 && code != 0 && twoCardsCanConnect(collectTopCode, code);
}

int GetNextTargetCardCode(int collectTopCode) {
    if (collectTopCode == 0) return -1;
    return GetCode(SuitOf(collectTopCode), NumOf(collectTopCode) + 1);
}

int GetCanMoveStart(std::span<const int> site, bool& willFlip) {
    int start = static_cast<int>(site.size());
    while (start > 0 && site[start - 1] > 0)
        --start;
    // Three face-down cards under two face-up ones give start 3 of 5, so true; a face-down top
    // leaves start at 5, with no run to lift.
    willFlip = start > 0 && start < static_cast<int>(site.size());
    return start;
}

bool CanOperate(EPileKind kind, std::span<const int> pile, int index) {
    int count = static_cast<int>(pile.size());
    if (index < 0 || index >= count) return false;
    switch (kind) {
        case EPileKind::Site:
            return pile[index] > 0;
        case EPileKind::Collect:
        case EPileKind::Draw:
            return index == count - 1;
        case EPileKind::Deck:
            return index == 0;
    }
    return false;
}

bool IsSiteValidMove(EPileKind toKind, int toCount, int fromCount, int cardsCount, bool willFlip) {
    if (toKind == EPileKind::Collect) return true;
    if (toCount == 0) return cardsCount != fromCount;
    return cardsCount == fromCount || willFlip;
}

DeckClick GetDeckClick(int deckCount, int wasteCount, int drawCount, bool canRedeal) {
    if (deckCount > 0) return {EDeckClick::Draw, std::min(std::max(drawCount, 1), deckCount)};
    // Tested before the waste, so two empty piles without redeals give NoRedeal, not Nothing.
    if (!canRedeal) return {EDeckClick::NoRedeal, 0};
    if (wasteCount > 0) return {EDeckClick::Redeal, wasteCount};
    return {EDeckClick::Nothing, 0};
}

std::vector<int> GetDrawReachIndices(int wasteCount, int drawCount, int& fixIndex) {
    std::vector<int> indices;
    fixIndex = 0;
    if (wasteCount <= 0) return indices;
    int d = std::max(drawCount, 1);
    fixIndex = -(wasteCount % d);
    for (int i = d - 1; i < wasteCount; i += d)
        indices.push_back(i);
    // With draw 3, a waste of 7 gives 2, 5, 6, but a waste of 6 gives 2, 5, 5: the top card can be
    // listed twice.
    indices.push_back(wasteCount - 1);
    return indices;
}

std::vector<int> GetDeckReachIndices(int deckCount, int drawCount, int fixStartIdx) {
    std::vector<int> indices;
    if (deckCount <= 0) return indices;
    int d = std::max(drawCount, 1);
    // These cards come up after a redeal, when groups count from the first waste card again: with
    // 7 waste cards, draw 3 and offset -1, the walk starts at stock index 1, the ninth card
    // overall.
    if (d > 1)
        for (int i = std::max(fixStartIdx + d - 1, 0); i < deckCount; i += d)
            indices.push_back(i);
    for (int i = d - 1; i < deckCount; i += d)
        indices.push_back(i);
    indices.push_back(deckCount - 1);
    return indices;
}

}  // namespace solitaire::rules
