// Texts of the deal tools: whole numbers of their command lines, and the text form of a deal: the 52 card
// codes (suit * 100 + number) separated by commas, spaces or semicolons; first the tableau, pile 1 to pile 7
// with 1 to 7 cards each, every pile bottom card first (its last card lies face up), then the 24 stock cards,
// the first to be drawn first.
#pragma once

#include <string>

#include "game/rules/klondike_position.h"

namespace content {

// False with the reason when the text is not 52 distinct codes.
bool ParseDeal(const std::string& text, solitaire::rules::KlondikeDeal& deal, std::string& error);
std::string DealText(const solitaire::rules::KlondikeDeal& deal);

// A whole number of 0 or more, nothing else.
bool ParseNumber(const char* text, unsigned long long& out);

}  // namespace content
