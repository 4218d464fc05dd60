// The saved activity switches: one ActivityData per row of the Activity sheet, open by the row's condition
// (always, never, or once enough deals were started), and the operations switch of the puzzle event, read
// from the strategy engine's item at the node "ps_lowerLeft". A record's later changes of state reach the
// collection's onActivityStateChanged; the state a record takes at start is only saved.
//
// The game's entry refreshes the operations switch with GetActivityOpenByOPG(EActivity::Puzzle) when the
// launch completes and on every change of application focus.
#pragma once

#include <cstdint>

#include "app/tables/activity_sheet_data.h"
#include "app/utilities/action_list.h"
#include "engine/json/record.h"
#include "framework/archive/z_data.h"
#include "framework/archive/z_data_dict.h"

namespace solitaire {

enum class EActivity : int32_t {
    Puzzle = 10001,
};

enum class EActivityOpenCondition : int32_t {
    Close = -1,
    Open = 0,
    TotalLvStart = 1,
};

class ActivityData : public Zanvo::ZData<Zanvo::ActivityRowData, Zanvo::ActivitySheetData> {
public:
    using Base = Zanvo::ZData<Zanvo::ActivityRowData, Zanvo::ActivitySheetData>;

    ActivityData() = default;
    explicit ActivityData(int32_t key) : Base(key) {}

    // Takes the state of the row's condition, then follows the deals started when the row counts them.
    void ZStart() override;
    void ZDestroy() override;

    bool isOpen() const { return _open; }
    // Applies the row's condition; a condition that is not known leaves the state.
    void RefreshState();
    // Each raises openStateChanged when the state changes.
    void Open();
    void Close();
    // A row that counts deals follows GamePlayRecord.onPlay.
    void RegisteEvent();
    void CancleEvent();

    // Raised with the key and the new state; not saved.
    ActionList<EActivity, bool> openStateChanged;

    bool _open = false;

    ENGINE_RECORD_DERIVED(Base, _open)

private:
    void OnPlay(int32_t totalPlay);
    bool CountsDeals();
};

class ActivityDataDict
    : public Zanvo::ZDataDict<Zanvo::ActivityRowData, Zanvo::ActivitySheetData, ActivityData> {
public:
    using Base = Zanvo::ZDataDict<Zanvo::ActivityRowData, Zanvo::ActivitySheetData, ActivityData>;

    // Records follow the sheet (gone rows dropped, new rows added closed), then each starts and is hooked to
    // onActivityStateChanged.
    void ZStart() override;
    void ZDestroy() override;

    // Refreshes the operations switch of the puzzle event; other ids change nothing.
    void GetActivityOpenByOPG(EActivity activityId);
    bool puzzleEventOpen() const { return _puzzleEventOpen; }

    // A switch record changed its state after the start.
    ActionList<EActivity, bool> onActivityStateChanged;

    bool _puzzleEventOpen = false;

    ENGINE_RECORD_DERIVED(Base, _puzzleEventOpen)

private:
    void OnRecordStateChanged(EActivity id, bool open);
};

}  // namespace solitaire
