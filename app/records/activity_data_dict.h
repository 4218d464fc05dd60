// The saved activity switches: one ActivityData per row of the Activity sheet, whether it is open, and the
// operations switch of the puzzle event.
#pragma once

#include <cstdint>

#include "app/tables/activity_sheet_data.h"
#include "engine/json/record.h"
#include "framework/archive/z_data.h"
#include "framework/archive/z_data_dict.h"

namespace solitaire {

enum class EActivity : int32_t {
    Puzzle = 10001,
};

class ActivityData : public Zanvo::ZData<Zanvo::ActivityRowData, Zanvo::ActivitySheetData> {
public:
    using Base = Zanvo::ZData<Zanvo::ActivityRowData, Zanvo::ActivitySheetData>;

    ActivityData() = default;
    explicit ActivityData(int32_t key) : Base(key) {}

    bool _open = false;

    ENGINE_RECORD_DERIVED(Base, _open)
};

class ActivityDataDict
    : public Zanvo::ZDataDict<Zanvo::ActivityRowData, Zanvo::ActivitySheetData, ActivityData> {
public:
    using Base = Zanvo::ZDataDict<Zanvo::ActivityRowData, Zanvo::ActivitySheetData, ActivityData>;

    bool _puzzleEventOpen = false;

    ENGINE_RECORD_DERIVED(Base, _puzzleEventOpen)
};

}  // namespace solitaire
