// The laid-out table: every pile anchor and the tableau steps in portrait and landscape, at a square and at
// a wide window; the hand side's mirror; the stock button's binding across rotations; screenshots of dealt
// tables.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>

#include "app/archive/archive.h"
#include "app/orientation/screen_rotate_module.h"
#include "game/desk/table_orientation.h"
#include "tests/desktop/table_fixture.h"

using namespace solitaire;
using engine::Vector3;

namespace {

std::string Vec(Vector3 v) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(4) << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

class TableLayout : public table_fixture::TableTest {
protected:
    // A column of n face-up cards in the first tableau pile (everything else in the stock): the step from
    // one card to the next.
    float FaceUpStep(int n) {
        std::vector<int> column;
        std::vector<int> stock;
        for (int code = 1; code <= 413; ++code)
            if (rules::IsValidCode(code))
                (static_cast<int>(column.size()) < n ? column : stock).push_back(code);
        table->Deal({column}, stock);
        const auto& cache = table->sites[0]->sortPosList();
        return cache.size() > 1 ? cache[0].y - cache[1].y : 0;
    }
    std::shared_ptr<Archive> TheArchive() { return Zanvo::Z::ArchiveModule<Archive>(); }
    // Turns the window and waits for the table's new layout.
    void Turn(int width, int height) {
        const int before = table->layouts;
        app->App().SetScreenSize(width, height);
        ASSERT_TRUE(app->StepUntil([&] { return table->layouts > before; }, 60));
        app->StepFrames(1);
    }
};

struct Window {
    int width, height;
    bool landscape;
    float halfHeight;
    int fit;
    // Face-up steps with the fit count less one, the fit count and one more card; and with 19 cards.
    float before, at, after, most;
};

}  // namespace

TEST_F(TableLayout, AnchorsAndTableauStepsPerWindow) {
    const Window windows[] = {
        {720, 1280, false, 1.0f, 12, 0.075f, 0.069f, 0.063f, 0.027f},
        {1280, 720, true, 1.0f, 8, 0.11475f, 0.11475f * 1.62f / 1.7f, 0.11475f * 1.54f / 1.7f,
         0.11475f * 0.74f / 1.7f},
        // Near square: the step stops shrinking at its least.
        {1000, 1000, false, 0.5625f, 7, 0.075f, 0.069f, 0.063f, 0.075f * CardSiteSlot::kMinSpacingFactor},
        {1920, 1080, true, 1.0f, 8, 0.11475f, 0.11475f * 1.62f / 1.7f, 0.11475f * 1.54f / 1.7f,
         0.11475f * 0.74f / 1.7f},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        Start(w.width, w.height);
        auto camera = table->desk->Camera();
        EXPECT_EQ(ScreenRotateModule::CurScreenOrientation() == engine::ScreenOrientation::LandscapeLeft,
                  w.landscape);
        EXPECT_NEAR(camera->OrthographicSize(), w.halfHeight, 1e-5);
        EXPECT_EQ(CardSiteSlot::GetFitCount(), w.fit);
        std::cout << "== " << w.width << "x" << w.height << (w.landscape ? " landscape" : " portrait")
                  << ", camera half-height " << camera->OrthographicSize() << ", fit " << w.fit << "\n";
        const auto& desk = *table->desk;
        ASSERT_EQ(desk.cardSite().size(), 7u);
        ASSERT_GE(desk.cardSlot().size(), 4u);
        for (size_t i = 0; i < 7; ++i)
            std::cout << "  tableau " << i << " " << Vec(desk.cardSite()[i]) << "\n";
        for (size_t i = 0; i < 4; ++i)
            std::cout << "  foundation " << i << " " << Vec(desk.cardSlot()[i]) << "\n";
        std::cout << "  stock " << Vec(desk.cardDeck()) << ", waste " << Vec(desk.cardDraw()) << "\n";
        // Every anchor on the screen, and the columns in order from the left, the foundations in the edge
        // opposite the stock (the right hand).
        const float halfWidth = camera->OrthographicSize() * camera->Aspect();
        for (const auto& anchor : desk.cardSite())
            EXPECT_LT(std::fabs(anchor.x), halfWidth);
        for (size_t i = 1; i < 7; ++i)
            EXPECT_GT(desk.cardSite()[i].x, desk.cardSite()[i - 1].x);
        EXPECT_LT(desk.cardSlot()[0].x, 0);
        EXPECT_GT(desk.cardDeck().x, 0);

        const float steps[] = {FaceUpStep(w.fit - 1), FaceUpStep(w.fit), FaceUpStep(w.fit + 1),
                               FaceUpStep(19)};
        std::cout << "  face-up step: " << steps[0] << " at " << w.fit - 1 << " cards, " << steps[1] << " at "
                  << w.fit << ", " << steps[2] << " at " << w.fit + 1 << ", " << steps[3] << " at 19\n";
        EXPECT_NEAR(steps[0], w.before, 1e-4);
        EXPECT_NEAR(steps[1], w.at, 1e-4);
        EXPECT_NEAR(steps[2], w.after, 1e-4);
        EXPECT_NEAR(steps[3], w.most, 1e-4);
        // The longest column stays on the screen.
        const auto bottom = table->sites[0]->sortPosList().back();
        const float cardHalf = CardDefine::height / 2 * TableOrientation::CardScale();
        EXPECT_GT(bottom.y - cardHalf, -camera->OrthographicSize());
        table->DealStandard();
        Shoot("table_" + std::to_string(w.width) + "x" + std::to_string(w.height) + ".png");
        TearDown();
    }
}

TEST_F(TableLayout, HandSideMovesFoundationsAndStockInTheSameFrame) {
    Start(720, 1280);
    table->DealStandard();
    auto player = TheArchive()->playerData();
    const auto right = table->desk->cardSlot();
    const auto stockRight = table->desk->cardDeck(), wasteRight = table->desk->cardDraw();
    const auto sitesRight = table->desk->cardSite();
    const int layouts = table->layouts;
    player->SetHandType(EHandType::Left);
    // No frame has passed: the anchors and the piles already changed edges.
    EXPECT_EQ(table->layouts, layouts + 1);
    EXPECT_NEAR(table->desk->cardSlot()[0].x, -right[3].x, 1e-4);
    EXPECT_NEAR(table->desk->cardSlot()[3].x, -right[0].x, 1e-4);
    EXPECT_NEAR(table->desk->cardDeck().x, -stockRight.x, 1e-4);
    EXPECT_NEAR(table->desk->cardDraw().x, -wasteRight.x, 1e-4);
    EXPECT_NEAR(table->collects[0]->originPos().x, table->desk->cardSlot()[0].x, 1e-6);
    EXPECT_NEAR(table->deck->originPos().x, table->desk->cardDeck().x, 1e-6);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(table->desk->cardSite()[i].x, sitesRight[i].x, 1e-5) << "the tableau is not mirrored";
    // The waste fans toward the table's middle: with the left hand its top card lies right of the anchor.
    table->ClickDeck();
    ASSERT_TRUE(table->Settle());
    table->ClickDeck();
    ASSERT_TRUE(table->Settle());
    const float scale = TableOrientation::CardScale();
    EXPECT_NEAR(table->draw->GetSortPos(1).x - table->draw->originPos().x,
                2 * CardDefine::slotOffsetX * scale, 1e-5);
    EXPECT_NEAR((*table->draw)[1]->position().x, table->draw->GetSortPos(1).x, 1e-5);
    Shoot("table_left_hand.png");
    player->SetHandType(EHandType::Right);
    EXPECT_NEAR(table->desk->cardSlot()[0].x, right[0].x, 1e-4);
    EXPECT_NEAR(table->draw->GetSortPos(1).x, table->draw->originPos().x, 1e-5);
}

TEST_F(TableLayout, RotationsRelayOutAndTheStockKeepsOneBinding) {
    Start(720, 1280);
    table->DealStandard();
    const auto portraitSite = table->desk->cardSite()[3];
    for (int turn = 0; turn < 3; ++turn) {
        Turn(1280, 720);
        EXPECT_TRUE(TableOrientation::IsLandscape());
        EXPECT_NEAR(table->cards[0]->scale(), CardDefine::landscapeScale, 1e-6);
        EXPECT_NEAR(table->sites[3]->originPos().x, table->desk->cardSite()[3].x, 1e-6);
        EXPECT_TRUE(table->desk->areaTran()->GetGameObject()->Name() == "Landscape");
        Turn(720, 1280);
        EXPECT_FALSE(TableOrientation::IsLandscape());
        EXPECT_NEAR(table->desk->cardSite()[3].y, portraitSite.y, 1e-4);
    }
    for (const char* area : {"Portrait", "Landscape"}) {
        auto button = table->desk->gameobject()->Find(std::string("Canvas/") + area + "/cardDeck");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->GetComponent<engine::Button>()->onClick.ListenerCount(), 1) << area;
    }
    // One click on the stock draws one card.
    const int clicks = table->deckClicks;
    app->ClickAt(table->ScreenOf(table->desk->cardDeck()));
    ASSERT_TRUE(table->Settle());
    EXPECT_EQ(table->deckClicks, clicks + 1);
    EXPECT_EQ(table->draw->slotCount(), 1);
}

TEST_F(TableLayout, DealtTableAnimatesFromTheStock) {
    Start(720, 1280);
    table->DealStandard(true);
    app->StepFrames(8);
    Shoot("table_dealing.png");
    ASSERT_TRUE(table->Settle());
    for (const auto& site : table->sites)
        for (int i = 0; i < site->slotCount(); ++i)
            EXPECT_NEAR((*site)[i]->position().y, site->GetSortPos(i).y, 1e-5);
    Shoot("table_dealt.png");
}
