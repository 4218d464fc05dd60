/*
 * Stands in for the daily challenge and puzzle activity modules. The daily one works on the
 * archive's challenge data, and the puzzle one answers from its own fields, which a test can
 * arrange beforehand.
 */
#include "tests/support/progression_fakes.h"

#include "app/archive/archive.h"

namespace testing_support {

int32_t FakeDailyChallengeModule::GetMonthChallengeCount() {
    auto archive = Zanvo::Z::ArchiveModule<solitaire::Archive>();
    if (!archive) return 0;
    int32_t crowns = 0;
    for (const auto& day : archive->DailyChallengeData()->_dataList) {
        engine::DateTime date(day->dateTick);
        // The year is compared as well, so a pass in the same month of another year does not
        // count.
        if (day->_isPass && date.Year() == _selectDate.Year() && date.Month() == _selectDate.Month())
            ++crowns;
    }
    return crowns;
}

void FakeDailyChallengeModule::ContinueChallenge(const engine::DateTime& date) {
    SelectDate(date);
    auto archive = Zanvo::Z::ArchiveModule<solitaire::Archive>();
    // The lookup uses _selectDate, not the argument, so SelectDate has to come first.
    _day = archive ? archive->DailyChallengeData()->GetData(_selectDate, true, true) : nullptr;
}

bool FakePuzzleActivityModule::GetCurActivityDate(std::vector<int64_t>& dates) {
    // A closed activity leaves dates untouched.
    if (!_open) return false;
    dates = {_start, _end};
    return true;
}

int32_t FakePuzzleActivityModule::GetPuzzleLayout() {
    // -1 means either no current puzzle or none recorded for it.
    return _curPuzzleIdx < 0 ? -1 : LayoutOf(_curPuzzleIdx);
}

void FakePuzzleActivityModule::RecordePuzzleLayout(int32_t layout) {
    if (_curPuzzleIdx >= 0) _layouts[_curPuzzleIdx] = layout;
}

engine::Vector2 FakePuzzleActivityModule::GetCurDiffRange() {
    auto it = _ranges.find(_curPuzzleIdx);
    // Without an open activity or a range for the current puzzle, the range is 0 to 999.
    if (!_open || it == _ranges.end()) return {0, 999};
    return it->second;
}

int32_t FakePuzzleActivityModule::LayoutOf(int32_t index) const {
    auto it = _layouts.find(index);
    return it == _layouts.end() ? -1 : it->second;
}

}  // namespace testing_support
