/*
 * Loads, repairs and updates the saved days, box claims and win cup of the daily challenge. Start
 * has to run before lookups, since it builds the day index and month tallies, which are not saved.
 * From then on OnPassChallenge finds or makes the day and hands it the win; a day that becomes
 * passed notifies both this record and its month tally, and a medal rise in the tally comes back
 * through OnGetMedals. The win cup runs apart from this: WinAChallenge moves its counters and
 * queues gift levels until they are cleared.
 */
#include "app/records/daily_challenge_data.h"

#include <algorithm>
#include <bit>
#include <string>

#include "app/archive/archive.h"
#include "app/tables/challenge_times_reward_sheet_data.h"
#include "app/ui/tools.h"
#include "app/utilities/i_resource_event.h"
#include "engine/core/clock.h"
#include "framework/entry/z.h"

namespace solitaire {
namespace {

constexpr int32_t kFix260 = 2600070;
constexpr int32_t kFix400 = 4000089;
constexpr int32_t kFix421 = 4200095;
// Days of the older app's results that are imported: today and the 61 before it.
constexpr int kCocosDays = 62;

// Today on the game clock: the device's local date.
engine::DateTime Today() {
    return engine::Clock::Current().Now().Date();
}

bool IsThisOrLastMonth(int32_t year, int32_t month) {
    engine::DateTime today = Today(), last = today.AddMonths(-1);
    return (year == today.Year() && month == today.Month()) || (year == last.Year() && month == last.Month());
}

std::shared_ptr<Zanvo::ChallengeTimesRewardRowData> WinLevelRow(int32_t level) {
    auto sheet = Zanvo::Z::SheetData<Zanvo::ChallengeTimesRewardSheetData>({}, true);
    if (!sheet) return nullptr;
    for (const auto& row : sheet->rows())
        if (row && row->findKey == level) return row;
    return nullptr;
}

int32_t WinLevelRowCount() {
    auto sheet = Zanvo::Z::SheetData<Zanvo::ChallengeTimesRewardSheetData>({}, true);
    return sheet ? static_cast<int32_t>(sheet->RowCount()) : 0;
}

void ReportGain(Kuzo::KZCResType type, int32_t value, int32_t stock) {
    if (auto reporter = IResourceEvent::Current())
        reporter->CommonResGet(type, Kuzo::KZCResGetFrom::dailyChallenge, value, stock, {});
}

}  // namespace

// The level is not raised here: it must be set with ChallengLv beforehand, and only level 3 makes
// the day passed. The layout is cleared at lower levels too, so that SetLayoutId accepts the next
// one.
void DailyData::PassChallenge() {
    if (_isPass) return;
    _layoutId = -1;
    _isPass = challengLv == 3;
    // Locking weak_from_this yields null for a day that no shared_ptr owns, where shared_from_this
    // would throw; the handlers check for null.
    if (_isPass) onPassChallenge.Invoke("DailyData.onPassChallenge", weak_from_this().lock());
}

void MonthChallengeRecord::FixMask() {
    if (claimedMask < 0) {
        int32_t n = std::clamp(numOfClaimedBox, 0, 3);
        // A count of 2 becomes (1 << 2) - 1 = 0b011, wood and silver.
        claimedMask = (1 << n) - 1;
    }
    claimedMask &= 0b111;
}

void MonthChallengeRecord::Claim(int32_t level) {
    if (level < 1 || level > 3) return;
    // The unknown mask -1 has every bit set, so it must be resolved before a bit is added.
    // Claiming gold on 0b001 gives 0b101 and a count of 2; claiming it again changes nothing.
    FixMask();
    claimedMask |= 1 << (level - 1);
    numOfClaimedBox = std::popcount(static_cast<unsigned>(claimedMask));
}

void MonthChallengeRecord::SetClaimedCount(int32_t count) {
    numOfClaimedBox = std::clamp(count, 0, 3);
    // Replaces the mask instead of adding to it, so earlier claims above the count are dropped.
    claimedMask = (1 << numOfClaimedBox) - 1;
}

void DailyChallengeData::Start() {
    // Imported days must be in the list before it is indexed, and the box records must exist
    // before IndexDays, because the month tallies read their claims from them and take a missing
    // record as fully claimed. Repairs need the tallies and a list without nulls; the totals come
    // last since a repair can turn a day passed.
    SyncCocosData();
    KeepRecentMonthBoxes();
    IndexDays();
    RunRepairs();
    // Start-up indexing raises no events, so the totals are recounted here and replace the saved
    // ones.
    _totalCrowns = static_cast<int32_t>(std::count_if(_dataList.begin(), _dataList.end(),
                                                      [](const auto& day) { return day && day->isPass(); }));
    _totalMedals = 0;
    // A medal counts as much as its level: one gold and one wood month give 3 + 1 = 4, matching
    // the level steps OnGetMedals adds.
    for (const auto& [year, months] : _ym2MonthDataDict)
        for (const auto& [month, tally] : months)
            _totalMedals += static_cast<int32_t>(tally->medals());
    _totalWinLevelConfig = WinLevelRowCount();
}

void DailyChallengeData::SyncCocosData() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (!archive || !archive->syncCocosData()) return;
    engine::DateTime today = Today();
    for (int i = 0; i < kCocosDays; ++i) {
        engine::DateTime day = today.AddDays(-i);
        const std::string* value =
            archive->CocosValue("Day_Challenge_Success_Num_" + std::to_string(day.Year()) + "_" +
                                std::to_string(day.Month()) + "_" + std::to_string(day.Day()));
        int32_t wins = 0;
        if (!value || !Archive::TryParseInt(*value, wins) || wins <= 0) continue;
        auto data = std::make_shared<DailyData>(day.Ticks());
        // Level 3 has to be set first, or PassChallenge would leave the day unpassed. Nothing has
        // subscribed to the new day yet, so no crown is reported.
        data->ChallengLv(3);
        data->PassChallenge();
        // Appended behind the saved days, so for the same date IndexDays keeps the saved record.
        _dataList.push_back(data);
    }
}

void DailyChallengeData::KeepRecentMonthBoxes() {
    engine::DateTime today = Today(), last = today.AddMonths(-1);
    auto kept = [&](const std::shared_ptr<MonthChallengeRecord>& box) {
        return box && ((box->year == today.Year() && box->month == today.Month()) ||
                       (box->year == last.Year() && box->month == last.Month()));
    };
    // Null entries go too, which lets the FixMask loop below dereference each box unchecked.
    std::erase_if(_monthBoxList, [&](const auto& box) { return !kept(box); });
    for (engine::DateTime month : {today, last})
        if (!MonthBox(month.Year(), month.Month()))
            _monthBoxList.push_back(std::make_shared<MonthChallengeRecord>(month.Year(), month.Month()));
    for (const auto& box : _monthBoxList)
        box->FixMask();
}

void DailyChallengeData::IndexDays() {
    std::vector<std::shared_ptr<DailyData>> duplicates;
    for (const auto& day : _dataList) {
        if (!day) continue;
        if (_tick2DataDict.contains(day->DateTick())) {
            Zanvo::Z::LogError("[DailyChallengeData] 出现重复数据DailyData");
            // Collected here and erased after the loop, since erasing now would invalidate the
            // iteration. The first record of a date wins.
            duplicates.push_back(day);
            continue;
        }
        _tick2DataDict.emplace(day->DateTick(), day);
        engine::DateTime date = day->Date();
        GetMonthData(date.Year(), date.Month())->AddDayData(day, true);
        day->onPassChallenge.Add(shared_from_this(), &DailyChallengeData::OnDayChanllenged);
    }
    std::erase_if(_dataList, [&](const auto& day) {
        return !day || std::find(duplicates.begin(), duplicates.end(), day) != duplicates.end();
    });
}

void DailyChallengeData::RunRepairs() {
    auto archive = Zanvo::Z::ArchiveModule();
    // Without an archive the code is -1, below each limit, so every repair not yet marked as done
    // runs.
    int32_t code = archive ? Tools::VersionToCode(archive->firstLaunchVersion()) : -1;
    if (!_fix_260 && code <= kFix260) {
        for (const auto& day : _dataList)
            day->Fix260();
        _fix_260 = true;
    }
    if (!_fix_400 && code <= kFix400) {
        for (const auto& day : _dataList)
            day->Fix400();
        _fix_400 = true;
    }
    if (!_fix_421 && code <= kFix421) {
        // A month is handled once for each of its days, and the repeats give the same count.
        // Months without a box record are skipped by fixClaimedBox.
        for (const auto& day : _dataList) {
            engine::DateTime date = day->Date();
            GetMonthData(date.Year(), date.Month())->Fix421();
        }
        _fix_421 = true;
    }
}

std::shared_ptr<DailyData> DailyChallengeData::GetData(const engine::DateTime& date, bool newData,
                                                       bool save) {
    int64_t day = date.Date().Ticks();
    if (auto it = _tick2DataDict.find(day); it != _tick2DataDict.end()) return it->second;
    if (!newData) return nullptr;
    auto data = std::make_shared<DailyData>(day);
    if (save) SaveData(data);
    return data;
}

void DailyChallengeData::SaveData(const std::shared_ptr<DailyData>& data) {
    if (!data || _tick2DataDict.contains(data->DateTick())) return;
    data->onPassChallenge.Add(shared_from_this(), &DailyChallengeData::OnDayChanllenged);
    _tick2DataDict.emplace(data->DateTick(), data);
    _dataList.push_back(data);
    engine::DateTime date = data->Date();
    GetMonthData(date.Year(), date.Month())->AddDayData(data, false);
}

std::shared_ptr<ChallengeMonth> DailyChallengeData::GetMonthData(int32_t year, int32_t month) {
    auto& slot = _ym2MonthDataDict[year][month];
    if (!slot) {
        slot = std::make_shared<ChallengeMonth>(year, month, weak_from_this());
        slot->onGetMedals.Add(shared_from_this(), &DailyChallengeData::OnGetMedals);
    }
    return slot;
}

void DailyChallengeData::OnPassChallenge(const engine::DateTime& challengeDate) {
    auto day = GetData(challengeDate, true, true);
    if (day->isPass()) return;
    // Set for any win on an unfinished day, not just the one that completes it.
    animFlags.PlayMedalAnim = true;
    day->PassChallenge();
}

void DailyChallengeData::RecordChallenge() {
    _lastChallengeTick = Today().Ticks();
}

bool DailyChallengeData::hasTodayChallenged() const {
    return _lastChallengeTick == Today().Ticks();
}

bool DailyChallengeData::HasPassToday() {
    auto day = GetData(Today(), false, false);
    return day && day->isPass();
}

void DailyChallengeData::OnDayChanllenged(const std::shared_ptr<DailyData>& day) {
    ++_totalCrowns;
    ReportGain(Kuzo::KZCResType::crown, 1, _totalCrowns);
    if (day) day->onPassChallenge.Remove(shared_from_this(), &DailyChallengeData::OnDayChanllenged);
}

void DailyChallengeData::OnGetMedals(int32_t num) {
    // The number is levels risen, so a jump from none to silver adds 2.
    _totalMedals += num;
    ReportGain(Kuzo::KZCResType::badge, num, _totalMedals);
}

int32_t DailyChallengeData::ChallengeWinsGap() const {
    if (_challengeWinLevel <= 0) return -1;
    auto row = WinLevelRow(_challengeWinLevel);
    return row ? row->gap : -1;
}

engine::Vector3 DailyChallengeData::GiftOfLevel(int32_t level) const {
    auto row = WinLevelRow(level);
    if (!row) return {};
    if (row->rewardList.empty()) {
        Zanvo::Z::LogError("ChallengeTimesReward " + std::to_string(row->key) + ": the gift list is empty");
        return {};
    }
    return row->rewardList.front();
}

engine::Vector3 DailyChallengeData::UpdateWinlevelGift() const {
    return GiftOfLevel(_challengeWinLevel);
}

engine::Vector3 DailyChallengeData::LastWinLevelGift() const {
    // The cup wraps round, so the level before 1 is the last one: with 7 rows, level 1 looks up
    // level 7.
    return GiftOfLevel(_challengeWinLevel == 1 ? _totalWinLevelConfig : _challengeWinLevel - 1);
}

void DailyChallengeData::WinAChallenge() {
    int32_t levels = WinLevelRowCount();
    _challengeLastWins = _challengeWins;
    ++_challengeWins;
    // With a gap of 3 and 2 wins so far, this win completes the level and the count restarts at 0.
    // A level without a row has gap -1, which any count here meets, so one win moves past it.
    if (_challengeWins >= ChallengeWinsGap()) {
        engine::Vector3 gift = GiftOfLevel(_challengeWinLevel);
        // A level without a gift has nothing to show.
        if (gift.x != 0 || gift.y != 0 || gift.z != 0) _pendingWinGiftLevels.push_back(_challengeWinLevel);
        // With 7 levels, 3 % 7 + 1 gives 4 and 7 % 7 + 1 gives 1. With no rows the modulo would
        // divide by zero, so the level just climbs.
        _challengeWinLevel = levels == 0 ? _challengeWinLevel + 1 : _challengeWinLevel % levels + 1;
        _challengeWins = 0;
    }
    Zanvo::Z::LogWarning("rql WinAChallenge" + std::to_string(_challengeWinLevel) + "    " +
                         std::to_string(_challengeWins));
}

engine::Vector3 DailyChallengeData::PendingWinLevelGift() const {
    // The queue keeps level numbers, so the gift is read from the sheet each time it is asked for.
    return _pendingWinGiftLevels.empty() ? engine::Vector3{} : GiftOfLevel(_pendingWinGiftLevels.front());
}

void DailyChallengeData::ClearPendingWinLevelGift() {
    if (!_pendingWinGiftLevels.empty()) _pendingWinGiftLevels.erase(_pendingWinGiftLevels.begin());
}

MonthChallengeRecord* DailyChallengeData::MonthBox(int32_t year, int32_t month) const {
    for (const auto& box : _monthBoxList)
        if (box && box->year == year && box->month == month) return box.get();
    return nullptr;
}

MonthChallengeRecord* DailyChallengeData::MonthBoxForClaim(int32_t year, int32_t month) {
    if (auto* box = MonthBox(year, month)) return box;
    // A month that began while the game runs has no record from the start yet.
    if (!IsThisOrLastMonth(year, month)) return nullptr;
    _monthBoxList.push_back(std::make_shared<MonthChallengeRecord>(year, month));
    // The list holds shared_ptrs, so this pointer stays valid when the list grows, for as long as
    // the record is kept.
    return _monthBoxList.back().get();
}

int32_t DailyChallengeData::getBoxHasClaimed(int32_t year, int32_t month) const {
    auto* box = MonthBox(year, month);
    return box ? box->numOfClaimedBox : -1;
}

int32_t DailyChallengeData::getBoxClaimedMask(int32_t year, int32_t month) const {
    auto* box = MonthBox(year, month);
    if (!box) return -1;
    // An unknown mask is settled before it is returned, as its -1 would read as a missing record.
    box->FixMask();
    return box->claimedMask;
}

void DailyChallengeData::addClaimedBox(int32_t year, int32_t month, int32_t level) {
    if (auto* box = MonthBoxForClaim(year, month)) box->Claim(level);
}

void DailyChallengeData::fixClaimedBox(int32_t year, int32_t month, int32_t fixNum) {
    if (auto* box = MonthBox(year, month)) box->SetClaimedCount(std::min(fixNum, 3));
}

}  // namespace solitaire
