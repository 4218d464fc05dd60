// The piles with the table's real cards: the stock's order, the waste's fan by hand side, lifted groups,
// shadows, the position cache's edge, animated re-sorts, and what each kind lets go of and takes.
#include <gtest/gtest.h>

#include "app/archive/archive.h"
#include "game/desk/table_orientation.h"
#include "tests/desktop/table_fixture.h"

using namespace solitaire;
using engine::Vector3;

namespace {

class Piles : public table_fixture::TableTest {
protected:
    void SetUp() override { Start(720, 1280); }
    std::shared_ptr<Card> C(int code) { return table->CardOf(code); }
    std::vector<int> Codes(const BaseSlot& pile) { return pile.GetDataCodeList(); }
    int Logged(const std::string& text) {
        int n = 0;
        for (const auto& line : app->Logs().Lines())
            n += line.level == engine::LogLevel::Error && line.text == text;
        return n;
    }
};

}  // namespace

TEST_F(Piles, TheStockTakesCardsOnTopAndARedealKeepsTheDrawingOrder) {
    table->Deal({}, {});
    table->deck->AddCards({C(1), C(2), C(3)});
    EXPECT_EQ(Codes(*table->deck), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(table->deck->GetTopCard(), C(3));
    EXPECT_EQ(table->deck->GetDrawCard(2).size(), 2u);
    EXPECT_EQ(table->deck->GetDrawCard(5).size(), 3u);
    EXPECT_EQ(table->deck->slotCount(), 3);
    CardList lifted{C(1)};
    table->deck->GetTapList(C(3), lifted);
    EXPECT_TRUE(lifted.empty());

    // Drawn one at a time, then given back: the first card drawn is drawn first again.
    table->Deal({}, {5, 6, 7});
    for (int i = 0; i < 3; ++i) {
        table->ClickDeck();
        ASSERT_TRUE(table->Settle());
    }
    EXPECT_EQ(Codes(*table->draw), (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(C(7)->show());
    table->ClickDeck();
    ASSERT_TRUE(table->Settle());
    EXPECT_EQ(Codes(*table->deck), (std::vector<int>{5, 6, 7}));
    EXPECT_FALSE(C(5)->show());
    EXPECT_EQ(table->draw->slotCount(), 0);
}

TEST_F(Piles, TheWasteFansTowardTheMiddleByHandSide) {
    auto player = Zanvo::Z::ArchiveModule<Archive>()->playerData();
    const float scale = TableOrientation::CardScale();
    const Vector3 step = Vector3{-CardDefine::slotOffsetX, 0, 0.01f} * scale;
    table->Deal({}, {});
    table->draw->AddCards({C(1)});
    const auto anchor = table->draw->originPos();
    EXPECT_EQ(table->draw->GetSortPos(0), anchor);
    player->SetHandType(EHandType::Left);
    EXPECT_NEAR(table->draw->GetSortPos(0).x - table->draw->originPos().x,
                2 * CardDefine::slotOffsetX * scale, 1e-6);
    player->SetHandType(EHandType::Right);
    table->draw->AddCards({C(2), C(3), C(4)});
    table->draw->Refresh();
    // Right hand: the top card on the anchor, the one below a step to the left, all others two steps.
    const auto origin = table->draw->originPos();
    EXPECT_EQ(table->draw->GetSortPos(3), origin);
    EXPECT_NEAR(table->draw->GetSortPos(2).x, (origin + step).x, 1e-6);
    EXPECT_NEAR(table->draw->GetSortPos(1).x, (origin + step * 2).x, 1e-6);
    EXPECT_NEAR(table->draw->GetSortPos(0).x, (origin + step * 2).x, 1e-6);
    EXPECT_EQ(table->draw->GetNextPos(5), table->draw->GetSortPos(4));
    // Only the top three cast shadows; in a foundation only the Ace.
    EXPECT_FALSE(C(1)->showShadow());
    EXPECT_TRUE(C(2)->showShadow() && C(3)->showShadow() && C(4)->showShadow());
    table->collects[0]->AddCards({C(101), C(102)});
    table->collects[0]->Refresh();
    EXPECT_TRUE(C(101)->showShadow());
    EXPECT_FALSE(C(102)->showShadow());
}

TEST_F(Piles, WhatEachKindLetsGoOfAndTakes) {
    // A column: K (down), Q, J, 10 (up); lifting the Queen lifts three cards, bottom first.
    table->Deal({{-13, 112, 211, 110}, {-208}}, {1});
    auto column = table->sites[0];
    CardList lifted;
    column->GetTapList(C(112), lifted);
    ASSERT_EQ(lifted.size(), 3u);
    EXPECT_EQ(lifted.front(), C(112));
    EXPECT_EQ(lifted.back(), C(110));
    bool willFlip = false;
    column->GetCanMoveCards(lifted, willFlip);
    EXPECT_EQ(lifted.size(), 3u);
    EXPECT_TRUE(willFlip);
    EXPECT_FALSE(column->IsAllShow());
    EXPECT_FALSE(column->CanOperate(*C(13)));
    EXPECT_TRUE(column->CanOperate(*C(211)));
    // A moving card cannot be lifted from a column.
    C(211)->MoveTo(C(211)->position(), 0.2f);
    EXPECT_FALSE(column->CanOperate(*C(211)));
    column->GetTapList(C(301), lifted);
    EXPECT_TRUE(lifted.empty());
    EXPECT_EQ(Logged("列表中不存在点击的牌？" + std::to_string(C(301)->GetSaveCode())), 1);

    // The 7 of Hearts fits the black 8 of the second column only once it lies face up.
    auto second = table->sites[1];
    EXPECT_FALSE(second->CheckCanDrop(*C(107)));
    second->FlipTopCard(true);
    EXPECT_TRUE(second->CheckCanDrop(*C(107)));
    EXPECT_FALSE(table->sites[2]->CheckCanDrop(*C(12)));
    EXPECT_TRUE(table->sites[2]->CheckCanDrop(*C(13)));

    // A foundation with the Ace and 2 of Hearts takes the 3 of Hearts next; its top card may always go.
    auto foundation = table->collects[0];
    EXPECT_EQ(foundation->GetNextTargetCardCode(), -1);
    EXPECT_TRUE(foundation->CheckCanDrop(*C(101)));
    foundation->AddCards({C(101), C(102)});
    C(101)->Flip(true, false);
    C(102)->Flip(true, false);
    EXPECT_EQ(foundation->GetNextTargetCardCode(), 103);
    EXPECT_TRUE(foundation->CheckCanDrop(*C(103)));
    EXPECT_FALSE(foundation->CheckCanDrop(*C(303)));
    EXPECT_TRUE(foundation->CheckCanContinue(C(1).get()));
    EXPECT_FALSE(foundation->CheckCanContinue(nullptr));
    C(102)->MoveTo(C(102)->position(), 0.2f);
    EXPECT_TRUE(foundation->CanOperate(*C(102)));
    EXPECT_FALSE(foundation->CanOperate(*C(101)));
    // The waste and the stock take nothing by drop.
    EXPECT_FALSE(table->draw->CheckCanDrop(*C(13)));
    EXPECT_FALSE(table->deck->CheckCanDrop(*C(13)));
}

TEST_F(Piles, ReSortsMoveOnlyDisplacedCardsAndEndInPlace) {
    table->DealStandard();
    auto column = table->sites[6];
    auto top = column->GetTopCard();
    top->SetPosition(top->position() + Vector3{0.3f, -0.2f, 0});
    auto seq = column->DoSortMove(0.15f);
    EXPECT_GE(top->order(), Card::kTopOrder);
    EXPECT_EQ(top->state(), Card::ECardState::move);
    EXPECT_EQ((*column)[0]->order(), 100);
    EXPECT_EQ((*column)[0]->state(), Card::ECardState::idle);
    ASSERT_TRUE(app->StepUntil([&] { return !seq->IsActive(); }, 30));
    EXPECT_EQ(top->position(), column->GetSortPos(column->slotCount() - 1));
    EXPECT_EQ(top->order(), 100 + column->slotCount() - 1);
    EXPECT_EQ(top->state(), Card::ECardState::idle);

    // Beyond the cache: an error and the next free place.
    const auto next = column->GetNextPos(1);
    EXPECT_EQ(column->GetSortPos(column->slotCount()), next);
    EXPECT_EQ(Logged("没有该索引的位置: " + std::to_string(column->slotCount())), 1);
    // A face-down card takes half a step.
    EXPECT_NEAR(column->GetSortPos(0).y - column->GetSortPos(1).y, CardDefine::slotOffsetY / 2, 1e-6);
}
