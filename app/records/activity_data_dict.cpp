/*
 * Keeps the saved switches in step with the Activity sheet and passes their changes on. The
 * collection first matches its records to the rows, then starts each record and hooks itself to
 * it. A started record takes its state from its row and, if the row counts deals, subscribes to
 * the play record; a deal then runs through OnPlay, RefreshState and Open to the collection's own
 * signal. Both subscriptions are undone on destroy.
 */
#include "app/records/activity_data_dict.h"

#include <string>

#include "app/archive/archive.h"
#include "framework/entry/z.h"
#include "sdk/operations/kzops_node.h"

namespace solitaire {
namespace {

constexpr const char* kPuzzleNode = "ps_lowerLeft";

std::shared_ptr<GamePlayRecord> PlayRecord() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    return archive ? archive->GamePlayRecord() : nullptr;
}

}  // namespace

void ActivityData::ZStart() {
    Base::ZStart();
    RefreshState();
    RegisteEvent();
}

void ActivityData::ZDestroy() {
    Base::ZDestroy();
    CancleEvent();
}

bool ActivityData::CountsDeals() {
    auto r = row();
    return r && r->openCondition == static_cast<int32_t>(EActivityOpenCondition::TotalLvStart);
}

void ActivityData::RefreshState() {
    auto r = row();
    if (!r) return;
    switch (static_cast<EActivityOpenCondition>(r->openCondition)) {
        case EActivityOpenCondition::Open:
            Open();
            break;
        case EActivityOpenCondition::TotalLvStart: {
            // A row without its count never opens by itself.
            auto record = PlayRecord();
            // With a first argument of 20, a total of 19 leaves the state alone and 20 opens it.
            // This case has no closing branch, so a record saved as open stays open even below the
            // count.
            if (!r->openArg.empty() && record && record->TotalPlay(true) >= r->openArg.front()) Open();
            break;
        }
        case EActivityOpenCondition::Close:
            Close();
            break;
    }
}

void ActivityData::Open() {
    // OnPlay comes here again for each deal past the count; the early return keeps listeners from
    // hearing of the same opening twice. The flag is set before the call, so a handler reading
    // isOpen() sees the new state.
    if (_open) return;
    _open = true;
    openStateChanged.Invoke("ActivityData.openStateChanged", static_cast<EActivity>(key()), true);
}

void ActivityData::Close() {
    if (!_open) return;
    _open = false;
    openStateChanged.Invoke("ActivityData.openStateChanged", static_cast<EActivity>(key()), false);
}

void ActivityData::RegisteEvent() {
    if (!CountsDeals()) return;
    if (row()->openArg.empty())
        Zanvo::Z::LogError("Activity " + std::to_string(key()) +
                           ": no deal count to open at; it stays as it is");
    if (auto record = PlayRecord()) record->onPlay.Add(SharedSelf<ActivityData>(), &ActivityData::OnPlay);
}

void ActivityData::CancleEvent() {
    if (!CountsDeals()) return;
    if (auto record = PlayRecord()) record->onPlay.Remove(SharedSelf<ActivityData>(), &ActivityData::OnPlay);
}

// The argument is ignored: RefreshState reads the total from the play record itself, so start and
// later deals use one rule.
void ActivityData::OnPlay(int32_t) {
    RefreshState();
}

void ActivityDataDict::ZStart() {
    Base::ZStart();
    // Without the sheet the records are kept as they are.
    if (auto sheet = Zanvo::Z::SheetData<Zanvo::ActivitySheetData>({}, true)) {
        // Drops null records as well as those whose row is gone.
        for (const auto& data : GetDatas())
            if (!data || !sheet->GetRowData(data->key(), true)) DelData(data);
        for (const auto& activityRow : sheet->rows())
            if (activityRow && !HasData(activityRow->key))
                AddData(Zanvo::Make<ActivityData>(activityRow->key));
    }
    for (const auto& data : GetDatas()) {
        if (!data) continue;
        // Starting before hooking keeps the opening states from being forwarded; in the reverse
        // order, each record that opens at start would raise onActivityStateChanged.
        data->ZStart();
        data->openStateChanged.Add(SharedSelf<ActivityDataDict>(), &ActivityDataDict::OnRecordStateChanged);
    }
}

void ActivityDataDict::ZDestroy() {
    for (const auto& data : GetDatas()) {
        if (!data) continue;
        data->ZDestroy();
        data->openStateChanged.Remove(SharedSelf<ActivityDataDict>(),
                                      &ActivityDataDict::OnRecordStateChanged);
    }
    Base::ZDestroy();
}

void ActivityDataDict::OnRecordStateChanged(EActivity id, bool open) {
    onActivityStateChanged.Invoke("ActivityDataDict.onActivityStateChanged", id, open);
}

// Overwrites the saved switch with each answer, so a stored true gives way as soon as a query
// finds no item.
void ActivityDataDict::GetActivityOpenByOPG(EActivity activityId) {
    if (activityId != EActivity::Puzzle) return;
    // The item is only asked for: it is neither shown nor clicked.
    _puzzleEventOpen = Kuzo::KZOPSNode().GetOPSItem(kPuzzleNode, -1) != nullptr;
}

}  // namespace solitaire
