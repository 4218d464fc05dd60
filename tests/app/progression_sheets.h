// Small config sheets of the progression features for tests, read as the loader reads them and cached.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/tables/challenge_times_reward_sheet_data.h"
#include "app/tables/month_challenge_reward_sheet_data.h"
#include "engine/core/math.h"
#include "tests/app/archive_fixture.h"

namespace progression_sheets {

inline engine::json::Json Triples(const std::vector<engine::Vector3>& rewards) {
    engine::json::Json list = engine::json::Json::array();
    for (const auto& r : rewards)
        list.push_back({r.x, r.y, r.z});
    return list;
}

// Crowns for wood, silver and gold of a month; each box gives its level x 10 coins.
inline void MonthThresholds(const std::vector<std::pair<int, std::array<int, 3>>>& months) {
    engine::json::Json list = engine::json::Json::array();
    int key = 1;
    for (const auto& [month, crowns] : months)
        for (int level = 1; level <= 3; ++level)
            list.push_back({{"key", key++},
                            {"findKey", month * 100 + level},
                            {"mon", month},
                            {"medals", crowns[level - 1]},
                            {"rewardList", Triples({{0, 10001, float(level * 10)}})}});
    Zanvo::Z::CacheSheetData(
        archive_fixture::Sheets().Read<Zanvo::MonthChallengeRewardSheetData>("MonthChallengeReward", list));
}

struct WinLevel {
    int gap;
    std::vector<engine::Vector3> rewards;
};

// Win-cup levels 1, 2, ... in order.
inline void WinLevels(const std::vector<WinLevel>& levels) {
    engine::json::Json list = engine::json::Json::array();
    for (size_t i = 0; i < levels.size(); ++i)
        list.push_back({{"key", int(i) + 1},
                        {"findKey", int(i) + 1},
                        {"vicCount", 0},
                        {"gap", levels[i].gap},
                        {"rewardList", Triples(levels[i].rewards)}});
    Zanvo::Z::CacheSheetData(
        archive_fixture::Sheets().Read<Zanvo::ChallengeTimesRewardSheetData>("ChallengeTimesReward", list));
}

}  // namespace progression_sheets
