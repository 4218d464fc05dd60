/*
 * Counts a month's passed days as crowns, derives the medal from the crown count and keeps the
 * claim marks of its boxes. Days come in through AddDayData: a passed one counts at once, another
 * is subscribed to and counts when its onPassChallenge fires. On the live path a medal rise goes
 * out through onGetMedals, while the start-up path stays silent. The owner is held weakly and may
 * be gone, so each use locks it first.
 */
#include "app/records/challenge_month.h"

#include <string>

#include "app/records/activity_event.h"
#include "app/records/daily_challenge_data.h"
#include "app/tables/month_challenge_reward_sheet_data.h"
#include "app/utilities/msg_event_system.h"
#include "engine/core/date_time.h"
#include "framework/entry/z.h"

namespace solitaire {
namespace {

// Gives the hasGotMedalAward index: wood 1 becomes 0 and gold 3 becomes 2. The level none would
// give -1, so callers check IsBoxLevel first.
int32_t LevelIndex(EMonthMedalLevel level) {
    return static_cast<int32_t>(level) - 1;
}

bool IsBoxLevel(EMonthMedalLevel level) {
    return level == EMonthMedalLevel::wood || level == EMonthMedalLevel::silver ||
           level == EMonthMedalLevel::gold;
}

}  // namespace

ChallengeMonth::ChallengeMonth(int32_t year, int32_t month, std::weak_ptr<DailyChallengeData> owner)
    : _year(year),
      _month(month),
      _monthDays(engine::DateTime::DaysInMonth(year, month)),
      _owner(std::move(owner)) {}

void ChallengeMonth::AddDayData(const std::shared_ptr<DailyData>& data, bool isInit) {
    if (!data) return;
    _dayList.push_back(data);
    if (data->isPass()) {
        if (isInit) {
            ++_monthCrowns;
            UpdateMedals();
            // Repeating this for every passed day does no harm, because it sets marks and clears
            // none.
            InitMedalsAwardStatus();
        } else {
            OnDayPassChallenge(data);
        }
        return;
    }
    data->onPassChallenge.Add(shared_from_this(), &ChallengeMonth::OnDayPassChallenge);
}

void ChallengeMonth::OnDayPassChallenge(const std::shared_ptr<DailyData>& obj) {
    if (obj) obj->onPassChallenge.Remove(shared_from_this(), &ChallengeMonth::OnDayPassChallenge);
    ++_monthCrowns;
    auto owner = _owner.lock();
    if (owner) owner->animFlags.GetGoldMedalAnim = true;
    EMonthMedalLevel before = _medals;
    UpdateMedals();
    // With thresholds 10 and 20, the tenth crown lifts none to wood and raises the event with 1;
    // the eleventh leaves the medal alone and raises nothing.
    if (_medals > before) {
        onGetMedals.Invoke("ChallengeMonth.onGetMedals",
                           static_cast<int32_t>(_medals) - static_cast<int32_t>(before));
        if (owner) owner->animFlags.PlayClaimBtnAnim = true;
    }
}

EMonthMedalLevel ChallengeMonth::LevelOfCrowns() const {
    // Highest threshold first, because a count that reaches gold also reaches the lower ones: with
    // 10, 20 and 30, 19 crowns give wood and 20 give silver.
    if (_monthCrowns >= getMonthMedalsByLevel(EMonthMedalLevel::gold)) return EMonthMedalLevel::gold;
    if (_monthCrowns >= getMonthMedalsByLevel(EMonthMedalLevel::silver)) return EMonthMedalLevel::silver;
    if (_monthCrowns >= getMonthMedalsByLevel(EMonthMedalLevel::wood)) return EMonthMedalLevel::wood;
    return EMonthMedalLevel::none;
}

void ChallengeMonth::UpdateMedals() {
    _medals = LevelOfCrowns();
}

void ChallengeMonth::InitMedalsAwardStatus() {
    auto owner = _owner.lock();
    int32_t mask = owner ? owner->getBoxClaimedMask(_year, _month) : -1;
    // Months older than last month keep no record: their boxes count as claimed.
    if (mask < 0) mask = 0b111;
    // Bit i stands for box i: a mask of 0b101 marks wood and gold as claimed and leaves silver.
    for (int32_t i = 0; i < 3; ++i)
        if (mask >> i & 1) hasGotMedalAward[static_cast<size_t>(i)] = true;
}

int32_t ChallengeMonth::RowKey(EMonthMedalLevel level) const {
    // Joining the digits equals month * 100 + level, so March silver gives 302.
    return std::stoi(std::to_string(_month) + "0" + std::to_string(static_cast<int32_t>(level)));
}

int32_t ChallengeMonth::getMonthMedalsByLevel(EMonthMedalLevel level) const {
    int32_t fallback = level == EMonthMedalLevel::wood     ? 10
                       : level == EMonthMedalLevel::silver ? 20
                                                           : _monthDays;
    auto sheet = Zanvo::Z::SheetData<Zanvo::MonthChallengeRewardSheetData>({}, true);
    if (!sheet) return fallback;
    int32_t key = RowKey(level), found = fallback;
    for (const auto& row : sheet->rows())
        if (row && row->findKey == key) found = row->medals;
    return found;
}

EMonthMedalStatus ChallengeMonth::CheckMedalAwardStatus(EMonthMedalLevel medalLevel) const {
    if (!IsBoxLevel(medalLevel)) return EMonthMedalStatus::Unknow;
    // The claim mark is tested before the medal, so a marked box reads Claimed even when the
    // crowns do not reach it.
    if (hasGotMedalAward[static_cast<size_t>(LevelIndex(medalLevel))]) return EMonthMedalStatus::Claimed;
    return _medals < medalLevel ? EMonthMedalStatus::Lock : EMonthMedalStatus::UnLock;
}

void ChallengeMonth::DoGetMedalAward(EMonthMedalLevel level) {
    if (!IsBoxLevel(level)) return;
    // Marked before the broadcast, so a listener that asks CheckMedalAwardStatus gets Claimed.
    // This method neither checks that the medal is reached nor grants the rewards.
    hasGotMedalAward[static_cast<size_t>(LevelIndex(level))] = true;
    MsgEventSystem::instance().Broadcast(ActivityEvent(ActivityEventType::RefreshMedalBoxStatus));
    if (auto owner = _owner.lock()) owner->addClaimedBox(_year, _month, static_cast<int32_t>(level));
}

std::vector<engine::Vector3> ChallengeMonth::GetMonthRewardData(EMonthMedalLevel medalLevel) const {
    std::vector<engine::Vector3> rewards;
    if (!IsBoxLevel(medalLevel)) return rewards;
    auto sheet = Zanvo::Z::SheetData<Zanvo::MonthChallengeRewardSheetData>({}, true);
    if (!sheet) return rewards;
    int32_t key = RowKey(medalLevel);
    for (const auto& row : sheet->rows())
        if (row && row->findKey == key)
            rewards.insert(rewards.end(), row->rewardList.begin(), row->rewardList.end());
    return rewards;
}

void ChallengeMonth::Fix421() {
    EMonthMedalLevel reached = LevelOfCrowns();
    if (reached == EMonthMedalLevel::none) return;
    // The level number doubles as a box count: silver passes 2, and the owner then claims wood and
    // silver.
    if (auto owner = _owner.lock()) owner->fixClaimedBox(_year, _month, static_cast<int32_t>(reached));
}

}  // namespace solitaire
