// Stand-ins for the modules of the progression features that the game asks (the daily challenge and the
// picture-puzzle event) and for the resource analytics reporter, answering as those neighbours do. Tests set
// the day, the piece and the period, register the modules with the entry object, and read what the game
// recorded.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/archive/archive.h"
#include "app/records/i_daily_challenge_module.h"
#include "app/records/i_puzzle_activity_module.h"
#include "app/utilities/i_resource_event.h"
#include "framework/core/z_module.h"

namespace testing_support {

class FakeDailyChallengeModule : public Zanvo::ZModule, public solitaire::IDailyChallengeModule {
public:
    engine::DateTime selectDate() const override { return _selectDate; }
    std::shared_ptr<solitaire::DailyData> curChallengeDayData() const override { return _day; }
    // Passed days of the archive's daily record in the selected month.
    int32_t GetMonthChallengeCount() override;

    // Selects a day and, as continuing its challenge does, takes (creating and saving it) its record.
    void ContinueChallenge(const engine::DateTime& date) override;
    // Counts the win.
    void PassChallenge() override { ++passes; }
    // Selects a day without taking its record.
    void SelectDate(const engine::DateTime& date) { _selectDate = date.Date(); }

    int32_t passes = 0;

private:
    engine::DateTime _selectDate;
    std::shared_ptr<solitaire::DailyData> _day;
};

class FakePuzzleActivityModule : public Zanvo::ZModule, public solitaire::IPuzzleActivityModule {
public:
    int32_t curPuzzleIdx() const override { return _curPuzzleIdx; }
    void curPuzzleIdx(int32_t index) override { _curPuzzleIdx = index; }
    // Counts the win and clears the piece.
    void PassLevel() override {
        ++passes;
        _curPuzzleIdx = -1;
    }
    bool GetCurActivityDate(std::vector<int64_t>& dates) override;
    int32_t GetPuzzleLayout() override;
    void RecordePuzzleLayout(int32_t layout) override;
    engine::Vector2 GetCurDiffRange() override;

    // Opens the event for a period of date-time ticks; pieces are configured by their range.
    void Open(int64_t start, int64_t end) {
        _open = true;
        _start = start;
        _end = end;
    }
    void Close() { _open = false; }
    void SetPiece(int32_t index) { _curPuzzleIdx = index; }
    void SetPieceRange(int32_t index, engine::Vector2 range) { _ranges[index] = range; }
    int32_t LayoutOf(int32_t index) const;

    int32_t passes = 0;

private:
    bool _open = false;
    int64_t _start = 0;
    int64_t _end = 0;
    int32_t _curPuzzleIdx = -1;
    std::map<int32_t, int32_t> _layouts;
    std::map<int32_t, engine::Vector2> _ranges;
};

// Records every report.
class FakeResourceEvent : public solitaire::IResourceEvent {
public:
    struct Gain {
        Kuzo::KZCResType type;
        Kuzo::KZCResGetFrom from;
        int32_t value;
        int32_t stock;
        bool operator==(const Gain&) const = default;
    };
    struct Use {
        Kuzo::KZCResType type;
        Kuzo::KZCResUseTo to;
        int32_t value;
        int32_t stock;
        bool operator==(const Use&) const = default;
    };

    void CommonResGet(Kuzo::KZCResType resType, Kuzo::KZCResGetFrom resNode, int32_t resValue,
                      int32_t resStock, ExtraSets) override {
        gains.push_back({resType, resNode, resValue, resStock});
    }
    void CommonResUse(Kuzo::KZCResType resType, Kuzo::KZCResUseTo resNode, int32_t resValue, int32_t resStock,
                      ExtraSets) override {
        uses.push_back({resType, resNode, resValue, resStock});
    }

    std::vector<Gain> gains;
    std::vector<Use> uses;
};

inline int32_t FakeDailyChallengeModule::GetMonthChallengeCount() {
    auto archive = Zanvo::Z::ArchiveModule<solitaire::Archive>();
    if (!archive) return 0;
    int32_t crowns = 0;
    for (const auto& day : archive->DailyChallengeData()->_dataList) {
        engine::DateTime date(day->dateTick);
        if (day->_isPass && date.Year() == _selectDate.Year() && date.Month() == _selectDate.Month())
            ++crowns;
    }
    return crowns;
}

inline void FakeDailyChallengeModule::ContinueChallenge(const engine::DateTime& date) {
    SelectDate(date);
    auto archive = Zanvo::Z::ArchiveModule<solitaire::Archive>();
    _day = archive ? archive->DailyChallengeData()->GetData(_selectDate, true, true) : nullptr;
}

inline bool FakePuzzleActivityModule::GetCurActivityDate(std::vector<int64_t>& dates) {
    if (!_open) return false;
    dates = {_start, _end};
    return true;
}

inline int32_t FakePuzzleActivityModule::GetPuzzleLayout() {
    return _curPuzzleIdx < 0 ? -1 : LayoutOf(_curPuzzleIdx);
}

inline void FakePuzzleActivityModule::RecordePuzzleLayout(int32_t layout) {
    if (_curPuzzleIdx >= 0) _layouts[_curPuzzleIdx] = layout;
}

inline engine::Vector2 FakePuzzleActivityModule::GetCurDiffRange() {
    auto it = _ranges.find(_curPuzzleIdx);
    if (!_open || it == _ranges.end()) return {0, 999};
    return it->second;
}

inline int32_t FakePuzzleActivityModule::LayoutOf(int32_t index) const {
    auto it = _layouts.find(index);
    return it == _layouts.end() ? -1 : it->second;
}

}  // namespace testing_support
