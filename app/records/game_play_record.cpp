#include "app/records/game_play_record.h"

#include <algorithm>
#include <limits>

#include "app/archive/archive.h"
#include "app/tables/level_random_mode_sheet_data.h"
#include "engine/core/clock.h"
#include "framework/core/z.h"

namespace solitaire {
namespace {

constexpr int32_t kNoBestTime = std::numeric_limits<int32_t>::max();

std::shared_ptr<Zanvo::LevelRandomModeSheetData> RandomModeSheet() {
    return Zanvo::Z::SheetData<Zanvo::LevelRandomModeSheetData>();
}

// The row of a level, a level past the last row reading as the last; null without rows.
std::shared_ptr<Zanvo::LevelRandomModeRowData> LevelRow(const Zanvo::LevelRandomModeSheetData* sheet,
                                                        int32_t level) {
    if (!sheet || sheet->rows().empty()) return nullptr;
    size_t last = sheet->rows().size() - 1;
    return sheet->rows()[std::min(static_cast<size_t>(std::max(level, 0)), last)];
}

// Keeps a level within the rows that exist.
int32_t ClampLevel(const Zanvo::LevelRandomModeSheetData& sheet, int32_t level) {
    int32_t last = static_cast<int32_t>(sheet.rows().size()) - 1;
    return std::clamp(level, 0, std::max(last, 0));
}

// The smaller of a best value and a new one, -1 standing for none yet.
int32_t Fewest(int32_t best, int32_t value) {
    return best == -1 ? value : std::min(best, value);
}

}  // namespace

engine::Vector2 GameRandomModeData::diffRange() const {
    auto sheet = RandomModeSheet();
    auto row = LevelRow(sheet.get(), _diffLv);
    return row ? row->layoutDiffRange : engine::Vector2(0, 999);
}

void GameRandomModeData::OnVictory() {
    ++_lvVicCount;
    auto sheet = RandomModeSheet();
    if (!sheet || sheet->rows().empty()) return;
    _diffLv = ClampLevel(*sheet, _diffLv);
    auto row = LevelRow(sheet.get(), _diffLv);
    if (static_cast<size_t>(_diffLv) + 1 < sheet->rows().size() && row && _lvVicCount >= row->upgrade) {
        ++_diffLv;
        _lvVicCount = 0;
        _lvFailCount = 0;
    }
}

void GameRandomModeData::OnFail() {
    ++_lvFailCount;
    auto sheet = RandomModeSheet();
    if (!sheet || sheet->rows().empty()) return;
    _diffLv = ClampLevel(*sheet, _diffLv);
    auto row = LevelRow(sheet.get(), _diffLv);
    if (_diffLv >= 1 && row && _lvFailCount >= row->demote) {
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
    if (auto archive = Zanvo::Z::ArchiveModule<Archive>())
        archive->GameDifficultyData()->UseEasyStrategeThisGame(false);
}

void GamePlayRecord::OnGameVictory(EGameMode mode, EGameScoreMode scoreMode, int32_t score, int32_t time,
                                   int32_t move) {
    if (mode == EGameMode::Main_Random) _randomModeData.OnVictory();
    ++_totalVictory;
    ++_totalVictory_show;
    ++_todayVictory;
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
    _todayBestTime = std::min(_todayBestTime, time);
    ++_winStreak;
    _maxWinStreak = std::max(_maxWinStreak, _winStreak);
    _maxWinStreak_show = std::max(_maxWinStreak_show, _winStreak);
}

void GamePlayRecord::OnGameFail(EGameMode mode, EGameScoreMode scoreMode, int32_t score, int32_t move) {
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
