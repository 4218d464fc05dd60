/*
 * Runs the tutorial from one fixed deal and one table of steps. getGuidePlayData writes the deal
 * into the main record at the first step, getCorrectHit looks up the code the current step
 * expects, and addStepCount moves on by position in the step list. _curStep and _stepListPointer
 * describe the same place and are saved together.
 */
#include "app/records/play_guide_data.h"

#include <algorithm>

#include "app/records/game_play_data.h"

namespace solitaire {
namespace {

using S = ENewGuideStep;

// The fixed deal as save codes, each pile bottom card first; the stock top card first.
const std::vector<std::vector<int32_t>> kGuideSiteCards = {
    {},
    {101},
    {-109, 203},
    {-210, -208, 102},
    {-205, -111, -107, 202},
    {-207, -110, -212, -206, 103},
    {-104, -209, -112, -113, -105, 201},
};
const std::vector<std::vector<int32_t>> kGuideCollectCards = {
    {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
    {},
    {},
};
const std::vector<int32_t> kGuideDeckCards = {-213, -211, -204, -106, -108};
const std::vector<int32_t> kGuideDrawCards = {};

struct StepHit {
    ENewGuideStep step;
    int32_t code;
};
// The order of entries is the order of the script, and _stepList is copied from it, so moving an
// entry moves the step. The entries must number kStepCount: more will not compile, fewer leave
// zeroed steps at the end.
constexpr std::array<StepHit, PlayGuideData::kStepCount> kHitCardCodes = {{
    {S::Step_10, 101}, {S::Step_11, 102}, {S::Step_12, 103}, {S::Step_13, 201}, {S::Step_14, 202},
    {S::Step_15, 203}, {S::Step_20, 208}, {S::Step_21, 107}, {S::Step_22, 206}, {S::Step_23, 105},
    {S::Step_30, 113}, {S::Step_31, 212}, {S::Step_32, 111}, {S::Step_33, 210}, {S::Step_40, 109},
    {S::Step_50, -1},  {S::Step_51, 213}, {S::Step_52, 112}, {S::Step_53, -1},  {S::Step_54, 211},
    {S::Step_55, 110}, {S::Step_56, 209}, {S::Step_60, -1},
}};

std::vector<Zanvo::BaseIntList> Lists(const std::vector<std::vector<int32_t>>& piles) {
    std::vector<Zanvo::BaseIntList> lists;
    for (const auto& pile : piles)
        lists.push_back({pile});
    return lists;
}

}  // namespace

const std::array<ENewGuideStep, PlayGuideData::kStepCount> PlayGuideData::_stepList = [] {
    std::array<ENewGuideStep, kStepCount> steps{};
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i] = kHitCardCodes[i].step;
    return steps;
}();

const std::shared_ptr<GamePlayData>& PlayGuideData::getGuidePlayData(
    const std::shared_ptr<GamePlayData>& mainRecord) const {
    // Past the first step the record already holds moves, so it is returned untouched. The result
    // is the caller's own reference and is valid only while that argument lives.
    if (mainRecord && _curStep == ENewGuideStep::Step_10) {
        mainRecord->ResetPlayData();
        mainRecord->SetCardDatas(_layoutID, EGameMode::NewGuide, Lists(kGuideSiteCards),
                                 Lists(kGuideCollectCards), kGuideDrawCards, kGuideDeckCards);
    }
    return mainRecord;
}

int32_t PlayGuideData::CorrectHitOf(ENewGuideStep step) {
    for (const auto& hit : kHitCardCodes)
        if (hit.step == step) return hit.code;
    return kStockHit;
}

int32_t PlayGuideData::getCorrectHit() const {
    return CorrectHitOf(_curStep);
}

bool PlayGuideData::addStepCount() {
    if (_hasPassGuide.value()) return false;
    const auto before = CurrentStatus();
    // The clamp holds the pointer at 22, the last step, and pulls a stray saved pointer back into
    // the list. Going from Step_15 to Step_20 changes the stage from 1 to 2 and returns true;
    // Step_20 to Step_21 returns false.
    _stepListPointer = std::clamp(_stepListPointer + 1, 0, kStepCount - 1);
    _curStep = _stepList[static_cast<size_t>(_stepListPointer)];
    return CurrentStatus() != before;
}

// The passed flag is left alone, so input stays unlimited after this call while the tutorial
// counts as passed.
void PlayGuideData::Restart() {
    _curStep = ENewGuideStep::Step_10;
    _stepListPointer = 0;
    _lockOperate = true;
}

}  // namespace solitaire
