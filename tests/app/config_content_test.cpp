// The config tables as the build writes them into the asset folder: every sheet loads into its class and
// registers with rows, the texts and sounds the game names are there, and the tables agree with each other
// (deals are whole tableaus, rewards and ranges name rows that exist).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/tables/config_tables.h"
#include "engine/assets/asset_loader.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/core/game_object.h"
#include "engine/device/system_language.h"
#include "framework/audio/z_audio_module.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "tests/support/built_assets.h"
#include "tests/support/test_app.h"

using namespace Zanvo;
using engine::LogLevel;
using engine::SystemLanguage;

namespace {

using testing_support::BuiltAssets;

// Every text id the screens, the game and its dialogs show.
std::vector<int> NamedTextIds() {
    // Ids that stand alone; the runs are appended below. An id missing from both is simply not
    // tested, so a new text on a screen needs its id added here.
    std::vector<int> ids = {100000, 103016, 103100, 106023, 106029, 106031, 108000, 111001, 111002};
    // Both ends belong to the run: range(103007, 103008) adds two ids. Ids in the gaps, such as
    // 103006, 103009 and 103011, are not asked for.
    auto range = [&](int first, int last) {
        for (int id = first; id <= last; ++id)
            ids.push_back(id);
    };
    range(101000, 101002);
    range(102000, 102004);
    range(103000, 103005);
    range(103007, 103008);
    ids.push_back(103010);
    range(103012, 103015);
    range(103105, 103114);
    range(104000, 104008);
    range(104010, 104011);
    range(104013, 104022);
    range(105000, 105007);
    range(106000, 106019);
    range(106033, 106037);
    range(107000, 107012);
    range(108003, 108006);
    range(109000, 109003);
    range(112001, 112005);
    range(112007, 112015);
    range(112100, 112112);
    range(112200, 112203);
    range(112300, 112305);
    range(112400, 112404);
    return ids;
}

// Runs each test on the built asset folder instead of made-up rows. SetUp caches the sheets in Z,
// the tests read them through Z or Rows, and TearDown releases and empties everything again.
class ConfigContent : public testing::Test {
protected:
    // An ASSERT that fails here ends SetUp; googletest then skips the test body but still runs
    // TearDown, so handles loaded up to that point are released.
    void SetUp() override {
        // Z is reached through static calls, so sheets cached by one test would still be there for
        // the next. It is emptied on both sides of a test for that reason.
        Z::Reset();
        RegisterConfigTables();
        auto& loader = app.App().Service<engine::AssetLoader>();
        ASSERT_TRUE(loader.OpenContent(BuiltAssets())) << BuiltAssets();
        for (const auto& location : loader.GetCatalog().Locations({"default"})) {
            if (location.type != "sheet") continue;
            auto handle = loader.LoadAsset<ZSheetData>(location.key);
            ASSERT_TRUE(handle.Result()) << location.key << " does not load as a config sheet";
            Z::CacheSheetData(handle.Result());
            // The handle is kept for two uses: TearDown releases it, and the first test compares
            // the number of handles with the number of table classes.
            handles.push_back(handle);
        }
    }
    void TearDown() override {
        // app is a member and outlives TearDown, so its loader still exists when the handles are
        // given back.
        for (auto& handle : handles)
            handle.Release();
        Z::Reset();
    }

    // A table that is not registered reads as empty, so a loop over it passes without checking
    // anything. EveryTableRegistersWithRowsAndUniqueKeys is the test that reports such a table.
    // The reference points into the cached sheet, so use it within the test and not after
    // Z::Reset.
    template <class Sheet>
    const std::vector<std::shared_ptr<typename Sheet::RowType>>& Rows() {
        auto sheet = Z::SheetData<Sheet>();
        // Static, because the returned reference must outlive this call.
        static const std::vector<std::shared_ptr<typename Sheet::RowType>> none;
        return sheet ? sheet->rows() : none;
    }

    testing_support::TestApp app;
    std::vector<engine::AssetHandle<ZSheetData>> handles;
};

// The tuple pointer serves only to deduce the table types and is not dereferenced, which is why
// the caller can pass null. The fold at the end runs check once per type, in tuple order.
template <class... Sheets>
void ExpectRegisteredWithRows(std::tuple<Sheets...>*) {
    auto check = [](auto sheet, const std::string& name) {
        EXPECT_TRUE(sheet) << name << " is not registered";
        if (!sheet) return;
        EXPECT_FALSE(sheet->rows().empty()) << name << " has no rows";
        // Compares the sheet's name with its class name after the first dot: a sheet named Text
        // needs the class TextSheetData. For a name without a dot, find gives npos, and npos + 1
        // wraps to 0, so the whole name is compared.
        EXPECT_EQ(sheet->Name() + "SheetData", name.substr(name.find('.') + 1));
    };
    (check(Z::SheetData<Sheets>({}, true), ZSheetData::ClassName(ZType::Of<Sheets>())), ...);
}

TEST_F(ConfigContent, EveryTableRegistersWithRowsAndUniqueKeys) {
    // Fails in both directions: for a sheet in the build that has no class in ConfigTables, and
    // for a class whose sheet was not built.
    EXPECT_EQ(handles.size(), std::tuple_size_v<ConfigTables>);
    ExpectRegisteredWithRows(static_cast<ConfigTables*>(nullptr));
    // The log belongs to the fixture's app, so this also covers errors logged while SetUp loaded
    // the sheets. Nothing else in this test could reveal a repeated key.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

TEST_F(ConfigContent, EveryNamedTextHasEnglishAndEveryLanguageIsReached) {
    auto texts = Z::SheetData<TextSheetData>();
    ASSERT_TRUE(texts);
    for (int id : NamedTextIds()) {
        auto row = texts->GetRowData(id);
        // Stops at the first missing row because the next line dereferences it; an empty English
        // text lets the loop go on to the remaining ids.
        ASSERT_TRUE(row) << id;
        EXPECT_FALSE(row->english.empty()) << id;
    }
    // Row 100000 names each language in its own column; every column is reached by its language.
    const std::vector<std::pair<SystemLanguage, const char*>> names = {
        {SystemLanguage::English, "English"},
        {SystemLanguage::French, "Français"},
        {SystemLanguage::German, "Deutsch"},
        {SystemLanguage::Spanish, "Español"},
        {SystemLanguage::Portuguese, "Português"},
        {SystemLanguage::Russian, "Русский"},
        {SystemLanguage::Japanese, "日本語"},
        {SystemLanguage::Korean, "한국어"},
        {SystemLanguage::Indonesian, "Bahasa Indonesia"},
        {SystemLanguage::ChineseSimplified, "简体中文"},
        {SystemLanguage::ChineseTraditional, "繁體中文"},
        {SystemLanguage::Italian, "English"},
    };
    // Italian is listed with the English name, so it covers a language whose lookup falls back to
    // English.
    for (const auto& [language, name] : names)
        EXPECT_EQ(ZTools::GetLanguageText(100000, language), name) << engine::LanguageName(language);
    // The last argument is filled into the text, here the 5 of "Level 5".
    EXPECT_EQ(ZTools::GetLanguageText(112400, SystemLanguage::English, 5), "Level 5");
    // Warnings count too, so neither the fallback for Italian nor the filled-in text may log one.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error) + app.Logs().Count(LogLevel::Warning), 0);
}

TEST_F(ConfigContent, EverySoundRowHasItsClip) {
    auto& loader = app.App().Service<engine::AssetLoader>();
    const std::vector<int> played = {200001, 200003, 200004, 200005, 200006, 200007, 200009,
                                     210001, 210002, 210003, 210004, 210005, 210006, 210007,
                                     210008, 210009, 210010, 210011, 210012, 210013, 210014};
    // Looks the ids up through the base row type, without naming a sheet, as the sound test below
    // does too.
    for (int id : played)
        EXPECT_TRUE(Z::RowData<AudioRowBase>(id)) << id;
    for (const auto& row : Rows<AudioSheetData>()) {
        const auto* location = loader.GetCatalog().Find(row->path);
        ASSERT_TRUE(location) << row->key << ": " << row->path << " is not in the catalog";
        EXPECT_EQ(location->type, "audioclip");
        // Reads the wav straight from the asset folder by the catalog's internal id, so the clip
        // can be checked at once without stepping frames.
        auto clip = engine::AudioClip::LoadWav(BuiltAssets() / location->internalId);
        ASSERT_TRUE(clip) << row->path;
        EXPECT_GT(clip->Length(), 0.0f) << row->path;
        EXPECT_EQ(row->random, 10000) << row->key;
    }
}

TEST_F(ConfigContent, TheRefuseSoundPlayedThreeTimesInAFrameSoundsTwice) {
    auto& audio = app.App().Service<engine::AudioService>();
    // Capture has to be on before anything plays, since the loudness check at the end reads the
    // captured samples.
    audio.UseCapture();
    auto entry = engine::GameObject::Create("Entry")->AddComponent<ZEntry>();
    app.StepFrames(1);
    auto module = Z::AudioModule();
    // After its first frame the entry may or may not have an audio module; one is added only if it
    // is absent, so the test works either way.
    if (!module) {
        module = Make<ZAudioModule>();
        entry->AddModule(module);
    }
    // The rest of the test depends on a cap of 2 for this sound. If the table changes, the test
    // stops here with a clear cause.
    ASSERT_EQ(ZAudioModule::EffectCap(*Z::RowData<AudioRowBase>(200001)), 2);
    // No frame is stepped between the three calls, so they fall in the same frame. Two distinct
    // players come back, and the third call returns null.
    auto first = module->Play(200001), second = module->Play(200001);
    EXPECT_FALSE(module->Play(200001));
    ASSERT_TRUE(first && second && first != second);
    auto playing = [&] {
        return first->state() == EAudioState::Playing && second->state() == EAudioState::Playing;
    };
    // Waits for both sounds at once and gives up after 3000 rounds, at least three seconds of
    // sleeping, so a clip that does not load fails the test instead of hanging it.
    for (int i = 0; i < 3000 && !playing(); ++i) {
        app.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // clips load on loader threads
    }
    ASSERT_TRUE(playing());
    EXPECT_TRUE(first->source()->IsPlaying() && second->source()->IsPlaying());
    // Drops what was captured while the clips were loading; the peak then comes from the next
    // three frames, with both sounds started.
    audio.ClearCaptured();
    app.StepFrames(3);
    float peak = 0;
    for (float sample : audio.Captured())
        peak = std::max(peak, std::fabs(sample));
    // The peak uses absolute values, so a sample of -0.2 counts as 0.2. Silence would leave it at
    // 0.
    EXPECT_GT(peak, 0.05f);
}

TEST_F(ConfigContent, DealsAreWholeTableausAndEveryRangeHasThem) {
    ASSERT_GE(Rows<LevelLayoutSheetData>().size(), 300u);
    std::set<int> valid;
    // A card code is suit * 100 + number, so suit 2 with number 13 is 213. That makes 52 codes;
    // values such as 14 or 100 are not cards.
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 1; number <= 13; ++number)
            valid.insert(suit * 100 + number);
    // A multiset, because several layouts can share a difficulty and each has to count. It is also
    // sorted, so its first element is the easiest.
    std::multiset<int> difficulties;
    int randomPool = 0;
    for (const auto& row : Rows<LevelLayoutSheetData>()) {
        SCOPED_TRACE(row->key);
        EXPECT_NE(row->key, 1);  // the tutorial's id
        // Must be fatal: the loop below indexes seven piles.
        ASSERT_EQ(row->deskLayout.size(), 7u);
        std::set<int> seen;
        for (size_t pile = 0; pile < 7; ++pile) {
            // Piles grow from 1 to 7 cards, 28 in all, and seen spans the whole row, so a card
            // repeated in another pile is caught too.
            EXPECT_EQ(row->deskLayout[pile].list.size(), pile + 1);
            for (int code : row->deskLayout[pile].list) {
                EXPECT_TRUE(valid.count(code)) << code;
                EXPECT_TRUE(seen.insert(code).second) << code << " twice";
            }
        }
        difficulties.insert(row->difficulty);
        if (row->key > 199999) ++randomPool;
    }
    EXPECT_GE(randomPool, 50);
    // Counts layouts with both ends included: for difficulties 10, 20, 20 and 30, the range 10 to
    // 20 gives 3.
    auto layoutsIn = [&](float lo, float hi) {
        int n = 0;
        for (int d : difficulties)
            n += d >= lo && d <= hi;
        return n;
    };
    // A draw that must avoid one id still has another to take.
    for (const auto& row : Rows<LevelMainSheetData>())
        for (const auto* list : {&row->diffRangeList, &row->tapjoy_diffRangeList}) {
            // Fatal because back() needs an element; an empty list would also slip through the
            // range loop unchecked.
            ASSERT_FALSE(list->empty()) << row->key;
            EXPECT_EQ(list->back().z, 100) << row->key;
            for (const auto& range : *list)
                EXPECT_GE(layoutsIn(range.x, range.y), 2) << row->key;
        }
    for (const auto& row : Rows<LevelDailyChallengeSheetData>())
        EXPECT_GE(layoutsIn(row->layoutDiffRange.x, row->layoutDiffRange.y), 2) << row->key;
    for (const auto& row : Rows<LevelRandomModeSheetData>())
        EXPECT_GE(layoutsIn(row->layoutDiffRange.x, row->layoutDiffRange.y), 2) << row->key;
    for (const auto& row : Rows<LayoutDiffcultyRangeSheetData>())
        EXPECT_GE(layoutsIn(row->diffRange.x, row->diffRange.y), 2) << row->key;
    // One matching layout is enough for a puzzle level, while the tables above need two.
    for (const auto& row : Rows<LevelPuzzleSheetData>())
        EXPECT_GE(layoutsIn(row->layoutDiffRange.x, row->layoutDiffRange.y), 1) << row->key;
    // A puzzle piece is coloured by the top of its range (up to 30, 50, 80, above): the ranges are on the
    // layouts' 0-100 scale and reach at least three of the colours.
    std::set<int> colours;
    for (const auto& row : Rows<LayoutDiffcultyRangeSheetData>()) {
        float top = row->diffRange.y;
        // The upper ends are inclusive: 30 falls in group 0, 31 and 50 in group 1, 80 in group 2
        // and 81 in group 3.
        colours.insert(top <= 30 ? 0 : top <= 50 ? 1 : top <= 80 ? 2 : 3);
    }
    EXPECT_GE(colours.size(), 3u);
    auto layouts = Z::SheetData<LevelLayoutSheetData>();
    for (const auto& row : Rows<LevelNewPlayerSheetData>()) {
        // A layoutId of -1 means the deal is drawn from difficultRange; otherwise it must name an
        // existing layout.
        if (row->layoutId == -1)
            EXPECT_GE(layoutsIn(row->difficultRange.x, row->difficultRange.y), 1) << row->key;
        else
            EXPECT_TRUE(layouts->GetRowData(row->layoutId)) << row->key;
    }
    // The first deal of a new player is the easiest of the table.
    ASSERT_FALSE(Rows<LevelNewPlayerSheetData>().empty());
    auto first = layouts->GetRowData(Rows<LevelNewPlayerSheetData>().front()->layoutId);
    ASSERT_TRUE(first);
    // Ties are fine: the layout needs the lowest difficulty, not a unique one.
    EXPECT_EQ(first->difficulty, *difficulties.begin());
    // The tutorial deals one card at a time.
    auto tutorial = Z::SheetData<GameModeSettingSheetData>()->GetRowData(105);
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->draw, 1);
    EXPECT_GE(tutorial->hint, 0);
}

TEST_F(ConfigContent, RewardsAndReferencesNameRowsThatExist) {
    // Reads a reward as type, id and value. Type 0 is an item, so (0, 10001, 30) needs item 10001
    // and a value above 0. Type 1 is a theme whose id picks the table, so (1, 2, 8) needs card
    // back 8. Other types or ids fail.
    auto exists = [&](const engine::Vector3& reward) {
        int type = static_cast<int>(reward.x), id = static_cast<int>(reward.y),
            value = static_cast<int>(reward.z);
        if (type == 0) return Z::SheetData<ItemSheetData>()->GetRowData(id, true) != nullptr && value > 0;
        if (type != 1) return false;
        if (id == 0) return Z::SheetData<GameBgSheetData>()->GetRowData(value, true) != nullptr;
        if (id == 1) return Z::SheetData<CardFrontStyleSheetData>()->GetRowData(value, true) != nullptr;
        if (id == 2) return Z::SheetData<CardBackStyleSheetData>()->GetRowData(value, true) != nullptr;
        return false;
    };
    auto checkAll = [&](const auto& rows) {
        for (const auto& row : rows)
            for (const auto& reward : row->rewardList)
                EXPECT_TRUE(exists(reward))
                    << row->key << ": " << reward.x << "," << reward.y << "," << reward.z;
    };
    checkAll(Rows<LevelUpdateSheetData>());
    checkAll(Rows<DailyRewardSheetData>());
    checkAll(Rows<ChallengeTimesRewardSheetData>());
    checkAll(Rows<MonthChallengeRewardSheetData>());
    // checkAll accepts an empty list because it has nothing to look up, so this table is checked
    // for that separately.
    for (const auto& row : Rows<ChallengeTimesRewardSheetData>())
        EXPECT_FALSE(row->rewardList.empty()) << row->key;
    for (const auto& row : Rows<DailyRewardSheetData>())
        EXPECT_EQ(row->range.size(), 2u) << row->key;

    // The keys form a chain: an activity's levelDiffList names puzzle difficulty rows, whose
    // diffRange names layout ranges, and the deals test shows that those ranges contain layouts.
    auto ranges = Z::SheetData<LayoutDiffcultyRangeSheetData>();
    auto steps = Z::SheetData<PuzzleDiffcultySheetData>();
    for (const auto& row : Rows<PuzzleDiffcultySheetData>()) {
        EXPECT_EQ(row->diffRange.size(), 16u) << row->key;
        for (int key : row->diffRange)
            EXPECT_TRUE(ranges->GetRowData(key, true)) << row->key << ": " << key;
    }
    for (const auto& row : Rows<PuzzleActivitySheetData>()) {
        EXPECT_EQ(row->startDay.size(), 3u);
        EXPECT_EQ(row->endDay.size(), 3u);
        for (int key : row->levelDiffList)
            EXPECT_TRUE(steps->GetRowData(key, true)) << row->key << ": " << key;
    }
    // Themes: the first of each kind is free, so one is in use from the start.
    EXPECT_EQ(Rows<CardBackStyleSheetData>().front()->obtain, -1);
    EXPECT_EQ(Rows<CardFrontStyleSheetData>().front()->obtain, -1);
    EXPECT_EQ(Rows<GameBgSheetData>().front()->obtain, -1);
    auto items = Z::SheetData<ItemSheetData>();
    EXPECT_TRUE(items->GetRowData(10001));
    EXPECT_TRUE(items->GetRowData(10002));
}

}  // namespace
