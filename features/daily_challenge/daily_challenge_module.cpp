/*
 * Keeps the calendar's dates and the day being played in memory, and reads and writes progress
 * through the archive record that Data fetches on demand. ZStart has to run first: it takes the
 * archive and calls InitDate, which sets the dates that the month switches copy. StartChallenge or
 * ContinueChallenge then fixes the day, and PassChallenge credits a win to that day, whatever the
 * calendar has selected by then. Without a record, the methods that need one return early or give
 * a neutral answer.
 */
#include "features/daily_challenge/daily_challenge_module.h"

#include <chrono>
#include <exception>

#include "app/archive/archive.h"
#include "app/notifications/notific_module.h"
#include "app/utilities/msg_event_system.h"
#include "engine/core/clock.h"
#include "features/daily_challenge_panel.h"
#include "framework/entry/z.h"
#include "framework/ui/z_ui_module.h"
#include "game/data/game_play_module.h"
#include "game/flow/game_play_ui_event.h"

namespace solitaire {
namespace {

// The year counts too, so March of one year does not match March of the next.
bool SameMonth(const engine::DateTime& a, const engine::DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month();
}

}  // namespace

std::shared_ptr<DailyChallengeData> DailyChallengeModule::Data() const {
    return _archive ? _archive->DailyChallengeData() : nullptr;
}

void DailyChallengeModule::ZStart() {
    ZModule::ZStart();
    _archive = Zanvo::Z::ArchiveModule<Archive>();
    auto data = Data();
    auto ui = Zanvo::Z::UIModule();
    if (data && !data->HasPassToday() && ui)
        ui->onPanelStateChange.Add(SharedSelf<DailyChallengeModule>(),
                                   &DailyChallengeModule::OnPanelStateChange);
    InitDate(0);
    InitNotific();
}

void DailyChallengeModule::InitDate(int32_t fixMonth) {
    engine::DateTime today = engine::Clock::Current().Now().Date().AddMonths(fixMonth);
    // A default DateTime marks a date as unset. A changed day clears both dates, and the checks
    // below refill them with today; on the same day the shown month and the selection survive.
    if (_today != today) {
        _curDate = _selectDate = engine::DateTime();
        _today = today;
    }
    // Going back by the day number lands on the last day of the month before: 15 March minus 15
    // days is 28 February, or the 29th in a leap year.
    _lastDate = _today.AddDays(-_today.Day());
    if (_curDate == engine::DateTime()) _curDate = _today;
    if (_selectDate == engine::DateTime()) _selectDate = _today;
    CheckSelectDate();
}

void DailyChallengeModule::CheckSelectDate() {
    auto data = Data();
    if (!data) return;
    // The day number bounds the walk. With the 3rd selected and days 3, 2 and 1 passed, three
    // steps end in the month before, so the month check below returns to _curDate. A day without a
    // record stops the walk like an unpassed one.
    for (int steps = _selectDate.Day(); steps > 0; --steps) {
        auto day = data->GetData(_selectDate, false, false);
        if (!day || !day->isPass()) break;
        _selectDate = _selectDate.AddDays(-1);
    }
    if (!SameMonth(_selectDate, _curDate)) _selectDate = _curDate;
}

void DailyChallengeModule::CurMonthDate() {
    _curDate = _selectDate = _today;
    CheckSelectDate();
}

void DailyChallengeModule::LastMonthDate() {
    _curDate = _selectDate = _lastDate;
    CheckSelectDate();
}

const CalendarGrid::Dates& DailyChallengeModule::GetMonthFullDate(const engine::DateTime& date) {
    // The ticks of the 1st are the key, so 3 May and 20 May share one grid. The returned reference
    // stays valid while other months are added, because std::map does not move its elements.
    int64_t first = engine::DateTime(date.Year(), date.Month(), 1).Ticks();
    auto it = _monthFullDateDict.find(first);
    if (it == _monthFullDateDict.end())
        it = _monthFullDateDict.emplace(first, CalendarGrid::MonthFullDate(date)).first;
    return it->second;
}

void DailyChallengeModule::StartChallenge(const engine::DateTime& date) {
    auto data = Data();
    if (!data) return;
    _challengeDate = date.Date();
    _curChallengeDayData = data->GetData(_challengeDate, true, true);
    int32_t level = _curChallengeDayData->ChallengLv();
    // The level picks the next mode: 0 enters mode 1 and 2 enters mode 3, while 3 leaves nothing
    // to play.
    if (level < 3) {
        if (auto gamePlay = Zanvo::Z::Module<GamePlayModule>())
            gamePlay->EnterGame(static_cast<EGameMode>(level + 1), false);
    } else {
        Zanvo::Z::LogError("当日挑战已全部完成");
    }
    InitNotific();
}

// Fixes the day as StartChallenge does but enters no game; PassChallenge needs the record set
// here.
void DailyChallengeModule::ContinueChallenge(const engine::DateTime& date) {
    auto data = Data();
    if (!data) return;
    _challengeDate = date.Date();
    _curChallengeDayData = data->GetData(_challengeDate, true, true);
    InitNotific();
}

void DailyChallengeModule::PassChallenge() {
    auto data = Data();
    if (!data || !_curChallengeDayData) {
        Zanvo::Z::LogError("没有每日挑战数据");
        return;
    }
    _curChallengeDayData->ChallengLv(_curChallengeDayData->ChallengLv() + 1);
    data->OnPassChallenge(_challengeDate);
    data->RecordChallenge();
    data->WinAChallenge();
}

int32_t DailyChallengeModule::GetMonthChallengeCount() {
    auto data = Data();
    return data ? data->GetMonthData(_selectDate.Year(), _selectDate.Month())->monthCrowns() : 0;
}

bool DailyChallengeModule::HasRedDotTip() const {
    auto data = Data();
    return data && !data->HasPassToday() && !_enterChallengePanel;
}

void DailyChallengeModule::SetChallengeNotific(bool ison) {
    // Stored first, because InitNotific reads the setting back from the record.
    if (auto data = Data()) data->notific(ison);
    InitNotific();
}

void DailyChallengeModule::InitNotific() {
    auto data = Data();
    auto notific = Zanvo::Z::Module<NotificModule>();
    if (!data || !notific) return;
    if (data->notific() && !data->hasTodayChallenged() && !hasNotific) {
        notific->SetPush(Kuzo::KZCOPSNode::push_dailyChallenge, std::chrono::hours(1));
        hasNotific = true;
    } else if (hasNotific) {
        // A failed cancel leaves the reminder marked, so the next check tries again.
        try {
            notific->CanclePush(Kuzo::KZCOPSNode::push_dailyChallenge);
        } catch (const std::exception& e) {
            Zanvo::Z::LogError(std::string("Wrong In CanclePush: ") + e.what());
            return;
        }
        hasNotific = false;
    }
}

void DailyChallengeModule::OnPanelStateChange(const Zanvo::ZPanel::Ptr& panel, Zanvo::EPanelState state) {
    if (state != Zanvo::EPanelState::Opened || !std::dynamic_pointer_cast<DailyChallengePanel>(panel)) return;
    // Set before the broadcast, so a listener that asks HasRedDotTip during it gets false.
    _enterChallengePanel = true;
    if (auto ui = Zanvo::Z::UIModule())
        ui->onPanelStateChange.Remove(SharedSelf<DailyChallengeModule>(),
                                      &DailyChallengeModule::OnPanelStateChange);
    MsgEventSystem::instance().Broadcast(
        GamePlayUIEvent(EGPEventType::RefreshDailyIconRedDot, std::vector<float>{}));
}

}  // namespace solitaire
