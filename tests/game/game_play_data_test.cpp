// The saved game record: its text, key for key and byte for byte; missing, broken and wrong-typed texts; the
// position test that decides between resuming and dealing anew; the daily and puzzle records' validity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/game_fixture.h"

using namespace game_fixture;
using engine::LogLevel;
using solitaire::EGameMode;
using solitaire::GamePlayData;
using Zanvo::BaseIntList;

namespace {

// A main deal after 9 moves, and a daily one with its day in 64-bit ticks, a negative score and a fraction of
// a second.
const std::string kMainRecord =
    R"({"_mode":0,"_scoreMode":1,"_layoutId":1203,"_firstPlayDate":-1,"_lastPuzzleId":-1,"_lastSelectDate":-1,)"
    R"("_siteCardList":[{"list":[112]},{"list":[-305,211]},{"list":[-306,-307,210]},{"list":[-308,-309,-310,209]},)"
    R"({"list":[-311,-312,-313,-101,208]},{"list":[-102,-103,-104,-105,-106,107]},)"
    R"({"list":[-108,-110,-111,-113,-201,-202,203]}],"_slotList":[{"list":[1,2]},{"list":[]},{"list":[]},)"
    R"({"list":[]}],"_deckList":[-4,-109,-3,-5,-6,-7,-8,-9,-10,-11,-12,-204,-205,-206,-212,-213,-301,-302,-303,)"
    R"(-304],"_drawList":[207,13],"_deckRecordList":[4,109,3,5,6,7,8,9,10,11,12,204,205,206,212,213,301,302,)"
    R"(303,304,13,207],"_darkCardsList":[-305,-306,-307,-308,-309,-310,-311,-312,-313,-101,-102,-103,-104,)"
    R"(-105,-106,-108,-110,-111,-113,-201,-202],"score":25,"time":48.7,"step":9})";
// Neither 0.1 nor the main record's 48.7 has an exact binary form, so the byte comparison also
// requires the writer to print the short decimal and not the digits of the nearest float.
const std::string kDailyRecord =
    R"({"_mode":3,"_scoreMode":1,"_layoutId":200002,"_firstPlayDate":-1,"_lastPuzzleId":-1,)"
    R"("_lastSelectDate":639079200000000000,"_siteCardList":[],"_slotList":[],"_deckList":[],"_drawList":[],)"
    R"("_deckRecordList":[],"_darkCardsList":[],"score":-15,"time":0.1,"step":1})";

// Expects well-formed text: a failed read marks the test as failed but still returns the data.
// Broken and wrong-typed texts are therefore tested through the archive, in SavedGameTest.
GamePlayData Read(const std::string& text) {
    GamePlayData data;
    EXPECT_TRUE(engine::json::Read(text, data).ok);
    return data;
}

// The main record's 52 cards with one change.
GamePlayData Position(const std::function<void(GamePlayData&)>& change) {
    // The record is parsed again on each call, so one case's change cannot leak into the next.
    GamePlayData data = Read(kMainRecord);
    change(data);
    return data;
}

}  // namespace

TEST(GamePlayDataTest, TheSavedTextReadsBackKeyForKeyAndWritesByteForByte) {
    // Comparing whole strings fixes the order of the keys and the absence of spaces as well as the
    // values.
    for (const std::string& text : {kMainRecord, kDailyRecord})
        EXPECT_EQ(engine::json::Write(Read(text)), text);

    GamePlayData main = Read(kMainRecord);
    EXPECT_EQ(main.layoutId(), 1203);
    EXPECT_EQ(main.scoreMode(), solitaire::EGameScoreMode::Normal);
    // A negative code is a card lying face down, so this column is 305 face down under 211 face
    // up.
    EXPECT_EQ(main.siteCardList()[1].list, (std::vector<int32_t>{-305, 211}));
    EXPECT_EQ(main.deckList().front(), -4);
    // Columns of 1 to 7 cards with one face up in each leave 0 + 1 + ... + 6 = 21 face down.
    EXPECT_EQ(main.darkCardList().size(), 21u);
    EXPECT_FLOAT_EQ(main.time, 48.7f);
    // The piles hold 28 cards in the tableau, 2 on the foundations, 20 in the stock and 2 in the
    // waste, 52 in all. The two remaining lists repeat cards and are not piles, so they must not
    // be counted.
    EXPECT_TRUE(main.CardDataValid());

    GamePlayData daily = Read(kDailyRecord);
    EXPECT_EQ(daily.mode(), EGameMode::Daily_Hard);
    EXPECT_EQ(daily.lastSelectDate(), 639079200000000000);
    EXPECT_EQ(daily.score, -15);
}

TEST(GamePlayDataTest, MissingKeysKeepTheConstructionValues) {
    // An empty object is valid JSON, so the read succeeds without setting a field. The score mode
    // stays at 0, which differs from Normal, stored as 1.
    GamePlayData data = Read("{}");
    EXPECT_EQ(engine::json::Write(data), engine::json::Write(GamePlayData{}));
    EXPECT_EQ(engine::json::Write(data),
              R"({"_mode":0,"_scoreMode":0,"_layoutId":-1,"_firstPlayDate":-1,"_lastPuzzleId":-1,)"
              R"("_lastSelectDate":-1,"_siteCardList":[],"_slotList":[],"_deckList":[],"_drawList":[],)"
              R"("_deckRecordList":[],"_darkCardsList":[],"score":0,"time":0.0,"step":0})");
}

// ResetPlayData drops the dates, piles, score, time and step but leaves the layout, so the same
// deal can be started again. Clear sets the layout to -1 as well.
TEST(GamePlayDataTest, ResettingKeepsTheModesAndClearingAlsoDropsTheLayout) {
    GamePlayData data = Read(kDailyRecord);
    data.ResetPlayData();
    EXPECT_EQ(data.layoutId(), 200002);
    EXPECT_EQ(data.mode(), EGameMode::Daily_Hard);
    EXPECT_EQ(data.lastSelectDate(), -1);
    EXPECT_EQ(data.score, 0);
    // The main record takes over here because its piles are filled; the daily one's lists are
    // empty and would not show whether they are dropped. Its score mode of 1 also tells a cleared
    // record from a newly constructed one, which has 0.
    data = Read(kMainRecord);
    data.Clear();
    EXPECT_EQ(engine::json::Write(data),
              R"({"_mode":0,"_scoreMode":1,"_layoutId":-1,"_firstPlayDate":-1,"_lastPuzzleId":-1,)"
              R"("_lastSelectDate":-1,"_siteCardList":[],"_slotList":[],"_deckList":[],"_drawList":[],)"
              R"("_deckRecordList":[],"_darkCardsList":[],"score":0,"time":0.0,"step":0})");
}

TEST(GamePlayDataTest, APositionIsValidOnlyWithEachOfThe52CardsOnceInAtMost7And4Piles) {
    struct Case {
        const char* name;
        std::function<void(GamePlayData&)> change;
        bool valid;
    };
    // Each change breaks one rule of a valid position. Replacing a card keeps the total at 52, so
    // those cases must fail on the card itself: the last stock card is -304, and writing 305 there
    // repeats the -305 of the second column. The added piles are empty, so just the pile count is
    // wrong. INT32_MIN has no positive counterpart in 32 bits, so it cannot simply be negated to
    // find its card.
    const std::vector<Case> cases = {
        {"as saved", [](GamePlayData&) {}, true},
        {"a card turned face up", [](GamePlayData& d) { d._deckList[0] = 4; }, true},
        {"a card missing", [](GamePlayData& d) { d._deckList.pop_back(); }, false},
        {"a card twice instead of another", [](GamePlayData& d) { d._deckList.back() = -3; }, false},
        {"a card face down and face up", [](GamePlayData& d) { d._deckList.back() = 305; }, false},
        {"a 53rd card", [](GamePlayData& d) { d._drawList.push_back(1); }, false},
        {"no such card", [](GamePlayData& d) { d._deckList.back() = 14; }, false},
        {"no such suit", [](GamePlayData& d) { d._deckList.back() = -404; }, false},
        {"code 0", [](GamePlayData& d) { d._deckList.back() = 0; }, false},
        {"an eighth tableau pile", [](GamePlayData& d) { d._siteCardList.push_back({}); }, false},
        {"a fifth foundation", [](GamePlayData& d) { d._slotList.push_back({}); }, false},
        {"the smallest integer", [](GamePlayData& d) { d._deckList.back() = INT32_MIN; }, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Position(c.change).CardDataValid(), c.valid) << c.name;
}

TEST(GamePlayDataTest, CodeListsReplaceTheCardsOnly) {
    GamePlayData data = Read(kMainRecord);
    // The lists are passed as tableau, foundations, waste, stock: {2} becomes _drawList and {-3}
    // becomes _deckList. The score mode, the recorded stock order, the dark cards, score, time and
    // step keep their old values, as the expected text shows.
    data.SetCardDatas(1, EGameMode::NewGuide, {BaseIntList{{1}}}, {}, {2}, {-3});
    EXPECT_EQ(
        engine::json::Write(data),
        R"({"_mode":5,"_scoreMode":1,"_layoutId":1,"_firstPlayDate":-1,"_lastPuzzleId":-1,)"
        R"("_lastSelectDate":-1,"_siteCardList":[{"list":[1]}],"_slotList":[],"_deckList":[-3],)"
        R"("_drawList":[2],"_deckRecordList":[4,109,3,5,6,7,8,9,10,11,12,204,205,206,212,213,301,302,)"
        R"(303,304,13,207],"_darkCardsList":[-305,-306,-307,-308,-309,-310,-311,-312,-313,-101,-102,-103,)"
        R"(-104,-105,-106,-108,-110,-111,-113,-201,-202],"score":25,"time":48.7,"step":9})");
    data.ResetGameModeToMain();
    EXPECT_EQ(data.mode(), EGameMode::Main_Winning);
}

class SavedGameTest : public GameTest {
protected:
    // The record is pasted into the archive text unchecked, so a malformed record makes the whole
    // archive malformed. The store has to be filled before Launch, since the archive module reads
    // it while starting.
    void LaunchWithMainRecord(const std::string& record) {
        app.App().Store().SetString(Zanvo::ZArchiveModule::kArchiveKey,
                                    R"({"_mainGamePlayData":)" + record + "}");
        RegisterGameSheets();
        Launch();
    }
};

TEST_F(SavedGameTest, AWrongTypedRecordKeepsTheDefaultsOfItsWrongFieldsWithALog) {
    // Four kinds of mismatch: text for an integer, text for a float, a number for a list and a
    // fraction for an enum. The valid step comes last, to show that reading goes on after the
    // wrong fields.
    LaunchWithMainRecord(R"({"_layoutId":"1203","time":"long","_siteCardList":5,"_mode":2.5,"step":9})");
    const auto& data = *archive->mainGamePlayData();
    EXPECT_EQ(data.layoutId(), -1);
    EXPECT_EQ(data.time, 0.0f);
    EXPECT_TRUE(data.siteCardList().empty());
    EXPECT_EQ(data.mode(), EGameMode::Main_Winning);
    EXPECT_EQ(data.step, 9);
    // Each wrong field gets its own warning, whose text ends with the path of the record and the
    // field.
    for (const char* field : {"_layoutId", "time", "_siteCardList", "_mode"})
        EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning,
                                        std::string("存档字段无法读取: _mainGamePlayData.") + field))
            << field;
}

TEST_F(SavedGameTest, ABrokenTextGivesAFreshRecordWithAnError) {
    // The cut falls after the layout id, and the brace added at the end does not close the record.
    // Comparing with a default record proves that the 1203 read before the break is not kept.
    LaunchWithMainRecord(kMainRecord.substr(0, 120));
    EXPECT_EQ(engine::json::Write(*archive->mainGamePlayData()), engine::json::Write(GamePlayData{}));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "整个存档丢失 error:"));
}

TEST_F(SavedGameTest, TheDailyRecordResumesOnlyForItsUnpassedDayWithALayout) {
    RegisterGameSheets();
    Launch();
    const engine::DateTime day(2026, 3, 1);
    GamePlayData data;
    // The record remembers its day as ticks, and the check compares that number with the day
    // chosen in the daily module.
    data._lastSelectDate = day.Ticks();
    bool needNew = true;

    // No record of that day yet.
    EXPECT_FALSE(data.CheckDailyDataValid(true, needNew));
    // needNew starts as true, so finding false proves that the check writes it even when it
    // rejects the record.
    EXPECT_FALSE(needNew);
    EXPECT_TRUE(
        app.Logs().Contains(LogLevel::Warning, "CheckDailyDataValid fromEntry == True  lastSelect == " +
                                                   std::to_string(day.Ticks()) + "  nowSelect == 0"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "needNew == False"));

    // Choosing the day creates its entry without a layout, which is not enough to resume; setting
    // _layoutId is what turns the next check to true.
    daily->ContinueChallenge(day);
    EXPECT_FALSE(data.CheckDailyDataValid(true, needNew));  // the day has no layout
    daily->curChallengeDayData()->_layoutId = 103;
    EXPECT_TRUE(data.CheckDailyDataValid(true, needNew));
    EXPECT_TRUE(data.CheckDailyDataValid(false, needNew));
    EXPECT_FALSE(needNew);

    // Entered from the calendar for another day: the record starts anew.
    daily->ContinueChallenge(day.AddDays(1));
    // The return value and needNew answer different questions: true means that play can go on, and
    // needNew then tells whether the record must be dealt anew. With the first argument true, as
    // at launch, a record that does not fit is refused instead.
    EXPECT_TRUE(data.CheckDailyDataValid(false, needNew));
    EXPECT_TRUE(needNew);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "needNew == True"));

    // A passed day is not resumed at launch.
    archive->DailyChallengeData()->GetData(day, false, false)->_isPass = true;
    EXPECT_FALSE(data.CheckDailyDataValid(true, needNew));
}

TEST_F(SavedGameTest, ThePuzzleRecordResumesOnlyWithinTheEventsPeriodForItsPiece) {
    RegisterGameSheets();
    Launch();
    const int64_t start = engine::DateTime(2026, 3, 1).Ticks();
    const int64_t end = engine::DateTime(2026, 3, 8).Ticks();
    GamePlayData data;
    // The record belongs to piece 2. Resuming it needs that piece to be the current one and the
    // first play date to lie within the event's period.
    data._lastPuzzleId = 2;
    bool needNew = true;

    data._firstPlayDate = engine::DateTime(2026, 3, 3).Ticks();
    EXPECT_FALSE(data.CheckPuzzleDataValid(true, needNew));  // the event is closed
    puzzle->Open(start, end);
    puzzle->SetPiece(2);
    EXPECT_TRUE(data.CheckPuzzleDataValid(true, needNew));
    EXPECT_TRUE(
        app.Logs().Contains(LogLevel::Warning, "CheckPuzzleDataValid fromEntry == True  needNew == False"));
    EXPECT_TRUE(data.CheckPuzzleDataValid(false, needNew));
    EXPECT_FALSE(needNew);
    // With another piece chosen, the old position no longer fits, yet play is allowed: the result
    // is true and needNew asks for a new deal.
    puzzle->SetPiece(3);
    EXPECT_TRUE(data.CheckPuzzleDataValid(false, needNew));
    EXPECT_TRUE(needNew);

    puzzle->SetPiece(2);
    // Piece 2 is current again, so the date alone decides. The values are the -1 of a record
    // without a date, one tick before the start and one tick after the end. Each is refused at
    // launch, but leads to a new deal when the puzzle is entered by the player.
    for (int64_t first : {int64_t{-1}, start - 1, end + 1}) {
        data._firstPlayDate = first;
        EXPECT_FALSE(data.CheckPuzzleDataValid(true, needNew)) << first;
        EXPECT_TRUE(data.CheckPuzzleDataValid(false, needNew)) << first;
        EXPECT_TRUE(needNew) << first;
    }
}
