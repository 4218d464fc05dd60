/*
 * Maps the older app's key numbers to their stored names and asks the host helper for the whole
 * preference text, which the archive then splits into pairs.
 */
#include "app/archive/cocos_tool.h"

#include <array>

#include "engine/core/log.h"

namespace solitaire {

const char* CocosTool::KeyName(ECocosKey key) {
    // Indexed by the enum's value, so the order must match ECocosKey from 0 to 27; a new key needs
    // its name at the same position here.
    static constexpr std::array<const char*, 28> kNames = {
        "st_face_style_isLock",
        "st_card_back_style_isLock_",
        "st_game_bg_isLock_",
        "game_bg_id",
        "card_back_id",
        "card_face_id",
        "strgTotalPlayNum",
        "strgTotalWinNum",
        "strgBestScoreOfWin",
        "strgBestTimeOfWin",
        "strgBestMovesOfWin",
        "strgCumulativeScoreOfWin",
        "strgScreenDirectionSelect",
        "st_is_auto_hint",
        "st_is_draw_3",
        "st_is_left_hand",
        "isSoundOn",
        "strGoldOfLastGame",
        "strgEnterGameNum",
        "strgNewGameNum",
        "strgDailyChallengeNum",
        "strgReplayNum",
        "strgTotalChallengeSuccessNum",
        "strgTotalInviteNum",
        "strgTotalRateNum",
        "strgAddMoreGameIconNum",
        "strgHasAlreadyRateUs",
        "Day_Challenge_Success_Num_",
    };
    // A negative value becomes a huge index in this cast, so the one bound check covers both ends
    // and answers "".
    auto index = static_cast<size_t>(key);
    return index < kNames.size() ? kNames[index] : "";
}

std::string CocosTool::GetValue() {
    // The helper gets the current activity as its only argument. A successful answer that is not
    // text gives the empty text without a log line.
    auto result = CallJava("getValue", {androidActivity()});
    if (const std::string* text = result.Text()) return *text;
    // No older app on this device, or no host to ask: nothing to import.
    if (!result.ok) engine::Log::Info("older app preferences not available: " + result.error);
    return {};
}

}  // namespace solitaire
