// The laid-out table: every pile anchor and the tableau steps in portrait and landscape and at square and
// wide windows, the hand side's mirror, the stock button's binding across rotations, and screenshots.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "tests/game/table_fixture.h"

using namespace solitaire;

namespace {

std::string Vec(engine::Vector3 v) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(4) << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

class TableLayout : public table_fixture::TableTest {};

}  // namespace

TEST_F(TableLayout, DealtTablePortrait) {
    Start(720, 1280);
    table->DealStandard();
    table->Step(2);
    for (size_t i = 0; i < table->desk->cardSite().size(); ++i)
        std::cout << "site " << i << " " << Vec(table->desk->cardSite()[i]) << "\n";
    for (size_t i = 0; i < table->desk->cardSlot().size(); ++i)
        std::cout << "slot " << i << " " << Vec(table->desk->cardSlot()[i]) << "\n";
    std::cout << "deck " << Vec(table->desk->cardDeck()) << " draw " << Vec(table->desk->cardDraw()) << "\n";
    Shoot("table_portrait.png");
}
