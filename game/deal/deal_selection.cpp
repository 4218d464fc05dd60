/*
 * Turns a game mode into a layout id. GetLayout first tries a fixed answer (a new player's row, or
 * the layout already tied to a day or puzzle), then draws one, mostly through GetDiffRange and
 * GetLayoutInDiffRange, and records what it drew so that the next call for the same day or puzzle
 * can return it. BuildDealTables must have filled the tables beforehand; without them the draws
 * fall back to the whole layout sheet or end in -1.
 */
#include "game/deal/deal_selection.h"

#include <charconv>
#include <string>

#include "app/archive/archive.h"
#include "app/records/i_daily_challenge_module.h"
#include "app/records/i_puzzle_activity_module.h"
#include "app/tables/level_daily_challenge_sheet_data.h"
#include "app/tables/level_layout_sheet_data.h"
#include "app/tables/level_new_player_sheet_data.h"
#include "engine/core/random.h"
#include "framework/entry/z.h"
#include "game/data/game_mode_extend.h"
#include "sdk/facade/kuzo_sdk.h"

namespace solitaire {
namespace {

constexpr int32_t kCocosLayoutFloor = 199999;
const engine::Vector2 kAnyDifficulty(0, 999);

std::string Number(float value) {
    char buf[32];
    // to_chars writes the shortest text that reads back as the same float, so 3.0f becomes "3". It
    // adds no terminating zero, hence the string is cut at res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string RangeText(engine::Vector2 range) {
    return "(" + Number(range.x) + ", " + Number(range.y) + ")";
}

int RandomIndex(size_t count) {
    // The result is used as an index, so this relies on an exclusive upper bound, and callers
    // check that the list is not empty first.
    return engine::Random::Global().Range(0, static_cast<int>(count));
}

// A uniform draw from the pool that avoids exlayout; exlayout itself when it is all the pool holds, -1 for
// an empty pool.
int32_t DrawAvoiding(const std::vector<int32_t>& pool, int32_t exlayout) {
    std::vector<int32_t> others;
    others.reserve(pool.size());
    for (int32_t id : pool)
        if (id != exlayout) others.push_back(id);
    if (!others.empty()) return others[static_cast<size_t>(RandomIndex(others.size()))];
    return pool.empty() ? -1 : exlayout;
}

std::shared_ptr<Archive> TheArchive() {
    return Zanvo::Z::ArchiveModule<Archive>();
}

}  // namespace

void DealSelection::BuildDealTables() {
    // The first row of a dayVicCount wins; later rows with the same count are ignored without a
    // message, here and in the daily table.
    if (auto sheet = Zanvo::Z::SheetData<Zanvo::LevelMainSheetData>())
        for (const auto& row : sheet->rows())
            if (row && !_mainDayVic2RowDict.Contains(row->dayVicCount))
                _mainDayVic2RowDict.Emplace(row->dayVicCount, row);
    if (auto sheet = Zanvo::Z::SheetData<Zanvo::LevelDailyChallengeSheetData>())
        for (const auto& row : sheet->rows())
            if (row && !_challengDayVic2DiffRangeDict.Contains(row->dayVicCount))
                _challengDayVic2DiffRangeDict.Emplace(row->dayVicCount, row->layoutDiffRange);
    if (auto sheet = Zanvo::Z::SheetData<Zanvo::LevelLayoutSheetData>())
        for (const auto& row : sheet->rows()) {
            if (!row) continue;
            // A layout above the floor is entered twice, under its difficulty and in the random
            // pool, so difficulty draws can return it too. Building again without ClearDealTables
            // would append every pool id a second time.
            _diff2LayoutIdDict.Emplace(row->difficulty).push_back(row->key);
            if (row->key > kCocosLayoutFloor) _cocosLayoutIdList.push_back(row->key);
        }
}

void DealSelection::ClearDealTables() {
    _mainDayVic2RowDict.Clear();
    _challengDayVic2DiffRangeDict.Clear();
    _diff2LayoutIdDict.Clear();
    _cocosLayoutIdList.clear();
}

int32_t DealSelection::NewPlayerRowCount() {
    auto sheet = Zanvo::Z::SheetData<Zanvo::LevelNewPlayerSheetData>();
    return sheet ? static_cast<int32_t>(sheet->RowCount()) : 0;
}

int32_t DealSelection::GetLayout(EGameMode mode, int32_t exlayout) {
    auto archive = TheArchive();
    int32_t id = -1;
    bool mainMode = GameModeExtend::IsMain(mode);
    auto player = archive ? archive->playerData() : nullptr;
    if (mainMode && player && player->FirstPlayer() && player->gameScoreMode() == EGameScoreMode::Normal) {
        // The number of deals played is the row index: 0 reads the first row, and with five rows 5
        // is past the end. A row's layoutId of -1 asks for a draw from the row's own range.
        int32_t played = archive->GamePlayRecord()->TotalPlay(true);
        auto sheet = Zanvo::Z::SheetData<Zanvo::LevelNewPlayerSheetData>();
        if (sheet && played >= 0 && static_cast<size_t>(played) < sheet->RowCount()) {
            auto row = sheet->rows()[static_cast<size_t>(played)];
            if (row)
                return row->layoutId == -1 ? GetLayoutInDiffRange(row->difficultRange, exlayout)
                                           : row->layoutId;
        }
        // Reached when the rows are used up or the row cannot be read. Clearing the flag sends
        // later calls to the ordinary branches; this one deal is drawn by difficulty even in
        // Main_Random.
        player->FirstPlayer(false);
        id = GetLayoutByDiffMode(mode, exlayout);
    } else if (GameModeExtend::IsDailyChallenge(mode)) {
        auto daily = IDailyChallengeModule::Find();
        auto day = daily ? daily->curChallengeDayData() : nullptr;
        // An unfinished day keeps its layout, so leaving and coming back gives the same deal. Once
        // the day is passed, or while it still holds -1, a new layout is drawn and recorded below.
        if (day && !day->_isPass && day->_layoutId != -1) return day->_layoutId;
        id = GetLayoutByDiffMode(mode, exlayout);
    } else if (mode == EGameMode::PuzzleActivity) {
        auto puzzle = IPuzzleActivityModule::Find();
        int32_t layout = puzzle ? puzzle->GetPuzzleLayout() : -1;
        if (layout > 0) return layout;
        id = GetLayoutByDiffMode(mode, exlayout);
    } else if (mode == EGameMode::Main_Winning) {
        id = GetLayoutByDiffMode(mode, exlayout);
    } else if (mode == EGameMode::Main_Random) {
        id = RandomGetCocosMainLayout();
    }
    // Catches modes without a branch, such as the tutorial, and draws that found nothing. The
    // result can still be -1 when the random pool is empty.
    if (id == -1) id = RandomGetCocosMainLayout();
    RecordLayoutInMode(mode, id);
    return id;
}

int32_t DealSelection::GetLayoutByDiffMode(EGameMode mode, int32_t exlayout) {
    engine::Vector2 range = GetDiffRange(mode);
    Zanvo::Z::LogWarning("获取难度范围" + RangeText(range));
    return GetLayoutInDiffRange(range, exlayout);
}

engine::Vector2 DealSelection::GetDiffRange(EGameMode mode) {
    auto archive = TheArchive();
    switch (mode) {
        case EGameMode::Main_Random:
            if (archive) return archive->GamePlayRecord()->RandomModeData().diffRange();
            break;
        case EGameMode::Main_Winning: {
            int32_t wins = archive ? archive->GamePlayRecord()->todayVictory() : 0;
            // Takes the first row whose count is at least today's wins, so the sheet must list the
            // counts in ascending order. With rows 0, 2 and 5, three wins select row 5; wins above
            // the last count end at the error below.
            for (const auto& [dayVicCount, row] : _mainDayVic2RowDict) {
                if (dayVicCount < wins || !row) continue;
                auto list = GetDiffcultListByChannel(*row);
                if (list.empty()) {
                    Zanvo::Z::LogError("数据为空？");
                    // Leaves only the row loop; the break after it leaves the switch, and the call
                    // ends with the error and the (0, 999) range.
                    break;
                }
                if (list.size() == 1) return {list[0].x, list[0].y};
                int r = engine::Random::Global().Range(0, 100);
                // The z values are cumulative bounds, not single weights: with z 30 and 100, r
                // from 0 to 29 takes the first range and 30 to 99 the second. If no z exceeds r,
                // the loop goes on to the next row and rolls again.
                for (const auto& entry : list)
                    if (entry.z > static_cast<float>(r)) return {entry.x, entry.y};
            }
            break;
        }
        case EGameMode::Daily_Easy:
        case EGameMode::Daily_Medium:
        case EGameMode::Daily_Hard: {
            auto daily = IDailyChallengeModule::Find();
            int32_t crowns = daily ? daily->GetMonthChallengeCount() : 0;
            // The same lookup as for the main mode, here by the month's challenge count, and again
            // it depends on ascending sheet order.
            for (const auto& [dayVicCount, range] : _challengDayVic2DiffRangeDict)
                if (dayVicCount >= crowns) return range;
            break;
        }
        case EGameMode::PuzzleActivity: {
            auto puzzle = IPuzzleActivityModule::Find();
            return puzzle ? puzzle->GetCurDiffRange() : kAnyDifficulty;
        }
        case EGameMode::NewGuide:
            break;
    }
    Zanvo::Z::LogError(NameOf(mode) + "不存在难度范围？？");
    return kAnyDifficulty;
}

int32_t DealSelection::GetLayoutInDiffRange(engine::Vector2 diffRange, int32_t exlayout) {
    std::vector<int32_t> candidates;
    // Layouts are pooled over all matching difficulties before drawing, so each id is equally
    // likely, and a difficulty with many layouts comes up more often than one with few.
    for (const auto& [difficulty, ids] : _diff2LayoutIdDict)
        if (diffRange.x <= static_cast<float>(difficulty) && static_cast<float>(difficulty) <= diffRange.y)
            candidates.insert(candidates.end(), ids.begin(), ids.end());
    if (!candidates.empty()) return DrawAvoiding(candidates, exlayout);
    Zanvo::Z::LogError("关卡难度范围异常" + RangeText(diffRange));
    std::vector<int32_t> keys;
    if (auto sheet = Zanvo::Z::SheetData<Zanvo::LevelLayoutSheetData>())
        for (const auto& row : sheet->rows())
            if (row) keys.push_back(row->key);
    return DrawAvoiding(keys, exlayout);
}

std::vector<engine::Vector3> DealSelection::GetDiffcultListByChannel(const Zanvo::LevelMainRowData& rowData) {
    if (Kuzo::KuzoSDK::GaAdjustGetAttribution("user_network") == "tapjoy-CPE")
        return rowData.tapjoy_diffRangeList;
    return rowData.diffRangeList;
}

int32_t DealSelection::RandomGetCocosMainLayout() {
    if (_cocosLayoutIdList.empty()) return -1;
    return _cocosLayoutIdList[static_cast<size_t>(RandomIndex(_cocosLayoutIdList.size()))];
}

void DealSelection::RecordLayoutInMode(EGameMode mode, int32_t layout) {
    // Main and tutorial deals are tied to nothing, so for them this does nothing.
    if (GameModeExtend::IsDailyChallenge(mode)) {
        auto daily = IDailyChallengeModule::Find();
        if (auto day = daily ? daily->curChallengeDayData() : nullptr) day->SetLayoutId(layout);
    } else if (mode == EGameMode::PuzzleActivity) {
        if (auto puzzle = IPuzzleActivityModule::Find()) puzzle->RecordePuzzleLayout(layout);
    }
}

}  // namespace solitaire
