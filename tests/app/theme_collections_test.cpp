// The theme collections in the archive: rebuilt against their sheets at launch, unlocked by their obtain way
// (coins, level, gifts), put in use with ThemeEvent, and saved with the archive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/records/theme_hooks.h"
#include "app/records/theme_module.h"
#include "app/utilities/msg_event_system.h"
#include "tests/app/archive_fixture.h"

using namespace archive_fixture;
using namespace solitaire;
using engine::LogLevel;
using testing_support::TestApp;

namespace {

// Each test launches an archive and then drives the themes through ThemeModule. The ThemeHooks
// callbacks are replaced by lambdas that append one line each to calls, so a test can compare what
// was reported and in which order. Hooks and sheets live outside the TestApp, so they are set up
// before each test and reset after it.
class ThemeCollections : public testing::Test {
protected:
    void SetUp() override {
        Zanvo::Z::Reset();
        // These are the default rows. A test that needs others registers them again before Launch,
        // because the launch is when records are matched to rows.
        RegisterSheets();
        ThemeHooks::OpenNoCoinPanel = [this](Kuzo::KZCOPSNode node) {
            calls.push_back("NoCoinPanel " + std::string(Kuzo::NameOf(node)));
        };
        // The last number is the stock after the charge: buying theme 3 with exactly 50 coins
        // gives "use coin buySkin 50 0", 50 spent and 0 left.
        ThemeHooks::CommonResUse = [this](const std::string& res, const std::string& use, int32_t value,
                                          int32_t stock) {
            calls.push_back("use " + res + " " + use + " " + std::to_string(value) + " " +
                            std::to_string(stock));
        };
        ThemeHooks::TopicResGet = [this](const std::string& res, const std::string& from, int32_t value,
                                         int32_t stock) {
            calls.push_back("get " + res + " " + from + " " + std::to_string(value) + " " +
                            std::to_string(stock));
        };
        ThemeHooks::ProcessOn = [this](const std::string& name, const std::string& text) {
            calls.push_back(name + " " + text);
        };
    }
    // The lambdas capture this, so they must be dropped before the fixture and its calls vector go
    // away. A hook left in place would write through a dangling pointer.
    void TearDown() override {
        ThemeHooks::Reset();
        Zanvo::Z::Reset();
    }

    std::vector<std::string> calls;
};

// Records a ThemeEvent and what the skin text says while it is handled.
struct ThemeListener {
    std::vector<std::string> seen;
    // The skin text is read inside the handler, so an entry shows whether the new id was stored
    // before the event went out. In "2:2 Skin_1,1,2)" the type is 2 (CardBack), the key is 2, and
    // the text lists background, front and back ids in that order.
    void OnTheme(const ThemeEvent& ev) {
        seen.push_back(std::to_string(static_cast<int>(ev.type)) + ":" + std::to_string(ev.data->key()) +
                       " " + ThemeModule::GetThemeString());
    }
};

}  // namespace

TEST_F(ThemeCollections, AFreshInstallOwnsTheFreeThemesAndUsesTheFirst) {
    TestApp t;
    auto archive = Launch(t);
    for (auto type : {EThemeType::GameBG, EThemeType::CardFront, EThemeType::CardBack}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto dict = ThemeModule::ThemeDataDict(type);
        ASSERT_TRUE(dict);
        EXPECT_EQ(dict->curStyleId(), 1);
        std::vector<int32_t> owned;
        for (auto& data : dict->GetThemeDatas(EThemeObtain::Price, true))
            owned.push_back(data->key());
        // Every owned theme, then the locked ones bought with coins.
        EXPECT_EQ(owned, (std::vector<int32_t>{1, 2, 3}));
        // Theme 3 is in the list although it is locked, so being listed under Price does not mean
        // being owned.
        EXPECT_FALSE(dict->GetThemeData(3)->unlock());
    }
    EXPECT_EQ(archive->cardBackStyleDataDict()->curStyleRowData()->key, 1);
    EXPECT_EQ(archive->GameBgDataDict()->TotalCount(), 7);
    EXPECT_EQ(ThemeModule::GetThemeString(), "Skin_1,1,1)");
    // 3 is one past the last kind. An unknown kind gives a null dictionary and, as the next check
    // shows, logs no error.
    EXPECT_EQ(ThemeModule::ThemeDataDict(static_cast<EThemeType>(3)), nullptr);
    EXPECT_EQ(t.Logs().Count(LogLevel::Error), 0);
}

TEST_F(ThemeCollections, WithoutAFreeRowAFreshInstallUsesNoTheme) {
    // A row is id, obtain way, value. Way 0 is a coin price and -1 is free, so neither of these
    // rows is owned at launch and the id in use stays at -1, with no row behind it.
    RegisterSheets(ItemSheet(), {{1, 0, 10}, {2, 3, 0}});
    TestApp t;
    auto archive = Launch(t);
    EXPECT_EQ(archive->cardFrontStyleDataDict()->curStyleId(), -1);
    EXPECT_EQ(archive->cardFrontStyleDataDict()->curStyleRowData(), nullptr);
}

TEST_F(ThemeCollections, TheLaunchRebuildsTheRecordsAgainstTheSheet) {
    TestApp t;
    // Saved: 1 owned, 3 owned (since moved away from free), 9 owned and in use (its row is gone), 4 locked
    // (now free).
    t.App().Store().SetString(
        Zanvo::ZArchiveModule::kArchiveKey,
        R"({"_launch_count":3,"_cardBackStyleDataDict":{"_dataList":[)"
        R"({"_key":9,"_sheetName":"","_unlock":true},{"_key":4,"_sheetName":"","_unlock":false},)"
        R"({"_key":3,"_sheetName":"","_unlock":true},{"_key":1,"_sheetName":"","_unlock":true}],)"
        R"("_curStyleId":9}})");
    // Against the saved order 9, 4, 3, 1: 9 has no row and is dropped, 4 became free and is
    // unlocked, 3 now costs 40 but stays owned, and 2 is new, so it is appended locked.
    RegisterSheets(ItemSheet(), {{1, -1, 0}, {2, 0, 40}, {3, 0, 40}, {4, -1, 0}});
    auto dict = Launch(t)->cardBackStyleDataDict();
    std::vector<std::pair<int32_t, bool>> records;
    for (auto& data : dict->GetDatas())
        records.emplace_back(data->key(), data->unlock());
    EXPECT_EQ(records, (std::vector<std::pair<int32_t, bool>>{{4, true}, {3, true}, {1, true}, {2, false}}));
    // The theme in use fell back to the first owned record.
    EXPECT_EQ(dict->curStyleId(), 4);
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Warning, "无法找到配置行 9"));

    // Without sheet rows the records are kept as they were.
    t.Restart();
    // An empty sheet must not be taken as every row having been removed, or the launch would
    // delete all the player's unlocks. The four records therefore survive and an error is logged
    // instead.
    Zanvo::Z::ClearSheetDataCahce();
    dict = Launch(t)->cardBackStyleDataDict();
    EXPECT_EQ(dict->GetDatas().size(), 4u);
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, "cardBack: no sheet rows"));
}

// Failures come in layers. A missing id stops at its own error, an owned theme warns and then
// fails, and an unmet level or unknown way logs its reason before the general failure. Too few
// coins opens the panel instead of logging a reason. No failure changes the coin count.
TEST_F(ThemeCollections, UnlockChecksOwnershipThenChargesByTheObtainWay) {
    struct Case {
        const char* name;
        int32_t id, coins, level;
        bool result;
        int32_t coinsAfter;
        std::vector<std::string> calls;
        std::vector<std::string> errors;  // in order
        const char* warning;
    };
    const Case cases[] = {
        {"too few coins", 3, 49, 1, false, 49, {"NoCoinPanel v_getCoin_popUp"}, {"解锁背景失败"}, nullptr},
        {"exact coins",
         3,
         50,
         1,
         true,
         0,
         {"use coin buySkin 50 0", "get cardBack3 coinBuy 1 1"},
         {},
         nullptr},
        {"already owned is never charged", 2, 100, 1, false, 100, {}, {"解锁背景失败"}, "2卡牌背景重复解锁"},
        {"free is owned from launch", 1, 100, 1, false, 100, {}, {"解锁背景失败"}, "1卡牌背景重复解锁"},
        {"level too low", 4, 100, 1, false, 100, {}, {"等级未达到解锁要求", "解锁背景失败"}, nullptr},
        {"level reached", 4, 100, 2, true, 100, {"get cardBack4 levelUp 1 1"}, {}, nullptr},
        {"video gift", 5, 0, 1, true, 0, {"get cardBack5 video 1 1"}, {}, nullptr},
        {"daily reward gift", 6, 0, 1, true, 0, {"get cardBack6 dailyReward 1 1"}, {}, nullptr},
        {"puzzle gift", 7, 0, 1, true, 0, {"get cardBack7 eventGet 1 1"}, {}, nullptr},
        {"unknown way", 8, 100, 1, false, 100, {}, {"未知的实现的解锁方式9", "解锁背景失败"}, nullptr},
        {"no such theme", 99, 100, 1, false, 100, {}, {"不存在卡牌背景99"}, nullptr},
    };
    auto rows = kThemeRows;
    // Way 9 is one that Unlock does not handle. The row goes into a local copy, so the shared
    // table stays as it is for other tests.
    rows.push_back({8, 9, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new app for each case keeps the coins, level and unlocks of one case out of the next.
        TestApp t;
        RegisterSheets(ItemSheet(), rows);
        auto archive = Launch(t);
        archive->ItemDict()->ModifyItemNumTo(EItem::Coin, c.coins, true);
        archive->GameLevelData()->Level(c.level);
        // Cleared after the launch and the coin and level setup, so that only what Unlock itself
        // reports is compared.
        calls.clear();
        t.Logs().Clear();

        EXPECT_EQ(ThemeModule::ThemeDataDict(EThemeType::CardBack)->Unlock(c.id), c.result);
        EXPECT_EQ(archive->ItemDict()->GetItemNum(EItem::Coin), c.coinsAfter);
        EXPECT_EQ(calls, c.calls);
        std::vector<std::string> errors;
        for (auto& line : t.Logs().Lines())
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(t.Logs().Count(LogLevel::Warning), c.warning ? 1 : 0);
        if (c.warning) {
            EXPECT_TRUE(t.Logs().Contains(LogLevel::Warning, c.warning));
        }
        if (auto data = archive->cardBackStyleDataDict()->GetData(c.id)) {
            // A theme ends up owned if this call unlocked it or if it was owned before. The
            // warning is set only in the already-owned cases, so it stands for the second
            // condition. The missing id 99 has no record to check.
            EXPECT_EQ(data->unlock(), c.result || c.warning);
        }
    }
}

TEST_F(ThemeCollections, EachKindNamesItsRepeatWarningAndItsResource) {
    TestApp t;
    auto archive = Launch(t);
    archive->ItemDict()->ModifyItemNumTo(EItem::Coin, 100, true);
    const std::pair<EThemeType, const char*> kinds[] = {{EThemeType::GameBG, "游戏背景重复解锁"},
                                                        {EThemeType::CardFront, "卡牌前景重复解锁"},
                                                        {EThemeType::CardBack, "卡牌背景重复解锁"}};
    for (auto [type, warning] : kinds) {
        auto dict = ThemeModule::ThemeDataDict(type);
        // Theme 1 is free and so already owned, which makes this a repeat. Theme 5 below is a
        // video gift: it unlocks without touching the 100 coins, hence no "use" line among the
        // calls.
        EXPECT_FALSE(dict->Unlock(1));
        EXPECT_TRUE(t.Logs().Contains(LogLevel::Warning, std::string("1") + warning));
        EXPECT_TRUE(dict->Unlock(5));
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"get backGround5 video 1 1", "get cardFront5 video 1 1",
                                               "get cardBack5 video 1 1"}));
}

TEST_F(ThemeCollections, UseOfAnOwnedThemeBroadcastsItInUse) {
    TestApp t;
    auto archive = Launch(t);
    auto listener = std::make_shared<ThemeListener>();
    MsgEventSystem::instance().Register<ThemeEvent>(listener, &ThemeListener::OnTheme);
    auto backs = ThemeModule::ThemeDataDict(EThemeType::CardBack);

    EXPECT_FALSE(backs->Use(3));   // locked
    EXPECT_FALSE(backs->Use(42));  // no such theme
    // A refused Use must have no side effects: no event and no skin hook. The empty calls also
    // show that the launch itself reported nothing.
    EXPECT_TRUE(listener->seen.empty());
    EXPECT_TRUE(calls.empty());

    EXPECT_TRUE(backs->Use(2));
    EXPECT_TRUE(ThemeModule::ThemeDataDict(EThemeType::GameBG)->Use(2));
    // Using the theme already in use is not skipped. It succeeds and sends the event and the skin
    // text again, so listeners must cope with repeats.
    EXPECT_TRUE(backs->Use(2));  // again: the same steps
    // Listeners already see the new theme in use.
    EXPECT_EQ(listener->seen,
              (std::vector<std::string>{"2:2 Skin_1,1,2)", "0:2 Skin_2,1,2)", "2:2 Skin_2,1,2)"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"skin Skin_1,1,2)", "skin Skin_2,1,2)", "skin Skin_2,1,2)"}));
    EXPECT_EQ(archive->cardBackStyleDataDict()->curStyleRowData()->key, 2);
    // The event system is a shared instance, so the listener is withdrawn with the same object and
    // method it was registered with.
    MsgEventSystem::instance().Cancle<ThemeEvent>(listener, &ThemeListener::OnTheme);
}

TEST_F(ThemeCollections, UnlocksAndTheThemeInUseSurviveTheArchive) {
    TestApp t;
    auto archive = Launch(t);
    auto fronts = ThemeModule::ThemeDataDict(EThemeType::CardFront);
    // Theme 6 is a daily reward gift, so it needs no coins. It must be unlocked first, since Use
    // refuses a locked theme.
    ASSERT_TRUE(fronts->Unlock(6));
    ASSERT_TRUE(fronts->Use(6));
    EXPECT_EQ(
        engine::json::Write(*archive->cardFrontStyleDataDict()),
        R"({"_dataList":[{"_key":1,"_sheetName":"","_unlock":true},{"_key":2,"_sheetName":"","_unlock":true},)"
        R"({"_key":3,"_sheetName":"","_unlock":false},{"_key":4,"_sheetName":"","_unlock":false},)"
        R"({"_key":5,"_sheetName":"","_unlock":false},{"_key":6,"_sheetName":"","_unlock":true},)"
        R"({"_key":7,"_sheetName":"","_unlock":false}],"_curStyleId":6})");
    t.Restart();
    RegisterSheets();

    auto again = Launch(t);
    // A different archive object shows that the values below were read back from the store, not
    // left over in memory.
    ASSERT_NE(again, archive);
    auto dict = again->cardFrontStyleDataDict();
    EXPECT_EQ(dict->curStyleId(), 6);
    EXPECT_TRUE(dict->GetThemeData(6)->unlock());
    EXPECT_FALSE(dict->GetThemeData(5)->unlock());
    EXPECT_EQ(ThemeModule::GetThemeString(), "Skin_1,6,1)");
}
