// The desk's own parts on the built table: the camera in the stack and its size per screen, the empty-stock
// picture by scoring, the watermarks and the date of the daily mode, the background by theme with a refused
// address and a failed load, the stock's flash and the hint arrow.
#include <gtest/gtest.h>

#include <cmath>

#include "app/archive/archive.h"
#include "app/utilities/msg_event_system.h"
#include "engine/render/fallback_sprite.h"
#include "game/data/game_play_module.h"
#include "game/desk/table_orientation.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_event.h"
#include "tests/app/progression_fakes.h"
#include "tests/desktop/table_fixture.h"

using namespace solitaire;
using engine::Vector3;

namespace {

// The tests call the desk directly or broadcast a game event, then read the outcome from the
// scene's cameras, images and texts. Each starts from a portrait table of 720 x 1280. The
// background row comes from the archive and is edited in place, so a change shows after the next
// load of the background. Drawing that depends on loading or on an animation needs stepped frames,
// while the other checks follow their call at once.
class Desk : public table_fixture::TableTest {
protected:
    void SetUp() override { Start(720, 1280); }
    GameDesk& D() { return *table->desk; }
    std::string StockPicture() { return D().cardDeckBtn()->GetComponent<engine::Image>()->GetSprite()->name; }
    // This is the row the desk reads, not a copy made for the test: writing its sprite or wAlfa
    // changes the next load.
    std::shared_ptr<Zanvo::GameBgRowData> BgRow() {
        return Zanvo::Z::ArchiveModule<Archive>()->GameBgDataDict()->curStyleRowData();
    }
    // Counts from the start of the log, so a test that expects one more error saves the count
    // first.
    int Errors() { return app->Logs().Count(engine::LogLevel::Error); }
};

}  // namespace

TEST_F(Desk, CameraFirstInTheStackAndSizedByTheScreen) {
    auto entry = Zanvo::ZEntry::instance();
    EXPECT_EQ(entry->GetCameraIndex(D().Camera()), 0);
    EXPECT_TRUE(D().Camera()->Enabled());
    D().EnabelDesk(false);
    // An index of -1 means that the camera is no longer in the stack; enabling the desk must put
    // it back at 0, not at the end.
    EXPECT_EQ(entry->GetCameraIndex(D().Camera()), -1);
    EXPECT_FALSE(D().Camera()->Enabled());
    D().EnabelDesk(true);
    EXPECT_EQ(entry->GetCameraIndex(D().Camera()), 0);
    // Hidden cards wait behind the camera.
    EXPECT_LT(D().Camera()->DistanceAlongView(Card::kHiddenPos), D().Camera()->NearClipPlane());
    // A 1080 x 2400 portrait screen: half-height 0.5625 x 2400 / 1080; every portrait screen is 1.125 wide.
    app->App().SetScreenSize(1080, 2400);
    D().AdapteCamera(engine::ScreenOrientation::Portrait);
    EXPECT_NEAR(D().Camera()->OrthographicSize(), 1.25f, 1e-5);
    // The screen is still 1080 x 2400 here, so the size of 1 follows from the orientation passed
    // in, not from the screen's shape.
    D().AdapteCamera(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_NEAR(D().Camera()->OrthographicSize(), 1.0f, 1e-6);
    // The stock counter's place is a viewport point on the screen.
    EXPECT_GT(D().deckNumPos().x, 0.5f);
    EXPECT_LT(D().deckNumPos().x, 1);
    EXPECT_GT(D().deckNumPos().y, 0.5f);
}

TEST_F(Desk, TheEmptyStockShowsTheScoringMode) {
    EXPECT_EQ(StockPicture(), "Card-Site-Empty");
    D().SetScoreMode(EGameScoreMode::Vegas);
    EXPECT_EQ(StockPicture(), "card_ban");
    D().SetScoreMode(EGameScoreMode::Vegas_Cumulative);
    EXPECT_EQ(StockPicture(), "card_ban");
    // A new layout keeps the mode.
    Zanvo::Z::ArchiveModule<Archive>()->playerData()->SetHandType(EHandType::Left);
    EXPECT_EQ(StockPicture(), "card_ban");
    D().SetScoreMode(EGameScoreMode::Normal);
    EXPECT_EQ(StockPicture(), "Card-Site-Empty");
}

TEST_F(Desk, TheDailyModeShowsItsWatermarkAndDateInTheBackgroundsColour) {
    auto daily = Zanvo::Make<testing_support::FakeDailyChallengeModule>();
    daily->SelectDate(engine::DateTime(2026, 3, 14, 0, 0, 0));
    auto module = Zanvo::Make<GamePlayModule>();
    Zanvo::ZEntry::instance()->AddModule(daily);
    Zanvo::ZEntry::instance()->AddModule(module);
    module->InitGame();
    // The mode is written straight into the manager, so the event below finds a daily game without
    // one being dealt.
    module->PlayManager()->_gameMode = EGameMode::Daily_Medium;
    BgRow()->wAlfa = 50;
    MsgEventSystem::instance().Broadcast(
        GamePlayUIEvent(EGPEventType::LoadWaterMarkAndDefaultBG, std::vector<float>{}));
    auto root = D().gameobject();
    auto mark = root->Find("Canvas/bg/waterMark_d");
    EXPECT_TRUE(mark->ActiveSelf());
    EXPECT_FALSE(root->Find("Canvas/bg/waterMark_p")->ActiveSelf());
    // With wAlfa at 50 the expected byte is 127, the whole part of 127.5. An alpha of exactly 0.5
    // would round to 128 here.
    EXPECT_EQ(std::lround(mark->GetComponent<engine::Image>()->GetColor().a * 255), 127);
    auto date = root->Find("Canvas/bg/waterMark_d/TextDate")->GetComponent<engine::Text>();
    // Looks for the day alone, so the check does not depend on how the rest of the date is
    // written.
    EXPECT_NE(date->GetText().find("14"), std::string::npos) << date->GetText();
    EXPECT_EQ(std::lround(date->GetColor().a * 255), 127);
    table->DealStandard();
    Shoot("table_daily_watermark.png");

    // The second broadcast must also put the daily mark away, not just show the puzzle one.
    module->PlayManager()->_gameMode = EGameMode::PuzzleActivity;
    MsgEventSystem::instance().Broadcast(
        GamePlayUIEvent(EGPEventType::LoadWaterMarkAndDefaultBG, std::vector<float>{}));
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_TRUE(root->Find("Canvas/bg/waterMark_p")->ActiveSelf());
}

TEST_F(Desk, ARefusedBackgroundAddressDrawsTheFallbackAndAFailedLoadKeepsThePicture) {
    // The first background arrives some frames after the start; without this wait there would be
    // no picture to keep.
    ASSERT_TRUE(app->StepUntil([&] { return D().bgImg()->GetSprite() != nullptr; }, 60));
    const auto picture = D().bgImg()->GetSprite();
    auto row = BgRow();
    const auto sprite = row->sprite;
    row->sprite = "missing.jpg";
    D().LoadWaterMarkBG();
    app->StepFrames(10);
    EXPECT_EQ(D().bgImg()->GetSprite(), picture);
    // Taken after the failed load, so errors that load may have logged do not count against the
    // refused address.
    const int errors = Errors();
    row->sprite = "../../settings.db";
    D().LoadWaterMarkBG();
    // No frame is stepped: the refusal happens inside the call, unlike the failed load above,
    // which gets ten frames.
    EXPECT_EQ(D().bgImg()->GetSprite(), engine::FallbackSprite());
    EXPECT_EQ(Errors(), errors + 1);
    row->sprite = sprite;
    D().LoadWaterMarkBG();
    ASSERT_TRUE(app->StepUntil([&] { return D().bgImg()->GetSprite() != engine::FallbackSprite(); }, 60));
    // Compared by name because loading again may give another sprite object for the same picture.
    EXPECT_EQ(D().bgImg()->GetSprite()->name, picture->name);
}

TEST_F(Desk, TheStockFlashIgnoresASecondCallWhileItPlays) {
    int first = 0, second = 0, third = 0;
    auto tip = D().gameobject()->Find("Canvas/Portrait/cardDeck/tip")->GetComponent<engine::Image>();
    D().ShowDeckTip([&] { ++first; });
    app->StepFrames(2);
    EXPECT_TRUE(tip->Enabled());
    D().ShowDeckTip([&] { ++second; });
    // Four fades of 0.5 s each.
    app->StepFrames(60);
    // 62 frames at 60 a second are about 1.03 s of the 2 s flash, so no callback is due yet. The
    // 70 frames that follow bring it to 2.2 s.
    EXPECT_EQ(first, 0);
    app->StepFrames(70);
    EXPECT_EQ(first, 1);
    // The second call is dropped, not queued: its callback stays silent even after the first flash
    // has ended.
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(tip->Enabled());
    // Kept for the next flash, which calls back the new callback.
    D().ShowDeckTip([&] { ++third; });
    app->StepFrames(130);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // A flash still running when a turn brings the other area's stock ends with its callback.
    int turned = 0;
    D().ShowDeckTip([&] { ++turned; });
    app->StepFrames(2);
    app->App().SetScreenSize(1280, 720);
    ASSERT_TRUE(app->StepUntil([&] { return TableOrientation::IsLandscape() && turned == 1; }, 60));
    // This is still the portrait image found at the start; the turn must switch it off although
    // its flash was cut short.
    EXPECT_FALSE(tip->Enabled());
}

TEST_F(Desk, TheHintArrowShowsAtAPlaceAndHidesWhenItsClipEnds) {
    table->DealStandard();
    auto target = table->CardOf(112)->position();
    D().ShowArrow(target);
    auto arrow = D().tipArrow();
    EXPECT_TRUE(arrow->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(arrow->Position().x, target.x, 1e-5);
    app->StepFrames(20);
    Shoot("table_hint_arrow.png");
    // Nothing in the test hides the arrow here, so the end of its clip has to do it.
    ASSERT_TRUE(app->StepUntil([&] { return !arrow->GetGameObject()->ActiveSelf(); }, 200));
    D().ShowArrow(target);
    // Hiding right after showing covers the other way out, before the clip has run.
    D().HideArrow();
    EXPECT_FALSE(arrow->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Errors(), 0);
}
