// The victory screen and the reward display on the launched game: the coins of a win, the experience bar's
// timing, Continue's delay and where it leads, the level gifts one display after the other (also when the
// screen closes during the level-up), and what each reward display shows and grants.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/archive/archive.h"
#include "app/records/card_style_data_dict.h"
#include "app/records/item_data.h"
#include "app/records/level_exp_data.h"
#include "app/records/theme_data.h"
#include "app/utilities/msg_event_system.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "screens/common_reward_panel.h"
#include "screens/win_panel.h"
#include "tests/app/progression_fakes.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;
using Gain = testing_support::FakeResourceEvent::Gain;

namespace {

// Opens the victory screen and the reward display in the launched game and compares labels, bar
// value, coin stock and reported gains at chosen frames. A test launches first, because the
// archive, the managers and the panels belong to the running game. It then writes the level
// records and opens the screen, which shows the experience gained just before. OpenWin notes the
// frame of the opening, and AtSecond counts from it, so the time that clicks and waits take does
// not shift the later checks. Seconds are turned into frames at this rate.
constexpr int kFps = 60;

// Keeps the key of each theme event in order of arrival, so one comparison covers both which
// themes were announced and how often. An event without data is kept as -1 instead of being
// dropped.
struct ThemeListener {
    std::vector<int> keys;
    void OnTheme(const ThemeEvent& e) { keys.push_back(e.data ? e.data->key() : -1); }
};

class WinRewardTest : public screen_fixture::ScreenTest {
protected:
    // The report receiver is installed globally, so it is taken out before the game goes down and
    // cannot carry over into the next test.
    void TearDown() override {
        IResourceEvent::Install(nullptr);
        ScreenTest::TearDown();
    }
    // The victory screen follows deals past the tutorial.
    void Launch() {
        ScreenTest::Launch();
        PassTutorial();
    }
    std::shared_ptr<Archive> GameArchive() { return Zanvo::Z::ArchiveModule<Archive>(); }
    std::shared_ptr<LevelExpData> Levels() { return GameArchive()->GameLevelData(); }
    int Coins() { return GameArchive()->ItemDict()->GetItemNum(EItem::Coin); }
    std::shared_ptr<GamePlayManager> Manager() { return Zanvo::Z::Module<GamePlayModule>()->PlayManager(); }
    // Counts from now, unlike AtSecond. The half added before the cast rounds to the nearest
    // frame: 2.6 s gives 156.5, cut to 156 frames.
    void Seconds(float s) { app->StepFrames(static_cast<int>(s * kFps + 0.5f)); }
    int64_t Frame() { return engine::Time::FrameCount(); }
    // Steps to that many seconds after the victory screen's Open.
    void AtSecond(float s) {
        // Measured from the opening, so 1.45 s is 87 frames after openFrame however many of them
        // have already passed.
        const int64_t target = openFrame + static_cast<int64_t>(s * kFps + 0.5f);
        // A moment already behind is left alone, so calls must ask for growing times; a late call
        // checks the present frame.
        if (target > Frame()) app->StepFrames(static_cast<int>(target - Frame()));
    }
    // Call it before the action to be checked, since gains made earlier are not in the new fake.
    // Each call starts with an empty list.
    std::shared_ptr<testing_support::FakeResourceEvent> Reports() {
        auto fake = std::make_shared<testing_support::FakeResourceEvent>();
        IResourceEvent::Install(fake);
        return fake;
    }
    // A won deal's experience: from a level and experience, the win of a main deal in 50 s and 70 moves.
    void WinFrom(int level, int exp) {
        auto levels = Levels();
        levels->Level(level);
        // The field is written directly, so the starting experience sets off no level-up of its
        // own; only the gain added next can do that. From level 3 with 20, the 90 of this win lead
        // to 110 of 200.
        levels->_curExp = exp;
        levels->AddExpBySource(ELevelExpSource::MWNNING, {50, 70, true});
    }
    // Opens the screen and returns once it is fully open. In the default argument 95 is the time
    // in seconds, shown as 01:35, and the last value is the coins of the win.
    std::shared_ptr<WinPanel> OpenWin(WinArgStruct arg = {EGameMode::Main_Winning, 95, 70, 640, 10}) {
        auto panel = Panel<WinPanel>();
        UI()->OpenPanel<WinPanel>(false, nullptr, {arg});
        // The screen's own clock starts with its Open, which the first step runs.
        app->StepFrames(1);
        // Taken after the first step and before the wait below, so the frames of the opening
        // animation count as part of the screen's time.
        openFrame = Frame();
        EXPECT_TRUE(StepUntil([&] { return panel->isOpened(); }));
        return panel;
    }
    // Wraps the rewards in the argument object the display expects. The end callback may be left
    // out; a test passes one to learn when the player has collected.
    std::shared_ptr<CommonRewardPanel> OpenReward(EGetRewardFrom from, std::vector<RewardDataUnit> rewards,
                                                  std::function<void()> end = nullptr) {
        return Open<CommonRewardPanel>(
            {std::make_shared<CommonRewardArgs>(from, std::move(rewards), std::move(end), 0, std::string())});
    }
    // Set by OpenWin; AtSecond has no meaning before that.
    int64_t openFrame = 0;
    // Asks the panel for its view at each call, so after a turn it reads the slider of the new
    // orientation.
    float Bar(const std::shared_ptr<WinPanel>& panel) { return panel->view()->expSlider->Value(); }
    // A missing object counts as hidden. The object's own flag is read, not whether its parents
    // are active.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }
    // A missing slot, child or text component gives an empty text, so a changed layout shows up as
    // a failed comparison and not as a crash.
    static std::string TextAt(const engine::Ref<engine::GameObject>& slot, const char* path) {
        auto child = slot ? slot->Find(path) : nullptr;
        auto text = child ? child->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : std::string();
    }
};

TEST_F(WinRewardTest, AWinWithoutLevelUpPaysOnceFillsTheBarOnTimeAndHoldsContinue) {
    Launch();
    WinFrom(3, 20);  // + 90 of 200: no level-up
    // Installed before the opening, because the coins are paid and reported during it.
    auto reports = Reports();
    const int coins = Coins();
    auto panel = OpenWin();
    auto view = panel->view();
    EXPECT_EQ(Coins(), coins + 10);
    // One report, carrying the amount and the stock after the payment.
    EXPECT_EQ(reports->gains,
              (std::vector<Gain>{{Kuzo::KZCResType::coin, Kuzo::KZCResGetFrom::mainGame, 10, coins + 10}}));
    EXPECT_EQ(view->time_text->GetText(), "01:35");
    EXPECT_EQ(view->reward_coin_text->GetText(), "+10");
    EXPECT_EQ(view->coin_text->GetText(), std::to_string(coins + 10));
    EXPECT_EQ(view->levelExp->GetText(), "20/200");
    // 20 of 200 is a tenth of the bar: the screen starts from the experience before the win,
    // though the records already hold 110.
    EXPECT_NEAR(Bar(panel), 0.1f, 1e-4);
    // The parts of the win: every row shown, with its amount.
    for (auto* row : {&view->timeDes, &view->stepDes, &view->firstWinDes})
        EXPECT_TRUE(Shown(*row));
    // The 95 comes from the screen's argument, not from the 50 s given to WinFrom; the amounts
    // below belong to the recorded gain.
    EXPECT_EQ(TextAt(view->desList[1], "name"), "Finished in 95 sec");
    EXPECT_EQ(TextAt(view->desList[0], "img_crown/exp_num"), "20");
    EXPECT_EQ(TextAt(view->desList[2], "img_crown/exp_num"), "30");

    // The bar rests 1.5 s, then moves for 0.5 s; the after-win gate opens at its end.
    AtSecond(1.45f);
    EXPECT_NEAR(Bar(panel), 0.1f, 1e-4);
    EXPECT_FALSE(panel->canShowNgsAd());
    AtSecond(1.75f);
    // Half of the 0.5 s move has passed. An even pace from 0.1 to 0.55 would stand at 0.325; the
    // wide limits leave room for easing.
    EXPECT_GT(Bar(panel), 0.2f);
    EXPECT_LT(Bar(panel), 0.45f);
    AtSecond(2.05f);
    EXPECT_NEAR(Bar(panel), 0.55f, 1e-4);
    EXPECT_EQ(view->levelExp->GetText(), "110/200");
    EXPECT_TRUE(panel->canShowNgsAd());
    EXPECT_FALSE(Panel<CommonRewardPanel>()->isOpened()) << "no gift without a level-up";

    // Continue is inert before 2.5 s; a turn shows the same figures and pays nothing again.
    const int layout = Manager()->layoutId();
    // The click itself has to land, so the assertion holds even though the button does nothing
    // yet; the open panel is the proof that it was ignored.
    ASSERT_TRUE(Click(panel, "portrait/continue"));
    EXPECT_TRUE(panel->isOpened());
    Turn(1280, 720);
    ASSERT_EQ(panel->view(), panel->Landscape());
    // The landscape view has labels of its own, which must be filled on the turn. It is read
    // through the panel because the local view still points at the portrait one.
    EXPECT_EQ(panel->view()->levelExp->GetText(), "110/200");
    EXPECT_NEAR(Bar(panel), 0.55f, 1e-4);
    EXPECT_EQ(panel->view()->coin_text->GetText(), std::to_string(coins + 10));
    EXPECT_EQ(Coins(), coins + 10);
    EXPECT_EQ(reports->gains.size(), 1u);

    // A failed video gives nothing.
    panel->OnGetCoin(false);
    EXPECT_EQ(Coins(), coins + 10);

    AtSecond(WinPanel::kContinueDelay + 0.05f);
    // The path changes with the orientation, since the turn above left the landscape view in use.
    ASSERT_TRUE(Click(panel, "landscape/continue"));
    ASSERT_TRUE(WaitClosed<WinPanel>());
    EXPECT_TRUE(StepUntil([&] { return Manager()->state() == GamePlayManager::EGameState::Ready; }));
    EXPECT_EQ(Manager()->gameMode(), EGameMode::Main_Winning);
    EXPECT_NE(Manager()->layoutId(), layout) << "Continue deals a new layout";
    // The panel object outlives its closing, so its data can still be read here.
    EXPECT_EQ(panel->data().coin, 0) << "the argument is cleared at the close";
}

TEST_F(WinRewardTest, ContinueAndTheCoinsFollowTheMode) {
    struct Case {
        EGameMode mode;
        int coin;
        // Kept apart from the coin amount because a mode can bring coins in its argument that this
        // screen does not add: the puzzle row passes 10 and the stock stays the same.
        bool paid;
        // Ready where Continue leads to a dealt table, Active where the screen closes without a
        // new deal becoming ready.
        GamePlayManager::EGameState after;
        // The mode of the deal dealt next, where this screen chooses it.
        std::optional<EGameMode> modeAfter;
    };
    using S = GamePlayManager::EGameState;
    Launch();
    for (const auto& c : std::vector<Case>{{EGameMode::Main_Random, 10, true, S::Ready, std::nullopt},
                                           {EGameMode::NewGuide, 0, false, S::Ready, EGameMode::Main_Winning},
                                           {EGameMode::Daily_Easy, 20, true, S::Active, std::nullopt},
                                           {EGameMode::PuzzleActivity, 10, false, S::Active, std::nullopt}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The rows share one launch, so each waits until the deal started by the row before it is
        // ready.
        ASSERT_TRUE(StepUntil([&] { return Manager()->state() == S::Ready; }));
        // Read anew in each row, because the earlier ones have added their 10 and 20 coins.
        const int coins = Coins();
        auto panel = OpenWin({c.mode, 60, 90, 500, c.coin});
        EXPECT_EQ(Coins(), coins + (c.paid ? c.coin : 0));
        Seconds(WinPanel::kContinueDelay + 0.1f);
        ASSERT_TRUE(Click(panel, "portrait/continue"));
        ASSERT_TRUE(WaitClosed<WinPanel>());
        EXPECT_TRUE(StepUntil([&] { return Manager()->state() == c.after; }, 600));
        if (c.modeAfter) {
            EXPECT_EQ(Manager()->gameMode(), *c.modeAfter);
        }
        // Rows that end in Active leave no ready deal behind, so one is dealt here; without it the
        // wait at the top of the next row would fail.
        if (c.after != S::Ready) Manager()->NewLayout(EGameMode::Main_Winning);
    }
}

TEST_F(WinRewardTest, TwoLevelsWithGiftsShowTwoDisplaysInOrderAndTheAdWaitsForTheLast) {
    Launch();
    auto levels = Levels();
    levels->Level(3);
    levels->_curExp = 150;
    // The total counts from the start of level 3: 200 complete that level, 250 complete level 4,
    // and 20 of the 470 remain in level 5.
    levels->CurExp(150 + 50 + 250 + 20);  // to level 5 with 20
    ASSERT_EQ(levels->Level(), 5);
    const int coins = Coins();
    auto panel = OpenWin();
    auto reward = Panel<CommonRewardPanel>();
    std::vector<int> shownCoins;
    // Notes the amount at the moment a display begins to open, so a display that came and went
    // between two checks would still be counted. The rewards must already be set at that point; an
    // empty list is noted as -1.
    reward->onPanelStateChange.Add([&](const Zanvo::ZPanel::Ptr&, Zanvo::EPanelState state) {
        if (state != Zanvo::EPanelState::Opening) return;
        shownCoins.push_back(reward->mRewardData().empty() ? -1 : reward->mRewardData()[0].num);
    });
    // The bar fills, the level-up clip plays, then the first display opens.
    ASSERT_TRUE(StepUntil([&] { return reward->isOpened(); }, 4 * kFps));
    // The level label has already gone through both level-ups when the first gift appears, so the
    // gifts do not hold back the bar.
    EXPECT_EQ(panel->view()->levelNum->GetText(), "Level 5");
    EXPECT_EQ(shownCoins, std::vector<int>{40});
    EXPECT_FALSE(panel->canShowNgsAd());
    ASSERT_TRUE(Click(reward, "portrait/window/getBtn"));
    // The second display opens the frame after the first one's end.
    app->StepFrames(2);
    EXPECT_EQ(shownCoins, (std::vector<int>{40, 150}));
    EXPECT_FALSE(panel->canShowNgsAd());
    // The Opening state comes before the display is fully open, so the test waits before it clicks
    // the button.
    ASSERT_TRUE(StepUntil([&] { return reward->isOpened(); }));
    EXPECT_EQ(reward->mKZCResGetFrom(), Kuzo::KZCResGetFrom::levelUp);
    ASSERT_TRUE(Click(reward, "portrait/window/getBtn"));
    ASSERT_TRUE(StepUntil([&] { return panel->canShowNgsAd(); }, 10));
    // 10 for the win and 40 and 150 for the two levels, 200 in total.
    EXPECT_EQ(Coins(), coins + 10 + 40 + 150);
    // The index is one below the level reached: 3 and 4 stand for the gifts of levels 4 and 5.
    EXPECT_TRUE(levels->_HasGotLevelAward[3] && levels->_HasGotLevelAward[4]);
    app->StepFrames(30);
    EXPECT_EQ(shownCoins.size(), 2u);
}

TEST_F(WinRewardTest, ClosingDuringTheLevelUpStillHandsOutEveryGift) {
    Launch();
    auto levels = Levels();
    levels->Level(3);
    levels->_curExp = 150;
    // The same 470 as in the test above, so two gifts are due when the screen closes.
    levels->CurExp(150 + 50 + 250 + 20);
    const int coins = Coins();
    auto panel = OpenWin();
    Seconds(WinPanel::kBarDelay + 0.4f);  // the level-up clip is playing
    ASSERT_TRUE(Click(panel, "portrait/close"));
    auto reward = Panel<CommonRewardPanel>();
    // From the close itself, long before the clip would end.
    EXPECT_TRUE(StepUntil([&] { return reward->requestOpened() || reward->isOpened(); }, 3));
    ASSERT_TRUE(WaitClosed<WinPanel>());
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(StepUntil([&] { return reward->isOpened(); }, 3 * kFps));
        ASSERT_TRUE(Click(reward, "portrait/window/getBtn"));
        // Without this wait the first display could still count as open, and the second round
        // would click it again.
        ASSERT_TRUE(WaitClosed<CommonRewardPanel>());
    }
    EXPECT_EQ(Coins(), coins + 10 + 40 + 150);
    EXPECT_TRUE(levels->_HasGotLevelAward[3] && levels->_HasGotLevelAward[4]);
    // The clip's end and the bar's sequence come later and give nothing twice.
    Seconds(2);
    EXPECT_FALSE(reward->requestOpened() || reward->isOpened());
    EXPECT_EQ(Coins(), coins + 10 + 40 + 150);
}

TEST_F(WinRewardTest, TheTopLevelShowsAFullBarAndNoGiftAndMissingArgumentsAreRefused) {
    Launch();
    auto levels = Levels();
    levels->Level(levels->MaxLevel());
    levels->_curExp = 0;
    // A win at the top level adds experience, yet the screen below still reads 0 and keeps the bar
    // full.
    levels->AddExpBySource(ELevelExpSource::MWNNING, {50, 70, false});
    auto panel = OpenWin();
    EXPECT_NEAR(Bar(panel), 1.0f, 1e-4);
    EXPECT_EQ(panel->view()->levelExp->GetText(), "0/Max");
    EXPECT_FALSE(Shown(panel->view()->gift));
    UI()->ClosePanel<WinPanel>(true);
    app->StepFrames(2);

    // Read after the first opening has paid, so the refused one is measured alone. The screen has
    // held a valid argument before, and nothing of it may be paid again.
    const int coins = Coins();
    UI()->OpenPanel<WinPanel>(false);
    app->StepFrames(5);
    EXPECT_TRUE(app->Logs().Contains(engine::LogLevel::Error, "请传入胜利面板参数"));
    EXPECT_EQ(Coins(), coins);
}

TEST_F(WinRewardTest, OneItemShowsItsCountCaptionAndReport) {
    struct Case {
        RewardDataUnit reward;
        EGetRewardFrom from;
        // Coins show the bare number, the other item an x before it.
        const char* count;
        Gain report;
    };
    Launch();
    for (const auto& c :
         std::vector<Case>{{{ERewardType::Item, 10001, 10},
                            EGetRewardFrom::PassAPuzzle,
                            "10",
                            {Kuzo::KZCResType::coin, Kuzo::KZCResGetFrom::eventGet, 10, 0}},
                           {{ERewardType::Item, 10002, 2},
                            EGetRewardFrom::MonthlyMedal,
                            "x2",
                            {Kuzo::KZCResType::magicWand, Kuzo::KZCResGetFrom::dailyChallenge, 2, 0}}}) {
        SCOPED_TRACE(c.count);
        // A new receiver for each row, so its list holds the gains of that row alone.
        auto reports = Reports();
        const int before = GameArchive()->ItemDict()->GetItemNum(c.reward.ItemID);
        bool ended = false;
        auto panel = OpenReward(c.from, {c.reward}, [&] { ended = true; });
        ASSERT_TRUE(panel);
        auto view = panel->view();
        EXPECT_TRUE(Shown(view->oneRewardTrans));
        EXPECT_FALSE(Shown(view->themeRewardTrans));
        EXPECT_EQ(TextAt(view->oneRewardTrans, "num_text"), c.count);
        EXPECT_EQ(view->getBtnText->GetText(), "Collect");
        // An item offers nothing to decline, so the button is the one way out here; a theme gift
        // has a close button too.
        EXPECT_FALSE(Shown(view->closeBtn->GetGameObject()));
        auto icon = view->oneRewardTrans->Find("icon_img")->GetComponent<engine::Image>();
        EXPECT_TRUE(icon->GetSprite());
        const int after = GameArchive()->ItemDict()->GetItemNum(c.reward.ItemID);
        EXPECT_EQ(after, before + c.reward.num) << "granted at the opening";
        Gain expected = c.report;
        // The stock depends on what the launched game already holds, so it is filled in from the
        // archive after the grant.
        expected.stock = after;
        EXPECT_EQ(reports->gains, std::vector<Gain>{expected});
        ASSERT_TRUE(Click(panel, "portrait/window/getBtn"));
        // The callback has run by the time the click returns, before the display has finished
        // closing.
        EXPECT_TRUE(ended);
        ASSERT_TRUE(WaitClosed<CommonRewardPanel>());
    }
}

TEST_F(WinRewardTest, ACardBackGiftIsUnlockedFreeAndPutInUseOnlyBySet) {
    Launch();
    auto backs = GameArchive()->cardBackStyleDataDict();
    const int inUse = backs->curStyleId();
    const int coins = Coins();
    constexpr int kPriced = 3;  // sold for 500 coins
    // If the theme were already owned, the unlock check after the gift would prove nothing.
    ASSERT_FALSE(backs->GetThemeData(kPriced)->unlock());
    auto listener = std::make_shared<ThemeListener>();
    // Cancelled at the end with the same listener and method; in between, the list shows whether
    // opening or closing alone announces a theme.
    MsgEventSystem::instance().Register<ThemeEvent>(listener, &ThemeListener::OnTheme);
    auto& events = listener->keys;

    // For a theme the second value picks the kind and the third the theme itself; for an item they
    // are the item and its amount.
    const RewardDataUnit back{ERewardType::Theme, static_cast<int>(EThemeType::CardBack), kPriced};
    auto panel = OpenReward(EGetRewardFrom::WinDailyChallenges, {back});
    auto view = panel->view();
    EXPECT_TRUE(panel->isTheme());
    EXPECT_TRUE(Shown(view->themeRewardTrans));
    EXPECT_EQ(TextAt(view->themeRewardTrans, "info/name_text"), "New Theme");
    EXPECT_EQ(view->getBtnText->GetText(), "Apply");
    EXPECT_TRUE(Shown(view->closeBtn->GetGameObject()));
    EXPECT_TRUE(backs->GetThemeData(kPriced)->unlock());
    EXPECT_EQ(Coins(), coins) << "a gift is not charged";
    // Closing keeps the gift but not its use: the theme stays unlocked while the style in use is
    // unchanged and no event is sent.
    ASSERT_TRUE(Click(panel, "portrait/window/close"));
    ASSERT_TRUE(WaitClosed<CommonRewardPanel>());
    EXPECT_EQ(backs->curStyleId(), inUse);
    EXPECT_TRUE(events.empty());

    // Given again, the owned theme is left as it is; Set puts it in use.
    ASSERT_TRUE(OpenReward(EGetRewardFrom::WinDailyChallenges, {back}));
    // The gift checks for ownership first, so the archive's warning about unlocking a card back
    // twice does not appear.
    EXPECT_FALSE(app->Logs().Contains(engine::LogLevel::Warning, "卡牌背景重复解锁"));
    // The same panel object serves each opening, so the pointer from the first one is still good.
    ASSERT_TRUE(Click(panel, "portrait/window/getBtn"));
    EXPECT_EQ(backs->curStyleId(), kPriced);
    EXPECT_EQ(events, std::vector<int>{kPriced});
    MsgEventSystem::instance().Cancle<ThemeEvent>(listener, &ThemeListener::OnTheme);
}

TEST_F(WinRewardTest, OtherCountsShowNothingButGrantEverythingAndATableGiftShowsItsPicture) {
    Launch();
    const int coins = Coins();
    const int wands = GameArchive()->ItemDict()->GetItemNum(EItem::MagicWand);
    auto backs = GameArchive()->cardBackStyleDataDict();
    // Three rewards fit neither the single nor the double layout. Granting must not depend on
    // which layout is chosen, so coins, wand and card back are checked apart from the view.
    auto panel = OpenReward(
        EGetRewardFrom::LevelUpdate,
        {{ERewardType::Item, 10001, 150}, {ERewardType::Item, 10002, 1}, {ERewardType::Theme, 2, 3}});
    auto view = panel->view();
    EXPECT_FALSE(Shown(view->oneRewardTrans) || Shown(view->themeRewardTrans) ||
                 Shown(view->twoRewardsTrans[0]) || Shown(view->twoRewardsTrans[1]));
    EXPECT_EQ(Coins(), coins + 150);
    EXPECT_EQ(GameArchive()->ItemDict()->GetItemNum(EItem::MagicWand), wands + 1);
    EXPECT_TRUE(backs->GetThemeData(3)->unlock());
    UI()->ClosePanel<CommonRewardPanel>(true);
    app->StepFrames(2);

    ASSERT_TRUE(OpenReward(EGetRewardFrom::LevelUpdate, {{ERewardType::Theme, 0, 2}}));
    auto picture = view->themeRewardTrans->Find("icon_img")->GetComponent<engine::Image>();
    // The picture may arrive some frames after the opening, so the test waits up to 30 frames for
    // it.
    EXPECT_TRUE(StepUntil([&] { return picture->GetSprite() != nullptr; }, 30));
    UI()->ClosePanel<CommonRewardPanel>(true);
    app->StepFrames(2);

    // Without arguments: an error, an empty view, nothing granted.
    UI()->OpenPanel<CommonRewardPanel>(false);
    app->StepFrames(5);
    EXPECT_TRUE(app->Logs().Contains(engine::LogLevel::Error, CommonRewardPanel::kEmptyError));
    EXPECT_FALSE(Shown(view->oneRewardTrans) || Shown(view->themeRewardTrans));
    // Still the 150 of the first display: the refused opening does not grant the earlier rewards
    // again.
    EXPECT_EQ(Coins(), coins + 150);
}

}  // namespace
