/*
 * Updates the play statistics when a deal starts, is won or is given up, and moves the random-mode
 * level with the results. Start has to run first, since it rolls over today's values and prepares
 * the best time that OnGameVictory compares with. OnPlayGame clears the eased-deal flag, and the
 * end of the deal reads it through RefreshContinuousGames, so a deal's start must be reported
 * before its end.
 */
#include "app/records/game_play_record.h"

#include <algorithm>
#include <limits>

#include "app/archive/archive.h"
#include "app/tables/level_random_mode_sheet_data.h"
#include "engine/core/clock.h"
#include "framework/entry/z.h"

namespace solitaire {
namespace {

constexpr int32_t kNoBestTime = std::numeric_limits<int32_t>::max();

// The row of a level within the random-mode level sheet, a level past the last row reading as the last;
// null without rows. rowCount: the sheet's rows.
std::shared_ptr<Zanvo::LevelRandomModeRowData> LevelRow(int32_t& level, size_t& rowCount) {
    auto sheet = Zanvo::Z::SheetData<Zanvo::LevelRandomModeSheetData>();
    rowCount = sheet ? sheet->rows().size() : 0;
    if (rowCount == 0) return nullptr;
    // Changes the caller's level too: with 10 rows a level of 12 becomes 9. OnVictory and OnFail
    // pass the saved level itself, so it is corrected there, while diffRange passes a copy.
    level = std::clamp(level, 0, static_cast<int32_t>(rowCount) - 1);
    return sheet->rows()[static_cast<size_t>(level)];
}

// The smaller of a best value and a new one, -1 standing for none yet.
int32_t Fewest(int32_t best, int32_t value) {
    // A plain minimum would keep -1 for good; here -1 and 90 give 90, then 90 and 75 give 75.
    return best == -1 ? value : std::min(best, value);
}

}  // namespace

engine::Vector2 GameRandomModeData::diffRange() const {
    int32_t level = _diffLv;
    size_t rows = 0;
    auto row = LevelRow(level, rows);
    return row ? row->layoutDiffRange : engine::Vector2(0, 999);
}

void GameRandomModeData::OnVictory() {
    ++_lvVicCount;
    size_t rows = 0;
    auto row = LevelRow(_diffLv, rows);
    // Wins need not be in a row, as a loss that does not lower the level leaves _lvVicCount alone.
    // With upgrade 3 the third win raises the level and clears both counts; at the last row the
    // level stays and wins go on counting.
    if (row && static_cast<size_t>(_diffLv) + 1 < rows && _lvVicCount >= row->upgrade) {
        ++_diffLv;
        _lvVicCount = 0;
        _lvFailCount = 0;
    }
}

void GameRandomModeData::OnFail() {
    ++_lvFailCount;
    size_t rows = 0;
    auto row = LevelRow(_diffLv, rows);
    // Level 0 is the floor, so losses there only add to the count.
    if (row && _diffLv >= 1 && _lvFailCount >= row->demote) {
        --_diffLv;
        _lvVicCount = 0;
        _lvFailCount = 0;
    }
}

float GamePlayRecord::VicRate(bool real) const {
    int32_t plays = TotalPlay(real);
    return plays == 0 ? 0.0f : static_cast<float>(TotalVictory(real)) / static_cast<float>(plays);
}

float GamePlayRecord::FixedVicRate(bool& isReach10) const {
    isReach10 = _fixedRecentlyVictory.size() >= 10;
    if (!isReach10) return 0.0f;
    int wins =
        static_cast<int>(std::count(_fixedRecentlyVictory.begin(), _fixedRecentlyVictory.begin() + 10, 1));
    return static_cast<float>(wins) / 10.0f;
}

void GamePlayRecord::OnPlayGame() {
    ++_totalPlay;
    ++_totalPlay_show;
    // Cleared for each deal so that an exchange in the previous one is not counted for this one.
    if (auto archive = Zanvo::Z::ArchiveModule<Archive>())
        archive->GameDifficultyData()->UseEasyStrategeThisGame(false);
    onPlay.Invoke("GamePlayRecord.onPlay", _totalPlay);
}

void GamePlayRecord::OnGameVictory(EGameMode mode, EGameScoreMode scoreMode, int32_t score, int32_t time,
                                   int32_t move) {
    if (mode == EGameMode::Main_Random) _randomModeData.OnVictory();
    ++_totalVictory;
    ++_totalVictory_show;
    ++_todayVictory;
    // A cumulative score replaces the stored one, while a normal score is added to the total; a
    // plain Vegas score is not stored.
    if (scoreMode == EGameScoreMode::Vegas_Cumulative) {
        _vegasComulativeScore = score;
        _vegasComulativeScore_show = score;
    } else if (scoreMode == EGameScoreMode::Normal) {
        _totalScore += score;
        _totalScore_show += score;
        _vicMaxScore = std::max(_vicMaxScore, score);
        _vicMaxScore_show = std::max(_vicMaxScore_show, score);
    }
    refreshFixedVicQueue(move, true);
    RefreshContinuousGames(move);
    _vicMinMoves = Fewest(_vicMinMoves, move);
    _vicMinMoves_show = Fewest(_vicMinMoves_show, move);
    _vicMinTimes = Fewest(_vicMinTimes, time);
    _vicMinTimes_show = Fewest(_vicMinTimes_show, time);
    // Relies on Start having replaced the initial 0 with kNoBestTime, since a minimum with 0 would
    // stay 0.
    _todayBestTime = std::min(_todayBestTime, time);
    ++_winStreak;
    _maxWinStreak = std::max(_maxWinStreak, _winStreak);
    _maxWinStreak_show = std::max(_maxWinStreak_show, _winStreak);
}

void GamePlayRecord::OnGameFail(EGameMode mode, EGameScoreMode scoreMode, int32_t score, int32_t move) {
    // A loss of any length ends the streak, though one under 3 moves is left out of the recent
    // results.
    _winStreak = 0;
    if (mode == EGameMode::Main_Random) _randomModeData.OnFail();
    if (scoreMode == EGameScoreMode::Vegas_Cumulative) {
        _vegasComulativeScore = score;
        _vegasComulativeScore_show = score;
    }
    refreshFixedVicQueue(move, false);
    RefreshContinuousGames(move);
}

void GamePlayRecord::ClearData() {
    _winStreak = 0;
    _maxWinStreak_show = 0;
    _vegasComulativeScore_show = 0;
    _vicMaxScore_show = 0;
    _totalScore_show = 0;
    _totalPlay_show = 0;
    _totalVictory_show = 0;
    _vicMinMoves_show = -1;
    _vicMinTimes_show = -1;
}

void GamePlayRecord::refreshFixedVicQueue(int32_t move, bool win) {
    if (move <= 2) return;
    // A loop, so a loaded list longer than 10 is also cut to 9 before the new result is added.
    while (_fixedRecentlyVictory.size() >= 10)
        _fixedRecentlyVictory.erase(_fixedRecentlyVictory.begin());
    _fixedRecentlyVictory.push_back(win ? 1 : 0);
}

void GamePlayRecord::RefreshContinuousGames(int32_t move) {
    if (auto archive = Zanvo::Z::ArchiveModule<Archive>())
        archive->GameDifficultyData()->RefreshContinuousGames(move);
}

void GamePlayRecord::Start() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    int64_t today = (archive ? archive->now() : engine::Clock::Current().Now()).Date().Ticks();
    // Tests for a different day, not a later one, so a clock set back also resets today's values
    // and the level.
    if (engine::DateTime(_todayTick).Date().Ticks() != today) {
        _todayBestTime = kNoBestTime;
        _todayVictory = 0;
        _randomModeData = GameRandomModeData{};
    }
    _todayTick = today;
    SyncCocosData();
}

void GamePlayRecord::SyncCocosData() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (!archive || !archive->syncCocosData()) return;
    using Key = CocosTool::ECocosKey;
    auto import = [&](Key key, int32_t& real, int32_t& shown) {
        int32_t value = 0;
        // A missing or unreadable value leaves both copies as they are; a good one overwrites both
        // without comparing.
        if (auto* text = archive->CocosValue(key); text && Archive::TryParseInt(*text, value)) {
            real = value;
            shown = value;
        }
    };
    import(Key::strgBestMovesOfWin, _vicMinMoves, _vicMinMoves_show);
    import(Key::strgBestScoreOfWin, _vicMaxScore, _vicMaxScore_show);
    import(Key::strgBestTimeOfWin, _vicMinTimes, _vicMinTimes_show);
    import(Key::strgTotalPlayNum, _totalPlay, _totalPlay_show);
    import(Key::strgTotalWinNum, _totalVictory, _totalVictory_show);
    import(Key::strgCumulativeScoreOfWin, _totalScore, _totalScore_show);
}

}  // namespace solitaire
