/*
 * Runs the event as a small state machine over the archived puzzle data: CheckOpenOrClose, called
 * at start, by the timer and on a switch change, either keeps the stored period, closes it or
 * opens a new one. The sheet row of the open period is held beside the archive and gives the
 * difficulties, while pictures, progress and dates come from the archived data. A game goes
 * through EnterGame, which notes the piece, then the layout and difficulty queries, then
 * PassLevel, which records the win and forgets the piece. Most queries test isOpen first and
 * answer with a neutral value when it is false.
 */
#include "features/puzzle/puzzle_activity_module.h"

#include <algorithm>
#include <string>

#include "app/archive/archive.h"
#include "app/records/activity_data_dict.h"
#include "app/records/theme_hooks.h"
#include "app/records/theme_module.h"
#include "app/tables/layout_diffculty_range_sheet_data.h"
#include "app/tables/puzzle_diffculty_sheet_data.h"
#include "app/utilities/list_extend.h"
#include "app/utilities/msg_event_system.h"
#include "engine/core/clock.h"
#include "features/puzzle_panel.h"
#include "framework/entry/z.h"
#include "framework/ui/z_ui_module.h"
#include "game/data/game_play_module.h"
#include "game/flow/game_play_ui_event.h"

namespace solitaire {
namespace {

// The answer when a lookup fails; its upper bound of 999 falls in colour class 3.
const engine::Vector2 kNoRange{0, 999};

// The row of the first sheet of its kind; a missing key other than 0 is warned about by the sheet.
template <class Sheet>
auto RowOf(int32_t key) -> decltype(std::declval<Sheet>().GetRowData(key)) {
    auto sheet = Zanvo::Z::SheetData<Sheet>({}, true);
    return sheet ? sheet->GetRowData(key) : nullptr;
}

template <class T>
bool InList(const std::vector<T>& list, int32_t i) {
    // Indexes may be negative: _curPuzzleIdx is -1 when no piece is being played.
    return i >= 0 && static_cast<size_t>(i) < list.size();
}

}  // namespace

std::shared_ptr<PuzzleActivityData> PuzzleActivityModule::Data() const {
    return _archive ? _archive->PuzzleActivityData() : nullptr;
}

bool PuzzleActivityModule::SwitchOn() const {
    return _archive && _archive->ActivityDataDict()->puzzleEventOpen();
}

void PuzzleActivityModule::ZStart() {
    ZModule::ZStart();
    _archive = Zanvo::Z::ArchiveModule<Archive>();
    // Runs before the listeners are added, so _row and the open state are settled when ReceiveDone
    // is asked below.
    CheckOpenOrClose();
    _timer.Add(
        1, [this] { CheckOpenOrClose(); }, true);
    auto self = SharedSelf<PuzzleActivityModule>();
    if (_archive)
        _archive->ActivityDataDict()->onActivityStateChanged.Add(self,
                                                                 &PuzzleActivityModule::OnActivityChanged);
    if (auto ui = Zanvo::Z::UIModule(); ui && !ReceiveDone())
        ui->onPanelStateChange.Add(self, &PuzzleActivityModule::OnPanelStateChange);
}

void PuzzleActivityModule::ZUpdate() {
    ZModule::ZUpdate();
    _timer.Update();
}

void PuzzleActivityModule::OnActivityChanged(EActivity id, bool) {
    // The event's own flag is ignored; the check reads the switch again from the archive.
    if (id == EActivity::Puzzle) CheckOpenOrClose();
}

int64_t PuzzleActivityModule::convertDateToTick(const std::vector<int32_t>& day) {
    if (day.size() != 3) return -1;
    int32_t year = day[0], month = day[1], date = day[2];
    // Not a calendar date (month 13, 30 February): as malformed as a short list.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || date < 1 ||
        date > engine::DateTime::DaysInMonth(year, month))
        return -1;
    return engine::DateTime(year, month, date).Ticks();
}

// The end day itself is outside the period: start 1 May and end 8 May run from midnight on 1 May
// up to, but not including, midnight on 8 May.
bool PuzzleActivityModule::CheckCanOpen(const Zanvo::PuzzleActivityRowData& row) const {
    int64_t now = engine::Clock::Current().Now().Ticks();
    int64_t start = convertDateToTick(row.startDay), end = convertDateToTick(row.endDay);
    // A malformed start counts as passed, a malformed end as over.
    return now >= start && end != -1 && now < end;
}

void PuzzleActivityModule::CheckOpenOrClose() {
    auto data = Data();
    if (!data) return;
    bool on = SwitchOn();
    if (data->_isOpen && data->_activityKey != -1) {
        // Looked up on every check because only the key is archived: after a restart the period is
        // open while _row is still null.
        _row = RowOf<Zanvo::PuzzleActivitySheetData>(data->_activityKey);
        // A period whose row is gone cannot be checked against its dates: it closes.
        if (on && _row && CheckCanOpen(*_row)) return;
        // Closing ends this check, so a following period opens at a later one, and listeners hear
        // the close before the next opening.
        DoClose();
        return;
    }
    if (!on) return;
    auto sheet = Zanvo::Z::SheetData<Zanvo::PuzzleActivitySheetData>({}, true);
    if (!sheet) return;
    // Of several current rows only the last opens.
    std::shared_ptr<Zanvo::PuzzleActivityRowData> current;
    for (const auto& row : sheet->rows())
        if (row && CheckCanOpen(*row)) current = row;
    if (current) DoOpen(current);
}

// The caller has already made sure that Data() is not null. The row and the archived data are both
// set before the event is raised, so listeners can query the new period at once.
void PuzzleActivityModule::DoOpen(const std::shared_ptr<Zanvo::PuzzleActivityRowData>& row) {
    auto data = Data();
    _row = row;
    size_t count = row->levelDiffList.size();
    std::vector<int32_t> ids;
    if (auto backgrounds = ThemeModule::ThemeDataDict(EThemeType::GameBG))
        for (const auto& theme : backgrounds->GetThemeDatas(EThemeObtain::PuzzleActivity, false))
            if (theme) ids.push_back(theme->key());
    ListExtend::RandomSort(ids);
    if (ids.size() < count) Zanvo::Z::LogError("没有足够的背景");
    // Cuts the shuffled ids to one per difficulty entry and never pads: 9 candidates for 6 entries
    // keep 6, while 4 candidates keep 4 and the period opens with fewer pictures.
    ids.resize(std::min(ids.size(), count));
    data->InitOpen(ids, convertDateToTick(row->startDay), convertDateToTick(row->endDay), row->key);
    OnActivityStateChanged.Invoke("PuzzleActivityModule.OnActivityStateChanged", true);
    if (ThemeHooks::ProcessOn) ThemeHooks::ProcessOn("process_eventTimes", std::to_string(data->_openCount));
}

void PuzzleActivityModule::DoClose() {
    _row = nullptr;
    if (auto data = Data()) data->ActivityClose();
    OnActivityStateChanged.Invoke("PuzzleActivityModule.OnActivityStateChanged", false);
}

// True only when Data() is not null, which is why the methods below use Data() unchecked after
// this test.
bool PuzzleActivityModule::isOpen() const {
    auto data = Data();
    return data && data->_isOpen;
}

int32_t PuzzleActivityModule::picCount() const {
    auto data = Data();
    return data ? data->picCount() : 0;
}

int32_t PuzzleActivityModule::curPicIndex() const {
    auto data = Data();
    return data ? data->CurPicIndex() : 0;
}

// On success dates holds the start tick, then the end tick; on failure it is left empty, whatever
// it held before.
bool PuzzleActivityModule::GetCurActivityDate(std::vector<int64_t>& dates) {
    dates.clear();
    if (!isOpen() || !_row) return false;
    auto data = Data();
    dates = {data->_startDateTick, data->_closeDateTick};
    return true;
}

int32_t PuzzleActivityModule::GetPuzzleLayout() {
    return _curPuzzleIdx < 0 || !isOpen() ? -1 : Data()->GetPuzzleLayout(_curPuzzleIdx);
}

void PuzzleActivityModule::RecordePuzzleLayout(int32_t layout) {
    if (_curPuzzleIdx >= 0 && isOpen()) Data()->RecordeLayout(_curPuzzleIdx, layout);
}

// With no piece chosen the index is -1, and the lookup falls back to (0, 999).
engine::Vector2 PuzzleActivityModule::GetCurDiffRange() {
    return GetPicPuzzleDiffRange(curPicIndex(), _curPuzzleIdx);
}

// The win must be recorded before the index is reset, as the index is the only note of which piece
// was played.
void PuzzleActivityModule::PassLevel() {
    if (auto data = Data()) data->OnPassPuzzleLevel(_curPuzzleIdx);
    _curPuzzleIdx = -1;
}

void PuzzleActivityModule::EnterGame(int32_t puzzleIdx) {
    // Set before the game is entered, so that layout and difficulty queries made during entry
    // refer to this piece.
    _curPuzzleIdx = puzzleIdx;
    if (auto gamePlay = Zanvo::Z::Module<GamePlayModule>())
        gamePlay->EnterGame(EGameMode::PuzzleActivity, false);
}

// _enterPanel is kept in memory only, so a new run starts with it false again.
bool PuzzleActivityModule::HasRedDotTip() const {
    return !ReceiveDone() && !_enterPanel;
}

// False while closed; an open period with no pictures counts as done, since the loop finds nothing
// unreceived.
bool PuzzleActivityModule::ReceiveDone() const {
    if (!isOpen()) return false;
    auto data = Data();
    for (int32_t i = 0; i < data->picCount(); ++i)
        if (!data->IsPicReceive(i)) return false;
    return true;
}

bool PuzzleActivityModule::IsPicUnlock(int32_t i) const {
    return isOpen() && Data()->IsPicUnlock(i);
}

bool PuzzleActivityModule::IsReceived(int32_t i) const {
    return isOpen() && Data()->IsPicReceive(i);
}

int32_t PuzzleActivityModule::GetPicId(int32_t i) const {
    return isOpen() ? Data()->GetPicId(i) : -1;
}

int32_t PuzzleActivityModule::GetPicProgress(int32_t i) const {
    if (i < 0 || !isOpen() || i >= picCount()) return -1;
    return Data()->GetUnlockProgress(i);
}

int32_t PuzzleActivityModule::GetMinLockPuzzleIdx(int32_t i) const {
    return isOpen() ? Data()->GetLockPuzzle(i) : -1;
}

// Pictures are tried in index order, so with 0 received and 1 and 2 complete, the result is 1.
bool PuzzleActivityModule::HasReceive(int32_t& i) const {
    i = -1;
    if (!isOpen()) return false;
    auto data = Data();
    for (int32_t pic = 0; pic < data->picCount(); ++pic)
        if (data->GetUnlockProgress(pic) >= PuzzleActivityData::MaxPuzzle && !data->IsPicReceive(pic)) {
            i = pic;
            return true;
        }
    return false;
}

// TryReceivePic decides and comes first; once it succeeds the result is true, even when the
// background is missing or already owned.
bool PuzzleActivityModule::TryToReceive(int32_t i) {
    if (!isOpen() || !Data()->TryReceivePic(i)) return false;
    // A picture received before finds its background unlocked already.
    auto backgrounds = ThemeModule::ThemeDataDict(EThemeType::GameBG);
    auto theme = backgrounds ? backgrounds->GetThemeData(GetPicId(i)) : nullptr;
    if (theme && !theme->unlock()) backgrounds->Unlock(theme->key());
    return true;
}

// Follows three tables: the picture picks a difficulty key from the period's row, the piece picks
// a range key from that difficulty, and the range row holds the result. If levelDiffList is [3,
// 5], picture 1 uses difficulty row 5; if entry 4 of its diffRange is 12, piece 4 gets the range
// of row 12.
engine::Vector2 PuzzleActivityModule::GetPicPuzzleDiffRange(int32_t pic, int32_t piece) const {
    if (!isOpen() || !_row || !InList(_row->levelDiffList, pic)) return kNoRange;
    auto difficulty = RowOf<Zanvo::PuzzleDiffcultySheetData>(_row->levelDiffList[static_cast<size_t>(pic)]);
    if (!difficulty || !InList(difficulty->diffRange, piece)) return kNoRange;
    auto range =
        RowOf<Zanvo::LayoutDiffcultyRangeSheetData>(difficulty->diffRange[static_cast<size_t>(piece)]);
    return range ? range->diffRange : kNoRange;
}

int32_t PuzzleActivityModule::GetPicPuzzleColorIdx(int32_t pic, int32_t piece) const {
    if (!isOpen() || !_row) return 0;
    float y = GetPicPuzzleDiffRange(pic, piece).y;
    // Bounds belong to the lower class: 30 gives 0, 31 gives 1, 80 gives 2 and 81 gives 3. A
    // failed lookup in an open period has 999 and gives 3.
    return y <= 30 ? 0 : y <= 50 ? 1 : y <= 80 ? 2 : 3;
}

// Fractions of a second are kept. The span is zero without data and negative once the stored end
// has passed.
std::chrono::duration<double> PuzzleActivityModule::closeTimeSpan() const {
    auto data = Data();
    int64_t ticks = data ? data->_closeDateTick - engine::Clock::Current().Now().Ticks() : 0;
    return std::chrono::duration<double>(static_cast<double>(ticks) / engine::DateTime::kTicksPerSecond);
}

void PuzzleActivityModule::OnPanelStateChange(const Zanvo::ZPanel::Ptr& panel, Zanvo::EPanelState state) {
    if (state != Zanvo::EPanelState::Opened || !std::dynamic_pointer_cast<PuzzlePanel>(panel)) return;
    // Set before the broadcast, so a listener that asks HasRedDotTip gets the new answer. The
    // handler then removes itself, as only the first opening matters.
    _enterPanel = true;
    if (auto ui = Zanvo::Z::UIModule())
        ui->onPanelStateChange.Remove(SharedSelf<PuzzleActivityModule>(),
                                      &PuzzleActivityModule::OnPanelStateChange);
    MsgEventSystem::instance().Broadcast(
        GamePlayUIEvent(EGPEventType::RefreshPuzzleIconRedDot, std::vector<float>{}));
}

}  // namespace solitaire
