/*
 * Keeps the progress of a puzzle event, whose pictures open one after another as their pieces are
 * won. InitOpen builds the list with the first picture unlocked, OnPassPuzzleLevel unlocks pieces
 * and opens the next picture when one is complete, and ActivityClose discards the list. The
 * current picture is not stored but worked out from the unlock flags by CurPicIndex, which also
 * decides whose layouts are read and written.
 */
#include "app/records/puzzle_activity_data.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "framework/entry/z.h"

namespace solitaire {
namespace {

// Checked against the real list size as well as MaxPuzzle, so a shorter list is never indexed past
// its end.
bool IsPiece(int32_t piece, size_t count) {
    return piece >= 0 && piece < PuzzleActivityData::MaxPuzzle && static_cast<size_t>(piece) < count;
}

}  // namespace

int32_t PuzzlePicData::GetPuzzleProgress() const {
    return static_cast<int32_t>(std::count(_puzzleUnlockList.begin(), _puzzleUnlockList.end(), true));
}

bool PuzzlePicData::IsAllPuzzleUnlock() const {
    // The size test must come first: in a shorter list, begin() + MaxPuzzle would lie beyond the
    // end.
    return _puzzleUnlockList.size() >= static_cast<size_t>(PuzzleActivityData::MaxPuzzle) &&
           std::all_of(_puzzleUnlockList.begin(), _puzzleUnlockList.begin() + PuzzleActivityData::MaxPuzzle,
                       [](bool unlocked) { return unlocked; });
}

void PuzzlePicData::SetPuzzleUnlock(int32_t piece) {
    if (IsPiece(piece, _puzzleUnlockList.size())) _puzzleUnlockList[static_cast<size_t>(piece)] = true;
}

bool PuzzlePicData::TryReceive() {
    // True means the picture is received, not that this call did it. A caller that needs the
    // difference has to ask IsPicReceive beforehand.
    if (_received) return true;
    if (!IsAllPuzzleUnlock()) return false;
    _received = true;
    return true;
}

// The pointer leads into the list, so it must not be kept across InitOpen or ActivityClose, which
// clear it.
const PuzzlePicData* PuzzleActivityData::Pic(int32_t i) const {
    return i >= 0 && i < picCount() ? &_picPuzzleList[static_cast<size_t>(i)] : nullptr;
}

PuzzlePicData* PuzzleActivityData::Pic(int32_t i) {
    return i >= 0 && i < picCount() ? &_picPuzzleList[static_cast<size_t>(i)] : nullptr;
}

void PuzzleActivityData::InitOpen(const std::vector<int32_t>& picIds, int64_t startTick, int64_t closeTick,
                                  int32_t key) {
    // The error does not stop the call: the running event is replaced and its progress lost.
    if (_isOpen) Zanvo::Z::LogError("重复开放？？");
    _picPuzzleList.clear();
    for (size_t i = 0; i < picIds.size(); ++i)
        _picPuzzleList.emplace_back(picIds[i], i == 0);
    _closeDateTick = closeTick;
    _startDateTick = startTick;
    _layoutId = -1;
    ++_openCount;
    _isOpen = true;
    _activityKey = key;
}

void PuzzleActivityData::ActivityClose() {
    _isOpen = false;
    _lastcloseTick = engine::Clock::Current().Now().Ticks();
    _picPuzzleList.clear();
    _layoutId = -1;
}

void PuzzleActivityData::OnPassPuzzleLevel(int32_t piece) {
    if (!_isOpen) return;
    // Taken before the piece is unlocked, because opening the next picture changes what
    // CurPicIndex returns. After the last picture, Pic gives null and nothing more opens.
    int32_t current = CurPicIndex();
    if (auto* pic = Pic(current)) {
        pic->SetPuzzleUnlock(piece);
        if (pic->IsAllPuzzleUnlock())
            if (auto* next = Pic(current + 1)) next->_unlock = true;
    }
    _layoutId = -1;
}

// Follows the unbroken run of unlocked pictures from the front: unlocked, unlocked, locked gives
// 1. An empty list also gives 0, so callers still need the null check on Pic.
int32_t PuzzleActivityData::CurPicIndex() const {
    int32_t current = 0;
    for (int32_t i = 0; i < picCount() && _picPuzzleList[static_cast<size_t>(i)]._unlock; ++i)
        current = i;
    return current;
}

int32_t PuzzleActivityData::GetPicId(int32_t i) const {
    const auto* pic = Pic(i);
    return pic ? pic->_picId : -1;
}

bool PuzzleActivityData::IsPicUnlock(int32_t i) const {
    const auto* pic = Pic(i);
    return pic && pic->_unlock;
}

bool PuzzleActivityData::IsPicReceive(int32_t i) const {
    const auto* pic = Pic(i);
    return pic && pic->_received;
}

int32_t PuzzleActivityData::GetUnlockProgress(int32_t i) const {
    const auto* pic = Pic(i);
    return pic ? pic->GetPuzzleProgress() : 0;
}

int32_t PuzzleActivityData::GetLockPuzzle(int32_t i) const {
    const auto* pic = Pic(i);
    if (!pic) return -1;
    // Finds the lowest locked piece, counting one beyond the stored list as locked. The result is
    // -1 both for a complete picture and for an index without a picture.
    for (int32_t piece = 0; piece < MaxPuzzle; ++piece)
        if (!IsPiece(piece, pic->_puzzleUnlockList.size()) ||
            !pic->_puzzleUnlockList[static_cast<size_t>(piece)])
            return piece;
    return -1;
}

std::vector<bool> PuzzleActivityData::GetPicPuzzleState(int32_t i) const {
    const auto* pic = Pic(i);
    // The result has MaxPuzzle entries whatever is stored; an unknown picture reads as all locked.
    std::vector<bool> state(MaxPuzzle, false);
    if (pic)
        for (size_t piece = 0; piece < state.size() && piece < pic->_puzzleUnlockList.size(); ++piece)
            state[piece] = pic->_puzzleUnlockList[piece];
    return state;
}

bool PuzzleActivityData::TryReceivePic(int32_t i) {
    auto* pic = Pic(i);
    return pic && pic->TryReceive();
}

// Once a picture is completed and another follows, the same piece number refers to the next
// picture's layouts.
int32_t PuzzleActivityData::GetPuzzleLayout(int32_t piece) const {
    const auto* pic = Pic(CurPicIndex());
    return pic && IsPiece(piece, pic->_layoutList.size()) ? pic->_layoutList[static_cast<size_t>(piece)] : -1;
}

void PuzzleActivityData::RecordeLayout(int32_t piece, int32_t layout) {
    auto* pic = Pic(CurPicIndex());
    if (pic && IsPiece(piece, pic->_layoutList.size())) pic->_layoutList[static_cast<size_t>(piece)] = layout;
}

}  // namespace solitaire
