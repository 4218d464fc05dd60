// The in-game screen on the launched game: the counters read the game's broadcasts, the buttons reach the
// controller, card input is blocked under pop-ups and other panels and freed as they close, the menu bar
// hides itself in landscape, the magic wand is bought with coins or offered for a video, and a turn of the
// window keeps the screen's state.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/archive/archive.h"
#include "app/records/item_data.h"
#include "app/records/player_data.h"
#include "app/utilities/msg_event_system.h"
#include "engine/ui/ui_system.h"
#include "screens/dialog_panel.h"
#include "screens/game_panel.h"
#include "screens/magic_wand_video_panel.h"
#include "screens/option_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;

namespace {

// Tests launch the game, put it into a known state and then act on the in-game screen by real
// clicks, by broadcast events or by calling a handler. Most of them compare two sides: what the
// current view shows, and whether the play manager still takes card input. A fresh launch starts
// in the tutorial, so tests that need the table first pass it or make a normal deal. A turn of the
// window swaps the view, so anything taken from the old view has to be fetched again afterwards.
class GamePanelTest : public screen_fixture::ScreenTest {
protected:
    std::shared_ptr<GamePanel> Hud() { return Panel<GamePanel>(); }
    // Gives null when the game has no play module, so a test can assert on it instead of crashing.
    std::shared_ptr<GamePlayManager> Manager() {
        auto module = Zanvo::Z::Module<GamePlayModule>();
        return module ? module->PlayManager() : nullptr;
    }
    std::shared_ptr<ItemDataDict> Items() { return Zanvo::Z::ArchiveModule<Archive>()->ItemDict(); }
    // Listeners run inside the broadcast, which lets tests check the screen right after Send
    // without stepping a frame.
    static void Send(EGPEventType type, std::vector<float> values) {
        MsgEventSystem::instance().Broadcast(GamePlayUIEvent(type, std::move(values)));
    }
    // Clicks an element of the HUD's current view by its path below the view.
    bool ClickHud(const std::string& path) {
        auto hud = Hud();
        auto view = hud ? hud->view() : nullptr;
        auto target = view ? view->GetGameObject()->Find(path) : nullptr;
        if (!target) return false;
        bool clicked = app->Click(target->Path());
        app->StepFrames(1);
        return clicked;
    }
    // Leaves the tutorial deal for a deal of the main game, ready for the player's input.
    void NormalDeal() {
        auto archive = Zanvo::Z::ArchiveModule<Archive>();
        archive->NewGuideData()->HasPassGuide().value(true);
        archive->playerData()->FirstPlayer(false);
        auto manager = Manager();
        ASSERT_TRUE(manager->NewLayout(EGameMode::Main_Winning));
        // A ready state is not enough, because input can still be blocked then; both must hold
        // before a test clicks.
        ASSERT_TRUE(StepUntil([&] {
            return manager->state() == GamePlayManager::EGameState::Ready && manager->allowOperate();
        }));
    }
    // Moves of the deal, the wand's included (a wand move clears the undo history).
    int Moves() { return Manager()->gameplayData()->step; }
    void Write(const std::string& name) {
        auto file = Picture(name + ".png");
        ASSERT_TRUE(app->Screenshot(file.string()));
        std::cout << "picture: " << file.string() << "\n";
    }
};

TEST_F(GamePanelTest, CountersReadTheBroadcasts) {
    Launch();
    auto hud = Hud();
    ASSERT_TRUE(hud && hud->isOpened());
    auto view = hud->view();
    struct Case {
        EGPEventType type;
        std::vector<float> values;
        engine::Ref<engine::Text> text;
        std::string expected;
    };
    // Time comes in seconds: 65 is 1 x 60 + 5, and 3725 is 3600 + 2 x 60 + 5, which adds an hour
    // without a leading zero. ScoreStep carries the score first and the moves second. An empty
    // stock shows no number instead of 0.
    for (const auto& c : std::vector<Case>{{EGPEventType::Time, {65}, view->time_text, "01:05"},
                                           {EGPEventType::Time, {3725}, view->time_text, "1:02:05"},
                                           {EGPEventType::ScoreStep, {120, 7}, view->score_text, "120"},
                                           {EGPEventType::ScoreStep, {120, 7}, view->move_text, "7"},
                                           {EGPEventType::DeckNum, {24}, view->deckNum_text, "24"},
                                           {EGPEventType::DeckNum, {0}, view->deckNum_text, ""}}) {
        Send(c.type, c.values);
        EXPECT_EQ(c.text->GetText(), c.expected) << static_cast<int>(c.type);
    }
    // The value is a count of steps: with none left the button is greyed out, and with 3 it can be
    // pressed again.
    Send(EGPEventType::UndoState, {0});
    EXPECT_FALSE(view->undo_exbutton->Interactable());
    Send(EGPEventType::UndoState, {3});
    EXPECT_TRUE(view->undo_exbutton->Interactable());
    Send(EGPEventType::TipState, {0});
    EXPECT_FALSE(view->tip_exbutton->Interactable());
}

TEST_F(GamePanelTest, PanelsAndPopUpsOverTheTableBlockCardInputUntilTheTableIsUncovered) {
    Launch();
    // The tutorial's start pop-up would cover the table.
    PassTutorial();
    auto hud = Hud();
    auto manager = Manager();
    ASSERT_TRUE(hud && manager);
    // Input must be free at the start, or the blocked checks below would pass without any panel
    // having done it.
    ASSERT_TRUE(StepUntil([&] { return manager->allowOperate(); }));

    // Settings over the deal, then closed.
    ASSERT_TRUE(Open<OptionPanel>());
    EXPECT_FALSE(manager->allowOperate());
    UI()->ClosePanel<OptionPanel>(false);
    ASSERT_TRUE(WaitClosed<OptionPanel>());
    EXPECT_TRUE(manager->allowOperate());

    // The game menu, then a dialog over it: closing the dialog leaves the menu covering the table.
    ASSERT_TRUE(ClickHud("menuBar/menuGroup/buttons/game"));
    app->StepFrames(30);
    EXPECT_TRUE(hud->gameMenuCom()->isShow());
    EXPECT_FALSE(manager->allowOperate());
    DialogPanel::ShowDialog(DialogArg::ErrorDialog());
    ASSERT_TRUE(StepUntil([&] { return Panel<DialogPanel>()->isOpened(); }));
    UI()->ClosePanel<DialogPanel>(false);
    ASSERT_TRUE(WaitClosed<DialogPanel>());
    // One cover has gone but the menu remains. Freeing input on every close, without looking for
    // what else is open, would fail here.
    EXPECT_FALSE(manager->allowOperate());
    hud->gameMenuCom()->ClickClose();
    // Input comes back with the click itself, before the frames that follow.
    EXPECT_TRUE(manager->allowOperate());
    app->StepFrames(30);
    hud->gameMenuCom()->ClickClose();
    EXPECT_FALSE(hud->gameMenuCom()->isShow()) << "a closed menu stays closed";

    // No moves: the pop-up blocks input; back frees it.
    Send(EGPEventType::Lose, {});
    EXPECT_TRUE(hud->gameFailCom()->isShow());
    EXPECT_FALSE(manager->allowOperate());
    ASSERT_TRUE(ClickHud("gameFail/window/back"));
    EXPECT_FALSE(hud->gameFailCom()->isShow());
    EXPECT_TRUE(manager->allowOperate());
}

TEST_F(GamePanelTest, EveryBarButtonTakesAClickAtItsCentreWithBothIconsShown) {
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{720, 1280}, {1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Launch(width, height);
        NormalDeal();
        // The puzzle icon depends on this flag, which is set by hand and then applied by
        // InitPuzzleIcon, so that the icons row is at its fullest.
        Zanvo::Z::ArchiveModule<Archive>()->PuzzleActivityData()->_isOpen = true;
        auto hud = Hud();
        hud->InitPuzzleIcon();
        app->StepFrames(2);
        auto* ui = app->App().FindService<engine::UISystem>();
        ASSERT_TRUE(ui);
        auto root = hud->view()->GetGameObject();
        for (const char* path : {"menuBar/menuGroup/buttons/option", "menuBar/menuGroup/buttons/theme",
                                 "menuBar/menuGroup/icons/daily", "menuBar/menuGroup/icons/puzzle",
                                 "menuBar/menuGroup/buttons/game", "menuBar/play/wand", "menuBar/play/hint",
                                 "menuBar/play/undo"}) {
            auto button = root->Find(path);
            ASSERT_TRUE(button && button->ActiveInHierarchy()) << path;
            // The point is worked out from the laid-out element, which is why two frames are
            // stepped after the icon has been added.
            auto at = ui->ScreenPointOf(*button);
            ASSERT_TRUE(at) << path;
            std::vector<engine::RaycastResult> hits;
            ui->RaycastAll(*at, hits);
            ASSERT_FALSE(hits.empty()) << path;
            bool reached = false;
            // The front hit may be a picture or label inside the button, so the walk goes up
            // through the parents until it meets the button. If it reaches the root without
            // meeting it, something else lies on top and would take the click.
            for (auto go = hits.front().gameObject; go && !reached; go = go->Parent())
                reached = go == button;
            EXPECT_TRUE(reached) << path << " is covered by " << hits.front().gameObject->Path();
        }
    }
}

TEST_F(GamePanelTest, TheWandIsBoughtWithCoinsOnceOrOfferedForAVideo) {
    Launch();
    NormalDeal();
    auto hud = Hud();
    auto manager = Manager();
    ASSERT_TRUE(hud && manager);
    // Stock and coins are set outright, so the test does not depend on what a new archive grants.
    Items()->ModifyItemNumTo(EItem::MagicWand, 0, false);
    Items()->ModifyItemNumTo(EItem::Coin, 50, false);
    EXPECT_TRUE(hud->view()->magicWandBuy->ActiveSelf()) << "the price shows without a wand";
    EXPECT_FALSE(hud->view()->magicWandNum->ActiveSelf());
    const int moves = Moves();

    // Exactly the price: the coins go once, the bought wand flies to a card and is spent by the move.
    ASSERT_TRUE(ClickHud("menuBar/play/wand"));
    // 50 coins less the price of 50 leave 0, and the stock goes from 0 to 1. The wand is not yet
    // taken off, because that happens with the move.
    EXPECT_EQ(Items()->GetItemNum(EItem::Coin), 0);
    EXPECT_EQ(Items()->GetItemNum(EItem::MagicWand), 1);
    EXPECT_TRUE(hud->view()->magicEffect->isPlaying());
    EXPECT_FALSE(hud->interactable()) << "the HUD waits for the flight";
    ASSERT_TRUE(StepUntil([&] { return !hud->view()->magicEffect->isPlaying(); }));
    // The end of the flight and the end of the move are separate moments, so the stock is checked
    // only after the move has been counted and input is free.
    ASSERT_TRUE(StepUntil([&] { return Moves() > moves && manager->allowOperate(); }));
    EXPECT_EQ(Items()->GetItemNum(EItem::MagicWand), 0);
    EXPECT_EQ(Items()->GetItemNum(EItem::Coin), 0);
    EXPECT_TRUE(hud->interactable());

    // One coin short: the offer opens and nothing changes.
    Items()->ModifyItemNumTo(EItem::Coin, 49, false);
    ASSERT_TRUE(ClickHud("menuBar/play/wand"));
    auto offer = Panel<MagicWandVideoPanel>();
    ASSERT_TRUE(StepUntil([&] { return offer->isOpened(); }));
    EXPECT_EQ(Items()->GetItemNum(EItem::Coin), 49);
    EXPECT_EQ(Items()->GetItemNum(EItem::MagicWand), 0);

    // The video the desktop host cannot show leaves the offer open; a watched one adds the wand, closes
    // the offer and uses the wand a second later.
    offer->OnClickOk();
    // Five frames give a wrongly granted video time to close the offer.
    app->StepFrames(5);
    EXPECT_TRUE(offer->isOpened());
    // The result of a watched video is handed in directly, since the host cannot play one.
    offer->OnVideoDone(true);
    EXPECT_EQ(Items()->GetItemNum(EItem::MagicWand), 1);
    ASSERT_TRUE(WaitClosed<MagicWandVideoPanel>());
    // 30 frames are half a second, short of the one second delay.
    app->StepFrames(30);
    EXPECT_FALSE(hud->view()->magicEffect->isPlaying()) << "not before the second has passed";
    ASSERT_TRUE(StepUntil([&] { return hud->view()->magicEffect->isPlaying(); }));
    // Read again because the bought wand has already raised the count; comparing with the first
    // value would pass at once.
    const int before = Moves();
    ASSERT_TRUE(StepUntil([&] { return Moves() > before && manager->allowOperate(); }));
    EXPECT_EQ(Items()->GetItemNum(EItem::MagicWand), 0);
}

TEST_F(GamePanelTest, TheMenuBarHidesItselfOnlyInLandscapeAndUnlocked) {
    Launch(1920, 1080);
    auto hud = Hud();
    ASSERT_TRUE(hud);
    auto view = hud->view();
    ASSERT_EQ(view, hud->Landscape());
    EXPECT_TRUE(view->menu_switchbutton->isOn());
    // 60 x 16 frames are 16 seconds, one more than the idle time.
    app->StepFrames(60 * 16);
    EXPECT_FALSE(view->menu_switchbutton->isOn()) << "hidden after 15 idle seconds";
    EXPECT_FALSE(view->menuButtons->ActiveSelf());

    // The menu is brought back by hand before it is locked; otherwise the check would find it
    // still hidden from the first part.
    view->menu_switchbutton->isOn(true);
    Zanvo::Z::ArchiveModule<Archive>()->playerData()->LockGameMenu(true);
    app->StepFrames(60 * 16);
    EXPECT_TRUE(view->menu_switchbutton->isOn()) << "locked, it stays";

    Zanvo::Z::ArchiveModule<Archive>()->playerData()->LockGameMenu(false);
    hud->OnClickPlayMenu();
    app->StepFrames(60 * 16);
    EXPECT_TRUE(view->menu_switchbutton->isOn()) << "the timer is frozen while the game menu is open";

    Launch(1080, 1920);
    // The second launch starts another game, so the screen has to be fetched again; the earlier
    // one belongs to the game before.
    hud = Hud();
    app->StepFrames(60 * 16);
    EXPECT_TRUE(hud->view()->menu_switchbutton->isOn()) << "in portrait it never hides";
}

TEST_F(GamePanelTest, TurnsRebuildTheViewWithItsStateAndOneListenerPerButton) {
    Launch();
    auto hud = Hud();
    ASSERT_TRUE(hud);
    NormalDeal();
    auto manager = Manager();
    // Two turns of the stock give two undo steps. With a doubled listener one click would take
    // both back and leave 0, so the 1 expected below tells the cases apart.
    manager->OnClickDeck();
    ASSERT_TRUE(StepUntil([&] { return manager->allowOperate(); }));
    manager->OnClickDeck();
    ASSERT_TRUE(StepUntil([&] { return manager->allowOperate(); }));
    ASSERT_EQ(manager->history().count(), 2);
    // Sent by hand, so that the new view must take its numbers from what the screen kept through
    // the turns.
    Send(EGPEventType::ScoreStep, {35, 4});
    for (int i = 0; i < 5; ++i)
        Turn(i % 2 == 0 ? 1280 : 720, i % 2 == 0 ? 720 : 1280);
    EXPECT_EQ(hud->view(), hud->Landscape());
    EXPECT_EQ(hud->view()->score_text->GetText(), "35");
    EXPECT_EQ(hud->view()->move_text->GetText(), "4");
    EXPECT_TRUE(hud->view()->undo_exbutton->Interactable());
    ASSERT_TRUE(ClickHud("menuBar/play/undo"));
    ASSERT_TRUE(StepUntil([&] { return manager->allowOperate(); }));
    EXPECT_EQ(manager->history().count(), 1) << "one click, one undo";

    // A turn puts the game menu away and gives the table back.
    hud->OnClickPlayMenu();
    app->StepFrames(30);
    EXPECT_FALSE(manager->allowOperate());
    // The turn itself closes the menu; no close button is pressed, and input must still be given
    // back.
    Turn(720, 1280);
    EXPECT_FALSE(hud->gameMenuCom()->isShow());
    EXPECT_TRUE(manager->allowOperate());
    EXPECT_TRUE(hud->view()->menu_switchbutton->GetGameObject()->ActiveSelf());

    // A turn under the settings screen keeps card input blocked.
    ASSERT_TRUE(Open<OptionPanel>());
    Turn(1280, 720);
    // The turn rebuilds the screen below the settings, which must not count as uncovering the
    // table. Input returns when the settings close.
    EXPECT_FALSE(manager->allowOperate());
    UI()->ClosePanel<OptionPanel>(false);
    ASSERT_TRUE(WaitClosed<OptionPanel>());
    EXPECT_TRUE(manager->allowOperate());
}

TEST_F(GamePanelTest, NoMovesOffersBackANewDealOrTheWand) {
    Launch();
    NormalDeal();
    auto hud = Hud();
    auto manager = Manager();
    // One move goes into the history first, so that the empty history after the new deal proves
    // the cards were dealt again.
    manager->OnClickDeck();
    ASSERT_TRUE(StepUntil([&] { return manager->history().count() == 1 && manager->allowOperate(); }));
    Send(EGPEventType::Lose, {});
    EXPECT_TRUE(hud->gameFailCom()->isShow());
    EXPECT_FALSE(manager->allowOperate());
    // The switch for not showing the pop-up again stays hidden in this case.
    EXPECT_FALSE(hud->gameFailCom()->view()->failNoShow_toggle->GetGameObject()->ActiveSelf());

    // A new deal in the same mode.
    ASSERT_TRUE(ClickHud("gameFail/window/newDeal"));
    EXPECT_FALSE(hud->gameFailCom()->isShow());
    ASSERT_TRUE(StepUntil(
        [&] { return manager->state() == GamePlayManager::EGameState::Ready && manager->allowOperate(); }));
    EXPECT_EQ(manager->history().count(), 0);

    // With a wand: the pop-up goes at once, the wand flies a second later.
    Items()->ModifyItemNumTo(EItem::MagicWand, 1, false);
    // Taken before the wand is used, so that the wait below ends with the wand's own move.
    const int moves = Moves();
    Send(EGPEventType::Lose, {});
    ASSERT_TRUE(ClickHud("gameFail/window/magic"));
    EXPECT_FALSE(hud->gameFailCom()->isShow());
    // 50 frames are about 0.83 s, so the wand has not started and is still in stock.
    app->StepFrames(50);
    EXPECT_FALSE(hud->view()->magicEffect->isPlaying());
    EXPECT_EQ(Items()->GetItemNum(EItem::MagicWand), 1);
    ASSERT_TRUE(StepUntil([&] { return Moves() > moves && manager->allowOperate(); }));
    EXPECT_EQ(Items()->GetItemNum(EItem::MagicWand), 0);

    // Without one: the offer; closing it unwatched leaves the pop-up up and input blocked.
    Send(EGPEventType::Lose, {});
    ASSERT_TRUE(ClickHud("gameFail/window/magic"));
    auto offer = Panel<MagicWandVideoPanel>();
    ASSERT_TRUE(StepUntil([&] { return offer->isOpened(); }));
    // Closing without a video grants nothing, so the player is back at the same choice with the
    // table still covered.
    offer->OnClickClose();
    ASSERT_TRUE(WaitClosed<MagicWandVideoPanel>());
    EXPECT_TRUE(hud->gameFailCom()->isShow());
    EXPECT_FALSE(manager->allowOperate());
}

TEST_F(GamePanelTest, ATurnDuringTheWinShowSkipsIt) {
    Launch();
    auto hud = Hud();
    Send(EGPEventType::WinAnim, {});
    // The screen takes no clicks at the start of the show. About two thirds of a second later it
    // does, and the skip button is there to be pressed.
    EXPECT_FALSE(hud->interactable());
    app->StepFrames(40);
    EXPECT_TRUE(hud->interactable());
    EXPECT_TRUE(hud->view()->skipWin->ActiveSelf());
    Turn(1280, 720);
    EXPECT_EQ(hud->view(), hud->Landscape());
    EXPECT_FALSE(hud->view()->skipWin->ActiveSelf()) << "the turn skipped the show";
}

TEST_F(GamePanelTest, ThePausePopUpCentresItsAdvertisementAndGivesTheTableBack) {
    Launch(1080, 1920);
    // The tutorial's start pop-up would cover the pop-up's button.
    PassTutorial();
    auto hud = Hud();
    auto manager = Manager();
    ASSERT_TRUE(StepUntil([&] { return manager->allowOperate(); }));
    Send(EGPEventType::AutoPause, {});
    auto pause = hud->pausePanelCom();
    EXPECT_TRUE(pause->IsPop());
    app->StepFrames(6);
    // On a screen 1080 wide the advertisement takes 648, which is 0.6 of it, and (1080 - 648) / 2
    // = 216 on either side centres it. The 636 below is (1920 - 648) / 2, the same centring along
    // the height.
    EXPECT_NEAR(pause->adSize().x, 648, 0.01);
    EXPECT_NEAR(pause->adPos().x, 216, 0.01);
    EXPECT_NEAR(pause->adPos().y, 636, 0.01);
    const auto box = pause->view()->box->SizeDelta();
    // The box is 1.2 times as wide as the advertisement, 648 x 1.2 = 777.6, and half as high again
    // as it is wide, 777.6 x 1.5 = 1166.4.
    EXPECT_NEAR(box.x, 777.6, 0.01);
    EXPECT_NEAR(box.y, 1166.4, 0.01);
    // Blocks input by hand, so the last check shows that the continue button frees it.
    manager->LimitOperate();
    ASSERT_TRUE(ClickHud("pausePop/box/continue"));
    EXPECT_FALSE(pause->IsPop());
    EXPECT_TRUE(manager->allowOperate());
}

TEST_F(GamePanelTest, PicturesOfTheHudInBothOrientationsAndTwoLanguages) {
    for (const auto& c : screen_fixture::kPictureCases) {
        Launch(c.width, c.height, c.language);
        auto hud = Hud();
        ASSERT_TRUE(hud);
        // A player past the tutorial, with a wand in stock, some way into a deal.
        Zanvo::Z::ArchiveModule<Archive>()->NewGuideData()->HasPassGuide().value(true);
        Items()->ModifyItemNumTo(EItem::MagicWand, 2, false);
        // Passing the tutorial and changing the stock by hand come first, so that this call fills
        // the screen from the new values.
        hud->InitGameInfo();
        hud->view()->help_button->GetGameObject()->SetActive(false);
        hud->view()->magicWand_button->GetGameObject()->SetActive(true);
        // 754 seconds are 12 minutes and 34 seconds, so the pictures show a time with four
        // different digits.
        Send(EGPEventType::Time, {754});
        Send(EGPEventType::ScoreStep, {85, 23});
        app->StepFrames(30);
        Write(std::string("gamePanel_") + c.suffix);
        hud->OnClickPlayMenu();
        app->StepFrames(30);
        Write(std::string("gameMenu_") + c.suffix);
        hud->gameMenuCom()->ClickClose();
        app->StepFrames(30);
        Send(EGPEventType::Lose, {});
        app->StepFrames(10);
        Write(std::string("gameFail_") + c.suffix);
        // The pop-up is put away before the offer opens, or it would stand behind it in the last
        // picture.
        hud->gameFailCom()->OnClickFailBack();
        ASSERT_TRUE(Open<MagicWandVideoPanel>());
        app->StepFrames(15);
        Write(std::string("magicWandVideoPanel_") + c.suffix);
        UI()->ClosePanel<MagicWandVideoPanel>(true);
        app->StepFrames(2);
    }
}

}  // namespace
