// KZDUserData: the SDK's saved record of the player as the operations engine and the analytics see them:
// install and opening days, counts of starts, wins, purchases, ads and shares, purchase amounts and lifetime
// value, attribution texts, personas' marks, per-level try counts, recent purchase and ad times, activation
// windows and pending purchase orders. One record per run, loaded on first use (the cloud copy "a1" wins over
// the local one "KZCLocalData") and saved as one JSON text to both. Most fields are written by the SDK parts
// that own the matching behaviour; this class owns the saved form, the level counters, the daily reset and
// the derived values (recency, frequency and monetary value over 30 days, three-day ad counts, RFM and DSA).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "sdk/base/kz_dic.h"
#include "sdk/base/kz_singleton.h"
#include "sdk/events/kzd_user_models.h"

namespace Kuzo {

class KZDUserData : public KZSingleton<KZDUserData> {
public:
    // The record, loaded on first use.
    static KZDUserData& GetInstance();
    static KZDUserData& Instance() { return GetInstance(); }

    // Writes the record to the settings store (committed at once) and to cloud save, then asks cloud save
    // to commit.
    void Save();

    // A start of the level: its start count.
    int32_t AddLvTimes(int32_t lv, const std::string& topic);
    // A start counted toward the first win: the starts up to and including the first win.
    int32_t AddLvTimesSuccess(int32_t lv, const std::string& topic);
    // Marks the level as won.
    void SetlvTimesSuccess(int32_t lv, const std::string& topic);
    // "topic_lv"; "_12" without a topic.
    static std::string LevelKey(int32_t lv, const std::string& topic);

    // Zeroes today's counts once a later calendar day has begun. Runs before every today_* increment, so
    // that the first count of a day is not reset away afterwards.
    void RefreshToday();
    // The daily reset, then the purchase and ad values derived from the recent times.
    void InitCommonProperties();
    int32_t GetTodayStartTimes();
    int32_t GetTodayPlayTimes();
    int32_t GetTodayNgsTimes();
    int32_t GetTodayVideoTimes();
    int32_t GetCurrentRecency();
    int32_t GetCurrentFrequency();
    float GetCurrentMonetary();
    int32_t GetThreeNgsTimes();
    int32_t GetThreeVideoTimes();
    // The digits R, F, M (D, S, A) written one after the other and read as a number; also stored.
    int32_t GetRFM();
    int32_t GetDSA();
    // Finished online stretches plus the running one, in seconds.
    int64_t GetCurrentOnlineTimes() const;

    // A completed purchase of that amount, at the network time (the device time while that is unknown).
    void SetPaySuccess(float amounts);
    // The revenue of one ad display: a finite amount from 0 up to kMaxAdRevenue; anything else is warned
    // about and ignored.
    void AddAdRevenue(double revenue);
    static constexpr double kMaxAdRevenue = 100.0;

    // The first activation window of the group, or null; an empty group matches nothing.
    KZOPSLoopModel* GetEffectiveTime(const std::string& groupId);
    void RemoveEffectiveTime(const std::string& groupId);

    static constexpr const char* kStoreKey = "KZCLocalData";
    static constexpr const char* kCloudKey = "a1";
    // Where a local text that cannot be read is kept before a new record replaces it.
    static constexpr const char* kBrokenKey = "KZCLocalData_broken";

    std::string S_PROMOTION_SHOWTIMES;
    std::string PROMOTION_S_NOW;
    std::string PROMOTION_I_LASTBUY;
    std::string S_CONFIG_AILV;
    int32_t m_Int_DayGapOpen = 0;
    int32_t m_Int_DayGapInstall = 0;
    int32_t m_Int_DayN = 0;
    int32_t m_Int_OpenTimes = 0;
    int64_t m_Long_StartTimes = 0;
    std::vector<std::string> m_Dic_ShowTimes_Key;
    std::vector<int32_t> m_Dic_ShowTimes_Value;
    int32_t USER_I_DAY_INSTALL = 0;
    int32_t USER_I_DAY_LASTOPEN = 0;
    int32_t USER_I_STATUS_SUB = 0;
    int32_t USER_I_STATUS_REMOVEADS = 0;
    int32_t USER_I_STATUS_RATE = 0;
    int32_t USER_I_STATUS_FB_FOLLOW = 0;
    int32_t USER_I_STATUS_TW_FOLLOW = 0;
    int32_t USER_I_STATUS_LOGIN = 0;
    int32_t USER_I_TIMES_SHARE = 0;
    int32_t USER_I_TIMES_PLAY = 0;
    int32_t USER_I_TIMES_IAP = 0;
    int32_t USER_I_TIMES_VIDEO = 0;
    int32_t USER_I_TIMES_NGS = 0;
    int32_t USER_I_TIMES_CLICK_VIDEO = 0;
    int32_t USER_I_TIMES_CLICK_NGS = 0;
    float USER_F_AMOUNT_IAP = 0;
    float USER_F_MAX_IAP = 0;
    std::string USER_S_INSTANCE_VERSION;
    int32_t USER_I_MAX_LV = 0;
    int32_t USER_I_GAP_NGS = 0;
    int32_t USER_I_GAP_VIDEO = 0;
    std::string USER_S_TOPIC;
    std::string USER_S_EVENT_ID;
    std::string USER_S_TAG;
    std::string USER_S_PLATFORM;
    int32_t USER_I_TEND_IAP = 0;
    int32_t USER_I_TEND_VIDEO = 0;
    int32_t USER_I_TEND_NGS = 0;
    std::string USER_S_NETWORK;
    std::string USER_S_CAMPAIGN;
    std::string USER_S_ADGROUP;
    std::string USER_S_CREATIVE;
    std::string USER_S_COUNTRY;
    int32_t USER_I_RECENCY = 100;
    int32_t USER_I_FREQUENCY = 0;
    float USER_F_MONETARY = 0;
    int32_t USER_I_RFM = 0;
    int32_t USER_I_RFM_R = 0;
    int32_t USER_I_RFM_F = 0;
    int32_t USER_I_RFM_M = 0;
    int32_t USER_I_DSA = 0;
    float USER_F_LTV = 0;
    int32_t USER_I_THREE_NGS_TIMES = 0;
    int32_t USER_I_THREE_VIDEO_TIMES = 0;
    int32_t USER_I_DSA_D = 0;
    int32_t USER_I_DSA_S = 0;
    int32_t USER_I_DSA_A = 0;
    int32_t USER_I_IAP_PREDICTION = 0;
    std::vector<KZSKeyIValueModel> USER_LIST_LV_TIMES;
    std::vector<KZSKeySValueModel> USER_LIST_LV_SUCCESS;
    int32_t current_startTimes = 0;
    std::string current_userConfig;
    int32_t current_playTimes = 0;
    int32_t current_maxLevel = 0;
    int32_t current_level = 0;
    int32_t __lastRefreshTotayTime = 0;
    int32_t today_startTimes = 0;
    int32_t today_playTimes = 0;
    int32_t today_ngsTimes = 0;
    int32_t today_videoTimes = 0;
    std::vector<KZOPSPayModel> m_List_PayModel;
    int64_t current_onlineTimes = 0;
    std::vector<int64_t> m_List_NgsTimes;
    std::vector<int64_t> m_List_VideoTimes;
    double today_ltv = 0;
    double current_ltv = 0;
    bool m_Bool_FirstMigrate = true;
    std::vector<KZOPSLoopModel> m_List_EffectiveTime;
    std::vector<KZSKeyIValueModel> m_List_Times;
    std::vector<std::string> m_List_TAG;
    std::vector<std::string> m_Dic_MissingOrder_Key;
    std::vector<std::string> m_Dic_MissingOrder_Value;
    std::vector<std::string> m_List_PurchaseSuccessID;
    bool m_Bool_IsNGS = false;
    int32_t m_OnlineParametersVersion = 1;
    std::string m_m_OnlineParametersData;

    // Saved through their key and value lists.
    KZTable<int32_t> m_Dic_ShowTimes;  // node name -> show count
    KZDic m_Dic_MissingOrder;          // store product id -> the operations item that started the purchase

    // The saved fields, in their saved order.
    using EngineIsRecord = void;
    template <class Self_, class Visitor_>
    static void EngineVisitFields(Self_& self_, Visitor_& visitor_) {
        ENGINE_FOR_EACH(ENGINE_JSON_VISIT_ONE, S_PROMOTION_SHOWTIMES, PROMOTION_S_NOW, PROMOTION_I_LASTBUY,
                        S_CONFIG_AILV, m_Int_DayGapOpen, m_Int_DayGapInstall, m_Int_DayN, m_Int_OpenTimes,
                        m_Long_StartTimes, m_Dic_ShowTimes_Key, m_Dic_ShowTimes_Value, USER_I_DAY_INSTALL,
                        USER_I_DAY_LASTOPEN, USER_I_STATUS_SUB, USER_I_STATUS_REMOVEADS, USER_I_STATUS_RATE,
                        USER_I_STATUS_FB_FOLLOW, USER_I_STATUS_TW_FOLLOW, USER_I_STATUS_LOGIN,
                        USER_I_TIMES_SHARE, USER_I_TIMES_PLAY, USER_I_TIMES_IAP, USER_I_TIMES_VIDEO,
                        USER_I_TIMES_NGS, USER_I_TIMES_CLICK_VIDEO, USER_I_TIMES_CLICK_NGS, USER_F_AMOUNT_IAP,
                        USER_F_MAX_IAP, USER_S_INSTANCE_VERSION, USER_I_MAX_LV, USER_I_GAP_NGS,
                        USER_I_GAP_VIDEO, USER_S_TOPIC, USER_S_EVENT_ID, USER_S_TAG, USER_S_PLATFORM,
                        USER_I_TEND_IAP, USER_I_TEND_VIDEO, USER_I_TEND_NGS, USER_S_NETWORK, USER_S_CAMPAIGN,
                        USER_S_ADGROUP, USER_S_CREATIVE, USER_S_COUNTRY, USER_I_RECENCY, USER_I_FREQUENCY,
                        USER_F_MONETARY, USER_I_RFM, USER_I_RFM_R, USER_I_RFM_F, USER_I_RFM_M, USER_I_DSA)
        ENGINE_FOR_EACH(ENGINE_JSON_VISIT_ONE, USER_F_LTV, USER_I_THREE_NGS_TIMES, USER_I_THREE_VIDEO_TIMES,
                        USER_I_DSA_D, USER_I_DSA_S, USER_I_DSA_A, USER_I_IAP_PREDICTION, USER_LIST_LV_TIMES,
                        USER_LIST_LV_SUCCESS, current_startTimes, current_userConfig, current_playTimes,
                        current_maxLevel, current_level, __lastRefreshTotayTime, today_startTimes,
                        today_playTimes, today_ngsTimes, today_videoTimes, m_List_PayModel,
                        current_onlineTimes, m_List_NgsTimes, m_List_VideoTimes, today_ltv, current_ltv,
                        m_Bool_FirstMigrate, m_List_EffectiveTime, m_List_Times, m_List_TAG,
                        m_Dic_MissingOrder_Key, m_Dic_MissingOrder_Value, m_List_PurchaseSuccessID,
                        m_Bool_IsNGS, m_OnlineParametersVersion, m_m_OnlineParametersData)
    }

private:
    // The record from the first text that reads: cloud, then local; a new one without either.
    static std::shared_ptr<KZDUserData> Load();
    void RebuildTables();
    // The recent times of one ad kind: those under three days counted, those over ten days dropped.
    static int32_t CountRecent(std::vector<int64_t>& times);
};

}  // namespace Kuzo
