// The Klondike rules over card codes and pile contents: what a pile accepts, what may be lifted from it,
// what a stock click does, which moves a hint counts as useful, and which waste and stock cards drawing can
// bring to the top. Piles are given as save codes (negative = face down) in their list order: bottom card
// first, except the stock, whose first entry is its top card (the next to be drawn).
#pragma once

#include <span>
#include <vector>

#include "game/rules/card_code.h"

namespace solitaire::rules {

// Tableau column, foundation, waste, stock.
enum class EPileKind {
    Site,
    Collect,
    Draw,
    Deck,
};

// fromCode fits onto toCode in a tableau column: the other colour and one lower. Faces are not looked at.
bool twoCardsCanConnect(int toCode, int fromCode);

// Whether a pile whose top card has the save code topSaveCode (0: the pile is empty) accepts a group whose
// lowest card is code. A column takes a King when empty, else the card that fits onto its face-up top; a
// foundation takes an Ace when empty, else the next card of its suit; the waste and the stock take nothing.
bool CheckCanDrop(EPileKind kind, int topSaveCode, int code);

// Whether code would fit onto the foundation top collectTopCode (0: empty) as onto a column's top.
bool CheckCanContinue(int collectTopCode, int code);

// The code a foundation with the top collectTopCode takes next; -1 when it is empty (14, 114, ... after a
// King, which no card has).
int GetNextTargetCardCode(int collectTopCode);

// Index of the lowest card of a column's movable run (its face-up cards on top); the column's size when the
// top lies face down or the column is empty. willFlip: a face-down card lies under that run.
int GetCanMoveStart(std::span<const int> site, bool& willFlip);

// Whether the card at index of a pile may be picked up: in a column any face-up card (with the cards above
// it), in a foundation or the waste the top card, in the stock the card at index 0.
bool CanOperate(EPileKind kind, std::span<const int> pile, int index);

// Whether moving cardsCount cards from a column of fromCount cards to a pile of toKind holding toCount
// cards gains something: a foundation always; an empty column unless the whole column moves; a column with
// cards only when the move empties the source or uncovers a face-down card (willFlip).
bool IsSiteValidMove(EPileKind toKind, int toCount, int fromCount, int cardsCount, bool willFlip);

// What a click on the stock does: draw min(drawCount, stock) cards onto the waste; with an empty stock give
// the whole waste back (top card first, so the stock is drawn in the old order again), or refuse when
// redeals are not allowed (Vegas scoring); with stock and waste empty nothing happens.
enum class EDeckClick {
    Draw,
    Redeal,
    NoRedeal,
    Nothing,
};
struct DeckClick {
    EDeckClick kind = EDeckClick::Nothing;
    int count = 0;  // cards that move
};
DeckClick GetDeckClick(int deckCount, int wasteCount, int drawCount, bool canRedeal);

// Waste indices (bottom first) that drawing brings to the top, in the order a search tries them: d-1,
// 2d-1, ... and then the top card. fixIndex = -(wasteCount mod d), the offset of the stock walk below.
std::vector<int> GetDrawReachIndices(int wasteCount, int drawCount, int& fixIndex);
// Stock indices (top first) that drawing brings to the top, in search order: with d > 1 first
// fixStartIdx+d-1 and every d further, then d-1, 2d-1, ..., then the bottom card.
std::vector<int> GetDeckReachIndices(int deckCount, int drawCount, int fixStartIdx);

}  // namespace solitaire::rules
