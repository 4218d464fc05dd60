/*
 * Carries frame, pause, quit and GUI calls down a tree of logic objects and tears that tree down.
 * The six pass methods differ only in the call they hand to Forward, which walks a snapshot of the
 * drive list with a cursor kept in the object. AddToDirveList and RemoveFromDirveList edit the
 * live list and mark the snapshot stale; removals made during a pass are also noted, so that the
 * walk skips them. ZDestroy empties both lists, which ends a walk still running on the object.
 */
#include "framework/core/z_logic.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/entry/z.h"

namespace Zanvo {
namespace {

// The names stand in the order of the Pass enumerators, whose value is the index: Quit is 4 and
// gives "ZApplicationQuit". A new enumerator needs its name at the same position.
const char* PassName(int pass) {
    static const char* const kNames[] = {"ZUpdate",           "ZFixedUpdate",     "ZLateUpdate",
                                         "ZApplicationPause", "ZApplicationQuit", "ZOnGUI"};
    return kNames[pass];
}

bool Holds(const std::vector<ZLogicPtr>& list, const ZLogicPtr& logic) {
    return std::find(list.begin(), list.end(), logic) != list.end();
}

}  // namespace

ZLogic::ZLogic() = default;
ZLogic::~ZLogic() = default;

void ZLogic::ZStart() {
    started = true;
}

template <class Call>
void ZLogic::Forward(Pass pass, Call&& call) {
    if (_dirveList.empty()) return;
    if (inPass_) {
        // The cursor lives in the object: a second pass on it (a cycle in the tree) would corrupt the first.
        Z::LogError(std::string(PassName(static_cast<int>(pass))) + " re-entered on " +
                    GetZType().FullName() + " while one of its passes runs; refused");
        return;
    }
    if (_updateListDirty) {
        _updateDirveList.assign(_dirveList.begin(), _dirveList.end());
        _updateListDirty = false;
    }
    if (_updateDirveList.empty()) return;
    // Removals noted during an earlier pass must not count here, or a child removed then and added
    // again since would be skipped.
    if (!_removedList.empty()) _removedList.clear();

    inPass_ = true;
    tempCount = static_cast<int32_t>(_updateDirveList.size());
    for (tempIndex = 0; tempIndex < tempCount; ++tempIndex) {
        // A child may destroy this object mid-pass, which empties the snapshot.
        if (_isDestroyed || tempIndex >= static_cast<int32_t>(_updateDirveList.size())) break;
        // The member keeps a share of the child during the call, so a child that takes itself off
        // the lists is not freed while its own method runs.
        tempLogic = _updateDirveList[tempIndex];
        if (!_removedList.empty() && Holds(_removedList, tempLogic)) continue;
        if (!tempLogic || tempLogic->isDestroyed()) {
            if (pass == Pass::Update) {
                // Only the update pass prunes the snapshot; the others just skip dead entries.
                // With [A, B, C] and B destroyed, index 1 is erased, the cursor steps back to 0
                // and the count drops to 2, so the loop's increment lands on C.
                _updateDirveList.erase(_updateDirveList.begin() + tempIndex);
                --tempIndex;
                --tempCount;
            }
            continue;
        }
        ZLogic& child = *tempLogic;
        engine::Guard(
            [&] {
                return std::string(PassName(static_cast<int>(pass))) + " of " + child.GetZType().FullName();
            },
            [&] { call(child); });
    }
    tempLogic = nullptr;
    inPass_ = false;
}

void ZLogic::ZUpdate() {
    Forward(Pass::Update, [](ZLogic& c) { c.ZUpdate(); });
}
void ZLogic::ZFixedUpdate() {
    Forward(Pass::FixedUpdate, [](ZLogic& c) { c.ZFixedUpdate(); });
}
void ZLogic::ZLateUpdate() {
    Forward(Pass::LateUpdate, [](ZLogic& c) { c.ZLateUpdate(); });
}
void ZLogic::ZApplicationPause(bool isPause) {
    Forward(Pass::Pause, [isPause](ZLogic& c) { c.ZApplicationPause(isPause); });
}
void ZLogic::ZApplicationQuit() {
    Forward(Pass::Quit, [](ZLogic& c) { c.ZApplicationQuit(); });
}
void ZLogic::ZOnGUI() {
    Forward(Pass::OnGUI, [](ZLogic& c) { c.ZOnGUI(); });
}

void ZLogic::ZDestroy() {
    if (_isDestroyed) {
        Z::LogError("对象已经被释放过了！");
        return;
    }
    if (destroying_) return;  // reached again through a cycle in the tree
    destroying_ = true;
    if (!_dirveList.empty()) {
        // Walks a copy, because a child's ZDestroy may change this object's drive list and
        // invalidate the iterators.
        auto children = _dirveList;
        for (auto& child : children) {
            if (!child || child->isDestroyed()) continue;
            engine::Guard([&] { return "ZDestroy of " + child->GetZType().FullName(); },
                          [&] { child->ZDestroy(); });
        }
        _dirveList.clear();
    }
    // Nothing destroyed is walked again; let go of what the pass lists still hold.
    _updateDirveList.clear();
    _removedList.clear();
    // Set only after the children are done: until then isDestroyed() is still false and
    // destroying_ alone stops a second entry.
    _isDestroyed = true;
    destroying_ = false;
}

bool ZLogic::AddToDirveList(const ZLogicPtr& logic) {
    if (!logic || logic.get() == this || logic->isDestroyed() || Holds(_dirveList, logic)) return false;
    _dirveList.push_back(logic);
    _updateListDirty = true;
    return true;
}

bool ZLogic::RemoveFromDirveList(const std::vector<ZLogicPtr>& logicList, bool except, bool destroy) {
    std::vector<ZLogicPtr> work;
    if (except) {
        // Starts from the whole list and strikes out the children to keep: with [A, B, C] and B
        // listed, work becomes [A, C].
        work = _dirveList;
        for (auto& keep : logicList) {
            if (!keep || !Holds(_dirveList, keep)) {
                Z::LogWarning("不在驱动列表的对象无法移除！");
                continue;
            }
            if (auto it = std::find(work.begin(), work.end(), keep); it != work.end()) work.erase(it);
        }
    } else {
        work = logicList;
    }
    for (auto& entry : work) {
        if (destroy && entry && !entry->isDestroyed())
            engine::Guard([&] { return "ZDestroy of " + entry->GetZType().FullName(); },
                          [&] { entry->ZDestroy(); });
        // Looked up only after the destruction, which may itself have changed the drive list. An
        // entry that was not on the list is still destroyed when asked and still counts for the
        // result.
        if (auto it = std::find(_dirveList.begin(), _dirveList.end(), entry); it != _dirveList.end())
            _dirveList.erase(it);
        // Only a pass in progress reads the removed list, and each pass starts it afresh.
        if (inPass_) _removedList.push_back(entry);
        _updateListDirty = true;
    }
    return !work.empty();
}

}  // namespace Zanvo
