// The settings screen through the real loop: each control mirrors and stores its preference, the scoring
// change asks before it deals anew or writes the saved deal off, a daily deal hides the options it does
// not use, and the remove-ads switch follows the purchase under a scripted host.
#include <gtest/gtest.h>

#include <string>

#include "app/archive/archive.h"
#include "app/records/theme_module.h"
#include "engine/host/host_bridge.h"
#include "engine/json/parse.h"
#include "framework/audio/z_audio_module.h"
#include "framework/sheets/audio_row_base.h"
#include "game/data/game_play_module.h"
#include "game/flow/game_play_manager.h"
#include "screens/click_sound.h"
#include "screens/dialog_panel.h"
#include "screens/option_panel.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"
#include "sdk/game/banner_ads.h"
#include "tests/desktop/screen_fixture.h"
#include "tests/support/scripted_host.h"

using namespace solitaire;

namespace {

// Tap puts this in front of each control's path, so Tap only fits while the landscape view is the
// one shown.
constexpr const char* kList = "landscape/window/";

// The fixture runs the settings against a scripted host, so purchases and banner calls can be
// answered and counted by the test.
class OptionPanelTest : public screen_fixture::ScreenTest {
protected:
    // The host is put in place before any test calls Launch, so the launch itself already talks to
    // it.
    void SetUp() override {
        ScreenTest::SetUp();
        engine::HostBridge::SetCurrent(host);
    }
    // Dialog requests and the remove-ads flag are static state that would carry over into the next
    // test, so both are reset here. This happens while the scripted host and the app still exist;
    // the base class is torn down last.
    void TearDown() override {
        DialogPanel::ClearRequests();
        Kuzo::KuzoSDK::UserSetRemoveAds(false);
        engine::HostBridge::SetCurrent(nullptr);
        ScreenTest::TearDown();
    }
    // The settings in a landscape window, where every control is on screen.
    std::shared_ptr<OptionPanel> OpenSettings() {
        Launch(1280, 720);
        return Open<OptionPanel>();
    }
    bool Tap(const std::shared_ptr<OptionPanel>& panel, const std::string& control) {
        return Click(panel, kList + control);
    }
    // Looked up on each call instead of being kept, so a check reads the player data the archive
    // holds at that moment.
    std::shared_ptr<PlayerData> Player() { return Zanvo::Z::ArchiveModule<Archive>()->playerData(); }
    // The clicks sounding now: units of the click row at a volume above 0.
    int ClicksHeard() {
        auto audio = Zanvo::Z::AudioModule();
        auto row = Zanvo::Z::RowData<Zanvo::AudioRowBase>(kClickSound);
        // With the global volume at 0 a click unit may still exist without being heard, so the
        // volume is tested before the units are counted. A missing module or row also counts as
        // silence.
        if (!audio || !row || audio->golbalVolume() <= 0) return 0;
        return static_cast<int>(audio->UnitsOf(row).size());
    }
    bool DialogShown() {
        auto dialog = Panel<DialogPanel>();
        // Being opened is not enough: the open request must have ended too, so that the clicks
        // that follow reach a dialog that has finished opening.
        return dialog && StepUntil([&] { return dialog->isOpened() && !dialog->requestOpened(); });
    }

    std::shared_ptr<testing_support::ScriptedHost> host = std::make_shared<testing_support::ScriptedHost>();
};

TEST_F(OptionPanelTest, ControlsMirrorThePreferencesAndStoreThemAtOnce) {
    auto panel = OpenSettings();
    ASSERT_TRUE(panel);
    // This reference stays with the landscape view. After the window turns, the checks go through
    // panel->view() again to reach the view then shown.
    auto& view = *panel->view();
    EXPECT_EQ(view.title_text->GetText(), "Settings");
    // The two switches are compared with the stored preferences, while the draw, hand and scoring
    // toggles below are checked against the fixed choices of a new player.
    EXPECT_EQ(view.hint_switchbutton->isOn(), Player()->Hint());
    EXPECT_EQ(view.autoCollect_switchbutton->isOn(), Player()->autoCollect());
    EXPECT_TRUE(view.flop1_toggle->IsOn());
    EXPECT_TRUE(view.handR_toggle->IsOn());
    EXPECT_TRUE(view.scoreNormal_toggle->IsOn());
    EXPECT_FALSE(view.autoWin_switchbutton->GetGameObject()->ActiveInHierarchy()) << "no option backs it";

    ASSERT_TRUE(Tap(panel, "left/content/flop/three"));
    EXPECT_EQ(Player()->DrawType(), EDrawType::Three);
    engine::json::Json saved;
    std::string error;
    // The archive is written out and parsed back to show that the choice reaches the saved text
    // and not only the object in memory: EDrawType::Three appears there as 3.
    ASSERT_TRUE(engine::json::Parse(Zanvo::Z::ArchiveModule<Archive>()->SaveAll(), {}, saved, error))
        << error;
    EXPECT_EQ(saved["_playerData"]["_drawType"], 3);

    ASSERT_TRUE(Tap(panel, "left/content/hint/switch"));
    EXPECT_FALSE(Player()->Hint());
    ASSERT_TRUE(Tap(panel, "left/content/hand/left"));
    EXPECT_EQ(Player()->HandType(), EHandType::Left);
    ASSERT_TRUE(Tap(panel, "left/content/gameScore/switch"));
    EXPECT_FALSE(Player()->ShowGameScore().value());

    // Only switching the sound on is heard.
    app->StepFrames(60);
    // The frames stepped before this tap let the clicks of the earlier taps die away, so the count
    // below belongs to this tap alone.
    ASSERT_TRUE(Tap(panel, "left/content/sound/switch"));
    EXPECT_FALSE(Player()->Sound());
    EXPECT_EQ(ClicksHeard(), 0);
    app->StepFrames(60);
    ASSERT_TRUE(Tap(panel, "left/content/sound/switch"));
    EXPECT_TRUE(Player()->Sound());
    // Exactly one unit is expected, so a click played twice for one tap would fail as well.
    EXPECT_EQ(ClicksHeard(), 1);

    ASSERT_TRUE(Tap(panel, "left/content/orientation/portrait"));
    EXPECT_EQ(Player()->ScreenOrientation(), engine::ScreenOrientation::Portrait);
    app->StepFrames(10);
    ASSERT_EQ(panel->view(), panel->Portrait()) << "the window turned to the phone's portrait";
    EXPECT_TRUE(panel->view()->portrait_toggle->IsOn());
    EXPECT_TRUE(panel->view()->flop3_toggle->IsOn()) << "the new view shows the stored options";
    // The portrait view is showing, where Tap's landscape paths do not apply, so the toggle is set
    // directly.
    panel->view()->lands_toggle->SetIsOn(true);
    EXPECT_EQ(Player()->ScreenOrientation(), engine::ScreenOrientation::LandscapeLeft);
    app->StepFrames(10);
    ASSERT_EQ(panel->view(), panel->Landscape());
    // After the turns one tap runs its handler once.
    const bool hint = Player()->Hint();
    // Running the handler twice would flip the preference and flip it back, for example false to
    // true to false, so the comparison with the opposite value shows that it ran once.
    ASSERT_TRUE(Tap(panel, "left/content/hint/switch"));
    EXPECT_EQ(Player()->Hint(), !hint);

    // The theme pictures follow a theme put in use while the screen is open.
    ASSERT_TRUE(ThemeModule::ThemeDataDict(EThemeType::GameBG)->Use(2));
    // Only the game background was changed to item 2, so its picture becomes bg_02 while the card
    // back keeps its own.
    EXPECT_EQ(panel->view()->background_image->GetSprite()->name, "bg_02");
    EXPECT_EQ(panel->view()->cardback_image->GetSprite()->name, "back_blue");
    EXPECT_EQ(app->Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(OptionPanelTest, ScoringIsStoredAtOnceAndOkDealsAnewOrWritesTheSavedDealOff) {
    auto panel = OpenSettings();
    ASSERT_TRUE(panel);
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    auto manager = Zanvo::Z::Module<GamePlayModule>()->PlayManager();

    // Cancel keeps the new mode for the next deal.
    ASSERT_TRUE(Tap(panel, "right/content/scoreMode/vegas"));
    // The mode is already stored before the dialog is answered. The dialog decides only what
    // happens to the current deal.
    EXPECT_EQ(Player()->gameScoreMode(), EGameScoreMode::Vegas);
    ASSERT_TRUE(DialogShown());
    auto dialog = Panel<DialogPanel>();
    EXPECT_EQ(dialog->view()->title_text->GetText(), "Notice");
    ASSERT_TRUE(Click(dialog, "landscape/window/buttons/cancel"));
    ASSERT_TRUE(WaitClosed<DialogPanel>());
    EXPECT_EQ(Player()->gameScoreMode(), EGameScoreMode::Vegas);
    EXPECT_TRUE(panel->isOpened());

    // OK with a deal on the table deals a new one and closes the settings.
    ASSERT_TRUE(Tap(panel, "right/content/scoreMode/vegasCumulative"));
    ASSERT_TRUE(DialogShown());
    ASSERT_TRUE(Click(dialog, "landscape/window/buttons/ok"));
    ASSERT_TRUE(WaitClosed<OptionPanel>());
    EXPECT_EQ(Player()->gameScoreMode(), EGameScoreMode::Vegas_Cumulative);
    // The new deal takes frames to arrive, so its scoring mode is read from the archive only once
    // the manager reports Ready.
    ASSERT_TRUE(StepUntil([&] { return manager->state() == GamePlayManager::EGameState::Ready; }));
    EXPECT_EQ(archive->mainGamePlayData()->scoreMode(), EGameScoreMode::Vegas_Cumulative);

    // OK with no deal loaded: the saved main deal counts as lost and is cleared; the screen stays.
    ASSERT_TRUE(Open<OptionPanel>());
    // Quitting unloads the deal from the table but leaves its saved copy in the archive. A
    // layoutId of -1 stands for no saved deal, so the check below makes sure there is one to write
    // off.
    manager->QuitGame(false);
    ASSERT_FALSE(Zanvo::Z::Module<GamePlayModule>()->inGaming());
    ASSERT_NE(archive->mainGamePlayData()->layoutId(), -1);
    auto record = archive->GamePlayRecord();
    // The streak and the score get values other than 0, so the results below can only come from
    // the write-off: the streak drops from 3 to 0 and the -37 passes into the cumulative record.
    record->_winStreak = 3;
    archive->mainGamePlayData()->score = -37;
    // Called directly, without the dialog, to take the path for a game that is not in progress.
    // The scoring mode is still Vegas cumulative from the step above, which is why the score is
    // kept in that record.
    panel->OnChangeNewScoreModeGame();
    EXPECT_EQ(record->_winStreak, 0) << "a lost deal ends the streak";
    EXPECT_EQ(record->VegasComulativeScore(true), -37) << "its Vegas cumulative score stands";
    EXPECT_EQ(archive->mainGamePlayData()->layoutId(), -1);
    EXPECT_TRUE(panel->isOpened());
}

TEST_F(OptionPanelTest, ADailyDealHidesTheDrawAndScoringOptionsAMainDealShowsThem) {
    auto panel = OpenSettings();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->view()->flop_obj->ActiveSelf());
    EXPECT_TRUE(panel->view()->scoreMode_obj->ActiveSelf());
    // The panel is closed here and opened again once the daily deal is ready, so the options are
    // chosen for the new mode during an opening.
    UI()->ClosePanel<OptionPanel>(true);
    // Past the tutorial, which every deal of a first play starts with.
    PassTutorial();
    auto module = Zanvo::Z::Module<GamePlayModule>();
    module->EnterGame(EGameMode::Daily_Easy, false);
    // Both conditions are needed: Ready alone could still describe the main deal that was on the
    // table before.
    ASSERT_TRUE(StepUntil([&] {
        return module->GetCurrentGameMode() == EGameMode::Daily_Easy &&
               module->PlayManager()->state() == GamePlayManager::EGameState::Ready;
    }));
    ASSERT_TRUE(Open<OptionPanel>());
    EXPECT_FALSE(panel->view()->flop_obj->ActiveSelf());
    EXPECT_FALSE(panel->view()->scoreMode_obj->ActiveSelf());
    // Hints apply to a daily deal too, so this switch shows that only the unused options are
    // hidden and not the whole list.
    EXPECT_TRUE(panel->view()->hint_switchbutton->GetGameObject()->ActiveInHierarchy());
}

TEST_F(OptionPanelTest, RemoveAdsFollowsThePurchaseAndOwnedIsOnDisabledWithTheBannerHidden) {
    // The buy request itself returns an empty string, and the result "failed" comes later through
    // a callback, so the panel has to cope with a purchase that is still undecided when the tap
    // ends.
    host->AnswerWith(Kuzo::KZCode::kIapBuy, [this](const std::string&) {
        host->ScheduleCallback(Kuzo::KZCode::kIapBuy, "failed", 2);
        return std::string();
    });
    auto panel = OpenSettings();
    ASSERT_TRUE(panel);
    auto noAds = panel->view()->noAds_switchbutton;
    EXPECT_FALSE(noAds->isOn());
    ASSERT_TRUE(noAds->interactable());
    ASSERT_TRUE(Tap(panel, "left/content/noAds/switch"));
    // At most 120 frames are allowed for the failure to arrive. The switch must also stay usable
    // afterwards, so that the player can try again.
    ASSERT_TRUE(StepUntil([&] { return !noAds->isOn(); }, 120)) << "a failed purchase turns the switch back";
    EXPECT_TRUE(noAds->interactable());
    UI()->ClosePanel<OptionPanel>(true);
    app->StepFrames(2);

    // Ownership is set while the panel is closed, so the switch has to pick it up when the panel
    // opens.
    Kuzo::KuzoSDK::UserSetRemoveAds(true);
    // The messages counted so far are the baseline, since the launch and the first opening may
    // have sent some. The count covers banner messages of whatever content, so IsShow below
    // confirms that the banner ended up hidden.
    const int hides = host->Count(Kuzo::KZCode::kAdBanner);
    ASSERT_TRUE(Open<OptionPanel>());
    EXPECT_TRUE(noAds->isOn());
    EXPECT_FALSE(noAds->interactable());
    EXPECT_GT(host->Count(Kuzo::KZCode::kAdBanner), hides);
    EXPECT_FALSE(Kuzo::BannerAds::IsShow());
}

}  // namespace
