// Card input driven by injected pointer events on a dealt table at 720x1280 (640 pixels per world unit):
// what a press lifts, the drag and tap thresholds on both sides, the drop reach, the tap on empty table, and
// a dragged card sitting rigidly under the pointer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "tests/desktop/table_fixture.h"

using namespace solitaire;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPixelsPerUnit = 640;

class CardInput : public table_fixture::TableTest {
protected:
    void SetUp() override {
        Start(720, 1280);
        table->DealStandard();
        app->StepFrames(1);
    }
    void Press(Vector2 p) {
        app->PointerDown(p);
        app->StepFrames(1);
    }
    void MoveTo(Vector2 p) {
        app->PointerMove(p);
        app->StepFrames(1);
    }
    void Release(Vector2 p) {
        app->PointerUp(p);
        app->StepFrames(1);
    }
    Vector2 At(const std::shared_ptr<Card>& card) { return table->ScreenOf(card->position()); }
    // Press on the card's centre, move the pointer by (dx, dy) pixels in one step, release there.
    void PressMoveRelease(const std::shared_ptr<Card>& card, float dx, float dy) {
        auto p = At(card);
        Press(p);
        MoveTo({p.x + dx, p.y + dy});
        Release({p.x + dx, p.y + dy});
    }
    std::shared_ptr<solitaire::Card> CardOf(int code) { return table->CardOf(code); }
};

}  // namespace

TEST_F(CardInput, APressLiftsTheFaceUpCardAndEverythingOnIt) {
    // A face-down card has no collider: pressing its uncovered strip lifts nothing.
    const auto& column = table->sites[6];
    auto hidden = (*column)[0];
    ASSERT_FALSE(hidden->show());
    Press(table->ScreenOf(hidden->position() + Vector3{0, 0.08f, 0}));
    EXPECT_EQ(table->input->state(), CardOperateHandle::EHandleState::None);
    EXPECT_EQ(table->operateStarts, 0);
    Release(table->ScreenOf(hidden->position() + Vector3{0, 0.08f, 0}));

    // Three face-up cards: pressing the lowest lifts all three, bottom first, with one operation signal.
    table->Deal({{13, 112, 211}}, {});
    app->StepFrames(1);
    auto king = CardOf(13);
    auto strip = table->ScreenOf(king->position() + Vector3{0, 0.08f, 0});
    Press(strip);
    ASSERT_EQ(table->input->operateCards().size(), 3u);
    EXPECT_EQ(table->input->operateCards()[0], king);
    EXPECT_EQ(table->input->operateCards()[2], CardOf(211));
    EXPECT_EQ(table->operateStarts, 1);
    EXPECT_GE(king->order(), Card::kTopOrder);
    Release(strip);
    ASSERT_TRUE(table->Settle());

    // While the tutorial locks the input only the card it expects can be lifted; a refused press is no tap
    // on the empty table either.
    table->input->guideAllows = [](const solitaire::Card& card) { return card.code() == 211; };
    const int starts = table->operateStarts, empties = table->tapEmpties;
    Press(strip);
    Release(strip);
    EXPECT_EQ(table->operateStarts, starts);
    EXPECT_EQ(table->tapEmpties, empties);
    PressMoveRelease(CardOf(211), 0, 0);
    EXPECT_EQ(table->operateStarts, starts + 1);
}

TEST_F(CardInput, DragAndTapThresholdsOnBothSides) {
    // 3 px is 0.0047: no drag step, the card never moves; 4 px is 0.0063: the card is lifted and follows.
    auto king = CardOf(13);
    const auto origin = king->position();
    auto p = At(king);
    Press(p);
    MoveTo({p.x + 3, p.y});
    EXPECT_EQ(king->position(), origin);
    Release({p.x + 3, p.y});
    EXPECT_EQ(table->taps, 1);
    ASSERT_TRUE(table->Settle());

    struct Case {
        float dx;
        bool tap;
    };
    // With the lift of 0.015 the card moves sqrt(dx^2 + 0.015^2): 7 px (0.0109) stays below 0.02, 9 px
    // (0.0141) goes beyond it.
    for (auto c : {Case{4, true}, Case{7, true}, Case{9, false}}) {
        SCOPED_TRACE(c.dx);
        const int taps = table->taps, drops = table->drops;
        auto start = At(king);
        Press(start);
        MoveTo({start.x + c.dx, start.y});
        const auto lifted = king->position();
        EXPECT_NEAR(lifted.x - origin.x, c.dx / kPixelsPerUnit, 1e-4);
        EXPECT_NEAR(lifted.y - origin.y, Card::kDragLift, 1e-4);
        Release({start.x + c.dx, start.y});
        EXPECT_EQ(table->taps, taps + (c.tap ? 1 : 0));
        EXPECT_EQ(table->drops, drops + (c.tap ? 0 : 1));
        ASSERT_TRUE(table->Settle());
        EXPECT_NEAR(king->position().x, origin.x, 1e-5) << "the King has nowhere to go and returns";
    }
}

TEST_F(CardInput, ADropIsTakenJustInsideTheReachAndRefusedJustOutside) {
    // The Queen of Hearts onto the King of Spades one column to the left, its x ending 0.10 or 0.11 from the
    // King's column.
    for (float reach : {0.11f, 0.10f}) {
        SCOPED_TRACE(reach);
        table->DealStandard();
        app->StepFrames(1);
        auto queen = CardOf(112);
        const float dx = (table->sites[0]->originPos().x + reach) - queen->position().x;
        PressMoveRelease(queen, dx * kPixelsPerUnit, 0);
        ASSERT_TRUE(table->Settle());
        const bool taken = reach < BaseSlot::kDropReachX;
        EXPECT_EQ(queen->slot(), taken ? table->sites[0] : table->sites[1]);
        EXPECT_EQ(table->sites[0]->slotCount(), taken ? 2 : 1);
        // The exposed card of the Queen's column turned up.
        EXPECT_EQ((*table->sites[1])[0]->show(), taken);
    }
}

TEST_F(CardInput, ATapSendsTheCardToItsPlaceAndARefusedTapShakes) {
    auto ace = CardOf(301);
    Press(At(ace));
    Release(At(ace));
    ASSERT_TRUE(table->Settle());
    EXPECT_EQ(ace->slot(), table->collects[0]);
    EXPECT_NEAR(ace->position().x, table->collects[0]->originPos().x, 1e-5);

    // The 8 of Diamonds goes onto the black 9 of the column before it.
    auto eight = CardOf(308);
    Press(At(eight));
    Release(At(eight));
    ASSERT_TRUE(table->Settle());
    EXPECT_EQ(eight->slot(), table->sites[5]);

    // The King has no empty column to go to: it shakes where it is, and can be lifted again at once.
    auto king = CardOf(13);
    Press(At(king));
    Release(At(king));
    EXPECT_EQ(king->state(), Card::ECardState::shake);
    EXPECT_EQ(king->slot(), table->sites[0]);
    EXPECT_TRUE(table->sites[0]->CanOperate(*king));
}

TEST_F(CardInput, ATouchOnTheEmptyTableIsReportedOnlyBelowTheTopThirdAndStill) {
    const float h = 1280;
    // Empty table between the foundations and the columns is in the top third.
    Press({360, 1005});
    Release({360, 1005});
    EXPECT_EQ(table->tapEmpties, 0);
    Press({360, 200});
    Release({360, 200});
    EXPECT_EQ(table->tapEmpties, 1);
    // Just below the top third, in the gap between two columns.
    Press({410, h * 2 / 3 - 2});
    Release({410, h * 2 / 3 - 2});
    EXPECT_EQ(table->tapEmpties, 2);
    Press({410, h * 2 / 3 + 2});
    Release({410, h * 2 / 3 + 2});
    EXPECT_EQ(table->tapEmpties, 2);
    // A touch that moved is no tap.
    Press({360, 200});
    MoveTo({380, 210});
    Release({380, 210});
    EXPECT_EQ(table->tapEmpties, 2);
    // Neither is a touch that lifted a card, nor one on a card its pile refuses.
    PressMoveRelease(CardOf(13), 0, 0);
    ASSERT_TRUE(table->Settle());
    EXPECT_EQ(table->tapEmpties, 2);
}

TEST_F(CardInput, ADraggedCardSitsUnderThePointerWithItsShadow) {
    auto nine = CardOf(9);
    const auto origin = nine->position();
    const auto start = At(nine);
    Press(start);
    // Path of several steps; at each the card is exactly at its origin + pointer offset + lift.
    Vector2 pointer = start;
    for (int i = 1; i <= 10; ++i) {
        pointer = {start.x - 9.0f * i, start.y - 31.0f * i};
        MoveTo(pointer);
        const auto pos = nine->position();
        EXPECT_NEAR(pos.x, origin.x + (pointer.x - start.x) / kPixelsPerUnit, 1e-4) << i;
        EXPECT_NEAR(pos.y, origin.y + (pointer.y - start.y) / kPixelsPerUnit + Card::kDragLift, 1e-4) << i;
    }
    EXPECT_EQ(nine->state(), Card::ECardState::operate);
    EXPECT_NEAR(nine->transform()->LocalScale().x, nine->scale() + Card::kDragScaleUp, 1e-4);
    auto shadow = nine->view()->shadow_transform;
    EXPECT_NEAR(shadow->LocalPosition().x, nine->shadowPos.x * Card::kDragShadowFactor, 1e-6);
    EXPECT_TRUE(shadow->GetGameObject()->ActiveInHierarchy());
    Shoot("card_mid_drag.png");
    Release(pointer);
    ASSERT_TRUE(table->Settle());
    EXPECT_EQ(nine->slot(), table->sites[5]);
    EXPECT_NEAR(nine->position().y, origin.y, 1e-5);
    EXPECT_NEAR(shadow->LocalPosition().x, nine->shadowPos.x, 1e-6);
}

// Input blocked while cards are lifted (a pop-up, an automatic move), their release unseen: the old lift is
// never reported. A new press lifts what it presses; lifted cards that left their pile are let go.
TEST_F(CardInput, ALiftWhoseReleaseWentUnseenIsDroppedUnreported) {
    const auto lifted = CardOf(308);
    const auto home = lifted->position();
    const auto other = CardOf(13);
    for (const bool leavesPile : {false, true}) {
        SCOPED_TRACE(leavesPile ? "the lifted card leaves its pile" : "a new press");
        table->DealStandard();
        ASSERT_TRUE(table->Settle());
        table->taps = table->drops = 0;
        Press(At(lifted));
        ASSERT_EQ(table->input->state(), CardOperateHandle::EHandleState::Operate);
        table->allowOperate = false;
        Release(At(lifted));
        if (leavesPile) table->Move(table->sites[6], table->sites[1], {lifted});
        app->StepFrames(30);
        table->allowOperate = true;
        if (leavesPile) {
            app->StepFrames(1);
            EXPECT_EQ(table->input->state(), CardOperateHandle::EHandleState::None);
            EXPECT_EQ(lifted->slot(), table->sites[1]);
        } else {
            Press(At(other));
            ASSERT_EQ(table->input->operateCards(), CardList{other});
            Release(At(other));
            EXPECT_EQ(table->taps, 1);
            EXPECT_NEAR(lifted->position().y, home.y, 1e-5);
        }
        EXPECT_EQ(table->drops, 0);
        EXPECT_EQ(table->taps, leavesPile ? 0 : 1);
        EXPECT_EQ(app->Logs().Count(engine::LogLevel::Error), 0);
    }
}
