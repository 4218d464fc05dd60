// CocosTool: fetches the preferences of the older app that this game replaces, through the host's helper
// class: lines of key, colon and value. ECocosKey names the keys the older app stored.
#pragma once

#include <cstdint>
#include <string>

#include "app/archive/base_java_helper.h"

namespace solitaire {

class CocosTool : public BaseJavaHelper<CocosTool> {
public:
    // The older app's preference keys. Some are stored with a number or a date after the name.
    enum class ECocosKey : int32_t {
        st_face_style_isLock = 0,
        st_card_back_style_isLock_ = 1,
        st_game_bg_isLock_ = 2,
        game_bg_id = 3,
        card_back_id = 4,
        card_face_id = 5,
        strgTotalPlayNum = 6,
        strgTotalWinNum = 7,
        strgBestScoreOfWin = 8,
        strgBestTimeOfWin = 9,
        strgBestMovesOfWin = 10,
        strgCumulativeScoreOfWin = 11,
        strgScreenDirectionSelect = 12,
        st_is_auto_hint = 13,
        st_is_draw_3 = 14,
        st_is_left_hand = 15,
        isSoundOn = 16,
        strGoldOfLastGame = 17,
        strgEnterGameNum = 18,
        strgNewGameNum = 19,
        strgDailyChallengeNum = 20,
        strgReplayNum = 21,
        strgTotalChallengeSuccessNum = 22,
        strgTotalInviteNum = 23,
        strgTotalRateNum = 24,
        strgAddMoreGameIconNum = 25,
        strgHasAlreadyRateUs = 26,
        Day_Challenge_Success_Num_ = 27,
    };
    // The member's name, the stored key (or its start).
    static const char* KeyName(ECocosKey key);

    // The host app's helper class that answers the older app's preferences.
    static constexpr const char* kHelperClass = "local.solitaire.LegacyPreferences";
    std::string javaClassPackage() const override { return kHelperClass; }

    // The preference text, or the empty text when there is none or the host cannot answer.
    std::string GetValue();
};

}  // namespace solitaire
