// CommonRewardArgs: what a caller hands the reward display: where the rewards come from, the rewards in
// display order and what to run once the display's close has been asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/records/item_data.h"

namespace solitaire {

enum class EGetRewardFrom : int32_t {
    LevelUpdate = 0,
    PassAPuzzle = 1,
    WinDailyChallenges = 2,
    MonthlyMedal = 3,
};

class CommonRewardArgs {
public:
    CommonRewardArgs(EGetRewardFrom from, std::vector<RewardDataUnit> rewards, std::function<void()> endCall,
                     int32_t intArg, std::string stringArg)
        : mGetRewardFrom(from),
          mIntArg(intArg),
          mStringArg(std::move(stringArg)),
          mRewardData(std::move(rewards)),
          mEndCall(std::move(endCall)) {}

    EGetRewardFrom mGetRewardFrom;
    // The caller's number (the level of a level gift, the medal of a month box); not read by the display.
    int32_t mIntArg;
    std::string mStringArg;
    std::vector<RewardDataUnit> mRewardData;
    std::function<void()> mEndCall;
};

}  // namespace solitaire
