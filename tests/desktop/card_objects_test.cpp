// Card objects on the built table: faces and backs of every theme (screenshots), a theme change redrawing
// every card where it lies, flips that visibly swap the face, shakes, tip cards and refused drag steps.
#include <gtest/gtest.h>

#include "app/archive/archive.h"
#include "engine/render/sprite_renderer.h"
#include "tests/desktop/table_fixture.h"

using namespace solitaire;
using engine::LogLevel;

namespace {

class CardObjects : public table_fixture::TableTest {
protected:
    std::shared_ptr<Archive> TheArchive() { return Zanvo::Z::ArchiveModule<Archive>(); }
    // Works for the front, back and background dictionaries alike, as all three offer GetThemeData
    // and Use. A locked theme is unlocked first, so a test can pick any row of the sheet. A failed
    // ASSERT leaves this helper but not the calling test, which goes on with the old theme.
    template <class Dict>
    void UseTheme(const std::shared_ptr<Dict>& dict, int32_t id) {
        auto data = dict->GetThemeData(id);
        ASSERT_TRUE(data) << id;
        if (!data->unlock()) data->Unlock();
        ASSERT_TRUE(dict->Use(id)) << id;
    }
    // Every card face up in the seven columns: 8, 8, 8, 7, 7, 7, 7 cards, each suit running down.
    void DealAllFaceUp() {
        std::vector<std::vector<int>> layout(7);
        // The first 24 cards fill columns 0 to 2 by eights and the other 28 fill columns 3 to 6 by
        // sevens: i = 23 gives 23 / 8 = 2, i = 24 gives 3 + 0 / 7 = 3. Since 7 and 52 share no
        // factor, (i * 7) % 52 meets each id once, so no card is dealt twice or left out.
        for (int i = 0; i < 52; ++i)
            layout[i < 24 ? i / 8 : 3 + (i - 24) / 7].push_back(rules::CodeOfId((i * 7) % 52));
        // The codes are positive, which Deal reads as face up. Deal checks no rules, so columns
        // that could not arise in play are fine here.
        table->Deal(layout, {});
    }
    // Reads the sprite from the card's own renderer, so the tests compare what is drawn and not
    // what the archive has stored.
    std::shared_ptr<engine::Sprite> Front(int code) {
        return table->CardOf(code)->view()->front_spriterenderer->GetSprite();
    }
    std::shared_ptr<engine::Sprite> Back(int code) {
        return table->CardOf(code)->view()->back_spriterenderer->GetSprite();
    }
    int Errors() { return app->Logs().Count(LogLevel::Error); }
    int Logged(const std::string& text) {
        int n = 0;
        // The comparison adds 1 for a line that is an error and equals the text in full; a line
        // that merely contains it does not count.
        for (const auto& line : app->Logs().Lines())
            n += line.level == LogLevel::Error && line.text == text;
        return n;
    }
};

}  // namespace

// Runs in landscape, walking the style sheets row by row, so a row added to a sheet is covered
// without a change here.
TEST_F(CardObjects, EveryFrontAndBackStyleDrawsThroughTheCards) {
    Start(1280, 720);
    auto fronts = TheArchive()->cardFrontStyleDataDict();
    auto backs = TheArchive()->cardBackStyleDataDict();
    const auto& frontRows = Zanvo::Z::SheetData<Zanvo::CardFrontStyleSheetData>()->rows();
    const auto& backRows = Zanvo::Z::SheetData<Zanvo::CardBackStyleSheetData>()->rows();
    ASSERT_GE(frontRows.size(), 2u);
    ASSERT_GE(backRows.size(), 2u);
    for (const auto& row : frontRows) {
        UseTheme(fronts, row->key);
        DealAllFaceUp();
        auto king = table->CardOf(113);
        // A row without a sprite name builds its face from background, number and suit sprites,
        // each with a suffix from the row. A row with one has a single picture per card, named by
        // the card's code, and the big suit object must be off.
        const bool composed = row->spriteName.empty();
        EXPECT_EQ(king->view()->bigSuit_spriterenderer->GetGameObject()->ActiveSelf(), composed);
        EXPECT_EQ(king->cardSprite()->name,
                  composed ? "Card-Front-" + row->bgSuffix : row->spriteName + "_113");
        if (composed) {
            EXPECT_EQ(king->view()->num_spriterenderer->GetSprite()->name,
                      "Card-Red-Num-13" + row->suitSuffix);
            EXPECT_EQ(king->view()->bigSuit_spriterenderer->GetSprite()->name,
                      "Card-Texture-KingHearts" + row->suitSuffix);
        }
        Shoot("faces_style_" + std::to_string(row->key) + ".png");
    }
    for (const auto& row : backRows) {
        UseTheme(backs, row->key);
        table->DealStandard();
        // DealStandard puts the Ace of Spades face down at the bottom of the second column, so its
        // back is really on the table.
        EXPECT_EQ(Back(1)->name, row->spriteName);
        Shoot("backs_style_" + std::to_string(row->key) + ".png");
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(CardObjects, AThemeChangeRedrawsEveryCardWhereItLies) {
    Start(720, 1280);
    table->DealStandard();
    app->StepFrames(2);
    Shoot("theme_before.png");
    std::vector<engine::Vector3> positions;
    for (const auto& card : table->cards)
        positions.push_back(card->position());
    const auto front = Front(13), back = Back(1);
    // The indices below need at least two back styles and three backgrounds in the sheets.
    const auto frontRows = Zanvo::Z::SheetData<Zanvo::CardFrontStyleSheetData>()->rows();
    const auto backRows = Zanvo::Z::SheetData<Zanvo::CardBackStyleSheetData>()->rows();
    UseTheme(TheArchive()->cardFrontStyleDataDict(), frontRows.back()->key);
    UseTheme(TheArchive()->cardBackStyleDataDict(), backRows[1]->key);
    UseTheme(TheArchive()->GameBgDataDict(), Zanvo::Z::SheetData<Zanvo::GameBgSheetData>()->rows()[2]->key);
    // Read after the theme was chosen, so the wait below passes only when the new background
    // arrives in a later step.
    const auto table0 = table->desk->bgImg()->GetSprite();
    ASSERT_TRUE(app->StepUntil([&] { return table->desk->bgImg()->GetSprite() != table0; }, 120));
    for (size_t i = 0; i < table->cards.size(); ++i)
        EXPECT_EQ(table->cards[i]->position(), positions[i]) << table->cards[i]->ToString();
    EXPECT_NE(Front(13), front);
    EXPECT_NE(Back(1), back);
    EXPECT_EQ(Back(1)->name, backRows[1]->spriteName);
    Shoot("theme_after.png");
    EXPECT_EQ(Errors(), 0);
}

TEST_F(CardObjects, AFlipPlaysItsClipAndSwapsTheFaceHalfWay) {
    Start(720, 1280);
    table->DealStandard();
    auto column = table->sites[6];
    // The seventh column holds six face-down cards under one face-up card; index 5 is the
    // face-down card directly below the top.
    auto card = (*column)[5];
    ASSERT_FALSE(card->show());
    // To the face it already shows: nothing.
    card->Flip(false, true);
    EXPECT_EQ(card->state(), Card::ECardState::idle);
    // Its clip: the back until half way, then the face; the collider is on at once.
    column->RemoveCards({column->GetTopCard()});
    // With the old top gone, the card at index 5 is the column's top, which is the one FlipTopCard
    // turns.
    column->FlipTopCard(true);
    EXPECT_EQ(card->state(), Card::ECardState::flip);
    EXPECT_TRUE(card->collider()->Enabled());
    auto front = card->view()->front_transform->GetGameObject();
    auto back = card->view()->back_transform->GetGameObject();
    // At 60 frames a second these are samples at 0.05 s and, after 12 more frames, at 0.25 s, one
    // on each side of the swap. The wait for idle comes after both, since the clip runs on past
    // the second sample's face change.
    app->StepFrames(3);
    EXPECT_TRUE(back->ActiveSelf());
    EXPECT_FALSE(front->ActiveSelf());
    app->StepFrames(12);
    EXPECT_TRUE(front->ActiveSelf());
    EXPECT_FALSE(back->ActiveSelf());
    EXPECT_TRUE(app->StepUntil([&] { return card->state() == Card::ECardState::idle; }, 30));
    EXPECT_TRUE(column->CanOperate(*card));
    // Without the clip the face changes at once.
    card->Flip(false, false);
    // No frame is stepped between the flip and these checks, so both faces and the collider must
    // have changed inside the call.
    EXPECT_TRUE(back->ActiveSelf());
    EXPECT_FALSE(card->collider()->Enabled());
}

TEST_F(CardObjects, ShakesMovesTipCardsAndRefusedDragSteps) {
    Start(720, 1280);
    table->DealStandard();
    auto king = table->CardOf(13);
    // A moving card does not shake; an idle one does, until its clip ends.
    auto tween = king->MoveTo(king->position(), 0.2f);
    // The target is the King's own position, yet the move holds its state for the full 0.2 s,
    // about 12 frames, and the shake has to leave that state alone.
    king->DoShake();
    EXPECT_EQ(king->state(), Card::ECardState::move);
    ASSERT_TRUE(app->StepUntil([&] { return king->state() == Card::ECardState::idle; }, 30));
    king->DoShake();
    EXPECT_EQ(king->state(), Card::ECardState::shake);
    // A shaking card stays playable, so a refused tap does not cost the player time. StopShake
    // then has to bring it back to idle without a frame passing.
    EXPECT_TRUE(king->operatable());
    king->StopShake();
    EXPECT_EQ(king->state(), Card::ECardState::idle);

    // A tip card's move leaves its state alone and completes without making it idle.
    auto tip = table->tips[0];
    // Without a collider a tip card cannot be pressed, so it does not get in the way of the real
    // card beneath it.
    EXPECT_FALSE(tip->collider()->Enabled());
    EXPECT_TRUE(tip->view()->tip_spriterenderer->GetGameObject()->ActiveSelf());
    tip->MoveTo({0, 0, 0}, 0.1f);
    EXPECT_EQ(tip->state(), Card::ECardState::idle);

    // A drag step for a face-down card is refused with its code.
    auto hidden = (*table->sites[6])[0];
    const auto before = hidden->position();
    hidden->DragMove({0.1f, 0, 0});
    EXPECT_EQ(hidden->position(), before);
    // The text must match the whole log line, and exactly one such line shows that the single step
    // was refused once.
    EXPECT_EQ(Logged(std::to_string(hidden->GetSaveCode()) + "无法移动的状态"), 1);
}
