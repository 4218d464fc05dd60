// The theme preview through the real loop: the mock table in the previewed theme and the themes in use,
// the sample cards named as the table's cards, buying with coins, the level explanation and the set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/archive/archive.h"
#include "app/records/theme_module.h"
#include "features/theme_panel.h"
#include "game/cards/card.h"
#include "game/cards/card_view.h"
#include "game/data/game_play_module.h"
#include "game/flow/game_play_manager.h"
#include "screens/dialog_panel.h"
#include "screens/game_panel.h"
#include "screens/no_coin_panel.h"
#include "screens/option_panel.h"
#include "screens/preview_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;

namespace {

// A null image and an image without a sprite both give an empty string, so a missing picture shows
// up as a failed name comparison instead of a crash.
std::string NameOf(const engine::Ref<engine::Image>& image) {
    return image && image->GetSprite() ? image->GetSprite()->name : std::string();
}

class PreviewPanelTest : public screen_fixture::ScreenTest {
protected:
    // The dialog's requests are cleared through the class, not through one panel, so requests left
    // by one test must be dropped here or they could reach the next.
    void TearDown() override {
        DialogPanel::ClearRequests();
        ScreenTest::TearDown();
    }
    // The id is looked up in the dictionary of the given type, so the two must belong together.
    // Tests keep the pointer from the first call and go on using it after later calls, which
    // relies on the panel being reopened rather than created again.
    std::shared_ptr<PreviewPanel> Preview(EThemeType type, int id) {
        auto dict = ThemeModule::ThemeDataDict(type);
        return Open<PreviewPanel>(
            {std::make_shared<PreviewArg>(type, dict, dict->GetThemeData(id), nullptr)});
    }
    // What each sample card shows: the whole face, or the face background, rank, small and big suit.
    static std::vector<std::string> Faces(const PreviewPanel& panel) {
        std::vector<std::string> faces;
        // An active whole_image decides the form of the entry: a style with whole faces gives one
        // name such as "large_211", the others give four names joined by spaces.
        for (const auto& item : panel.curItemList()) {
            const auto& v = *item->view();
            faces.push_back(v.whole_image->GetGameObject()->ActiveSelf()
                                ? NameOf(v.whole_image)
                                : NameOf(v.bg_image) + " " + NameOf(v.num_image) + " " +
                                      NameOf(v.suit_image) + " " + NameOf(v.bigSuit_image));
        }
        return faces;
    }
    // Sets the balance to this number whatever it was before; it does not add.
    void SetCoins(int coins) {
        Zanvo::Z::ArchiveModule<Archive>()->ItemDict()->ModifyItemNumTo(EItem::Coin, coins, false);
    }
    int Coins() { return Zanvo::Z::ArchiveModule<Archive>()->ItemDict()->GetItemNum(EItem::Coin); }
    // Looks at the first card alone, as the cards share one back. An empty table or a card without
    // a back sprite gives an empty string.
    std::string TableBack() {
        const auto& cards = Zanvo::Z::Module<GamePlayModule>()->PlayManager()->allCards();
        auto sprite = cards.empty() ? nullptr : cards.front()->view()->back_spriterenderer->GetSprite();
        return sprite ? sprite->name : std::string();
    }
};

TEST_F(PreviewPanelTest, TheMockTableShowsThePreviewedFrontOverTheBackgroundAndBackInUse) {
    Launch();
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    auto panel = Preview(EThemeType::CardFront, 2);
    ASSERT_TRUE(panel);
    // Jack, queen, king and ace in one suit each. The ace has no figure, so its big suit repeats
    // the picture of its small suit.
    EXPECT_EQ(Faces(*panel),
              (std::vector<std::string>{
                  "Card-Front-2 Card-Black-Num-11_b Card-Color-Clubs_b Card-Texture-JackClubs_b",
                  "Card-Front-2 Card-Red-Num-12_b Card-Color-Hearts_b Card-Texture-QueenHearts_b",
                  "Card-Front-2 Card-Black-Num-13_b Card-Color-Spades_b Card-Texture-KingSpades_b",
                  "Card-Front-2 Card-Red-Num-01_b Card-Color-Diamonds_b Card-Color-Diamonds_b"}));
    // With a front previewed, the background and the back must come from the styles in use, not
    // from the previewed id.
    EXPECT_EQ(panel->shownBgId(), archive->GameBgDataDict()->curStyleId());
    EXPECT_EQ(NameOf(panel->view()->cardBack_image), "back_blue");
    EXPECT_TRUE(panel->bgSprite());
    EXPECT_EQ(panel->view()->bg_image->GetSprite(), panel->bgSprite());
    EXPECT_TRUE(panel->view()->set_button->GetGameObject()->ActiveSelf()) << "owned: only the set button";
    EXPECT_FALSE(panel->view()->buy_button->GetGameObject()->ActiveSelf());
    // The close gets two frames to go through before the same panel is opened with another theme.
    UI()->ClosePanel<PreviewPanel>(true);
    app->StepFrames(2);

    // A whole-face style, locked for coins; a turn shows the same table in the other view.
    ASSERT_TRUE(Preview(EThemeType::CardFront, 3));
    // The same four cards under their whole-face names: the hundreds follow the suit and the last
    // two digits the rank, so the queen of hearts is 112 and the king of spades, whose suit counts
    // as 0, is just 13.
    EXPECT_EQ(Faces(*panel), (std::vector<std::string>{"large_211", "large_112", "large_13", "large_301"}));
    EXPECT_TRUE(panel->view()->buy_button->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(panel->view()->coin_icon->ActiveSelf());
    EXPECT_FALSE(panel->view()->level_icon->ActiveSelf());
    EXPECT_EQ(panel->view()->price_text->GetText(), "600");
    Turn(1280, 720);
    // The turn swaps the object behind view(), so it is read anew from here on; a view kept from
    // before would still be the portrait one.
    ASSERT_EQ(panel->view(), panel->Landscape());
    EXPECT_EQ(Faces(*panel), (std::vector<std::string>{"large_211", "large_112", "large_13", "large_301"}));
    EXPECT_EQ(NameOf(panel->view()->cardBack_image), "back_blue");
    EXPECT_EQ(panel->view()->bg_image->GetSprite(), panel->bgSprite());

    // A background preview: that background with the back and front in use.
    UI()->ClosePanel<PreviewPanel>(true);
    app->StepFrames(2);
    ASSERT_TRUE(Preview(EThemeType::GameBG, 5));
    // Now the roles are reversed: the background is the previewed one and the front is the one in
    // use.
    EXPECT_EQ(panel->shownBgId(), 5);
    EXPECT_EQ(panel->shownFrontId(), archive->cardFrontStyleDataDict()->curStyleId());
    EXPECT_TRUE(panel->view()->level_icon->ActiveSelf());
    EXPECT_EQ(panel->view()->level_text->GetText(), "Unlocks at level 8");
    EXPECT_EQ(app->Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(PreviewPanelTest, BuyingWithTooFewCoinsOffersCoinsAndWithThePriceUnlocksUsesAndCloses) {
    Launch();
    auto backs = Zanvo::Z::ArchiveModule<Archive>()->cardBackStyleDataDict();
    // One coin below the price of 500, the closest balance that must still be refused.
    SetCoins(499);
    auto panel = Preview(EThemeType::CardBack, 3);
    ASSERT_TRUE(panel);
    EXPECT_EQ(NameOf(panel->view()->cardBack_image), "back_green");
    ASSERT_TRUE(Click(panel, "portrait/buy"));
    auto noCoin = Panel<NoCoinPanel>();
    // The offer opens over several frames. The balance, the lock and the preview are checked once
    // it is up, when a wrong purchase would already have shown.
    ASSERT_TRUE(StepUntil([&] { return noCoin->isOpened(); }));
    EXPECT_EQ(Coins(), 499);
    EXPECT_FALSE(backs->GetThemeData(3)->unlock());
    EXPECT_TRUE(panel->isOpened());
    UI()->ClosePanel<NoCoinPanel>(true);
    app->StepFrames(2);

    SetCoins(500);
    // The balance changes in the archive at once, but the text on the panel follows some frames
    // later.
    app->StepFrames(15);
    EXPECT_EQ(panel->view()->coin_text->GetText(), "500");
    ASSERT_TRUE(Click(panel, "portrait/buy"));
    // The purchase is complete within the click, so lock, style and balance are read without
    // waiting; the closing is the part that takes frames.
    EXPECT_TRUE(backs->GetThemeData(3)->unlock());
    EXPECT_EQ(backs->curStyleId(), 3);
    EXPECT_EQ(Coins(), 0);
    ASSERT_TRUE(WaitClosed<PreviewPanel>());
    EXPECT_EQ(TableBack(), "back_green") << "the table's cards redraw in the new back";
}

TEST_F(PreviewPanelTest, SetClosesTheThemeScreensUnderTheHudAndALevelThemeExplainsItself) {
    Launch();
    auto ui = UI();
    // An open HUD is what lets set and the dialog's OK close the whole stack; the last part of
    // this test takes it away.
    auto hud = Panel<GamePanel>();
    ASSERT_TRUE(hud && hud->isOpened());
    auto option = Open<OptionPanel>();
    auto themes = Open<ThemePanel>({EThemeType::CardBack});
    auto panel = Preview(EThemeType::CardBack, 2);
    ASSERT_TRUE(option && themes && panel);
    ASSERT_TRUE(Click(panel, "portrait/set"));
    EXPECT_EQ(ThemeModule::ThemeDataDict(EThemeType::CardBack)->curStyleId(), 2);
    ASSERT_TRUE(StepUntil([&] { return panel->isClosed() && themes->isClosed() && option->isClosed(); }));

    // The level theme: the dialog's OK closes the preview, the theme screen and the settings.
    ASSERT_TRUE(Open<OptionPanel>() && Open<ThemePanel>({EThemeType::CardBack}));
    ASSERT_TRUE(Preview(EThemeType::CardBack, 5));
    EXPECT_TRUE(panel->view()->level_icon->ActiveSelf());
    ASSERT_TRUE(Click(panel, "portrait/buy"));
    auto dialog = Panel<DialogPanel>();
    // Being opened is not enough while a request is still pending, so the click on OK waits for
    // both conditions.
    ASSERT_TRUE(StepUntil([&] { return dialog->isOpened() && !dialog->requestOpened(); }));
    // Buying a theme locked by level explains the level and must leave the theme locked.
    EXPECT_FALSE(ThemeModule::ThemeDataDict(EThemeType::CardBack)->GetThemeData(5)->unlock());
    ASSERT_TRUE(Click(dialog, "portrait/window/buttons/ok"));
    ASSERT_TRUE(StepUntil([&] { return panel->isClosed() && themes->isClosed() && option->isClosed(); }));

    // Without the HUD, set closes the preview alone.
    ui->ClosePanel<GamePanel>(true);
    app->StepFrames(2);
    ASSERT_TRUE(Open<ThemePanel>({EThemeType::CardBack}));
    ASSERT_TRUE(Preview(EThemeType::CardBack, 1));
    ASSERT_TRUE(Click(panel, "portrait/set"));
    ASSERT_TRUE(WaitClosed<PreviewPanel>());
    // Gives the theme screen time to close in case it wrongly would; checked right away, it would
    // still count as opened.
    app->StepFrames(30);
    EXPECT_TRUE(themes->isOpened());
}

}  // namespace
