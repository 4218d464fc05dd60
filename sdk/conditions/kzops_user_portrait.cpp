#include "sdk/conditions/kzops_user_portrait.h"

#include "sdk/base/kz_storage.h"
#include "sdk/base/kz_util.h"
#include "sdk/base/kzu_network_time.h"
#include "sdk/base/kzu_time.h"
#include "sdk/conditions/kzo_persona.h"
#include "sdk/conditions/kzops_user_data.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kzo_firebase_mgr.h"

namespace Kuzo {
namespace {

struct Name {
    std::string_view name;
    std::string_view field;
};

// Names that read and set one field of the user statistics.
constexpr Name kIntFields[] = {
    {"installData", "USER_I_DAY_INSTALL"},
    {"day", "m_Int_DayGapInstall"},
    {"dayGap", "m_Int_DayGapOpen"},
    {"dayN", "m_Int_DayN"},
    {"openTimes", "m_Int_OpenTimes"},
    {"playTimes", "USER_I_TIMES_PLAY"},
    {"shareTimes", "USER_I_TIMES_SHARE"},
    {"iapTimes", "USER_I_TIMES_IAP"},
    {"videoTimes", "USER_I_TIMES_VIDEO"},
    {"ngsTimes", "USER_I_TIMES_NGS"},
    {"videoClickTimes", "USER_I_TIMES_CLICK_VIDEO"},
    {"ngsClickTimes", "USER_I_TIMES_CLICK_NGS"},
    {"maxLv", "USER_I_MAX_LV"},
    {"removeAdsStatus", "USER_I_STATUS_REMOVEADS"},
    {"subStatus", "USER_I_STATUS_SUB"},
    {"rateStatus", "USER_I_STATUS_RATE"},
    {"loginStatus", "USER_I_STATUS_LOGIN"},
    {"fbFollowStatus", "USER_I_STATUS_FB_FOLLOW"},
    {"twFollowStatus", "USER_I_STATUS_TW_FOLLOW"},
    {"user_tend_iap", "USER_I_TEND_IAP"},
    {"user_tend_video", "USER_I_TEND_VIDEO"},
    {"user_tend_ngs", "USER_I_TEND_NGS"},
    {"dsa_D", "USER_I_DSA_D"},
    {"dsa_S", "USER_I_DSA_S"},
    {"dsa_A", "USER_I_DSA_A"},
    {"user_iap_prediction", "USER_I_IAP_PREDICTION"},
};

// Names whose read is derived (below) and whose set writes a field.
constexpr Name kIntSetOnly[] = {
    {"user_recency", "USER_I_RECENCY"}, {"user_frequency", "USER_I_FREQUENCY"},
    {"user_rfm", "USER_I_RFM"},         {"rfm_R", "USER_I_RFM_R"},
    {"rfm_F", "USER_I_RFM_F"},          {"rfm_M", "USER_I_RFM_M"},
};

constexpr Name kFloatFields[] = {
    {"iapAmount", "USER_F_AMOUNT_IAP"},
    {"iapMaxPay", "USER_F_MAX_IAP"},
    {"user_monetary", "USER_F_MONETARY"},  // read refreshed
    {"user_ltv", "USER_F_LTV"},            // read only
};

constexpr Name kTextFields[] = {
    {"platform", "USER_S_PLATFORM"},      {"user_network", "USER_S_NETWORK"},
    {"user_campaign", "USER_S_CAMPAIGN"}, {"user_adgroup", "USER_S_ADGROUP"},
    {"user_creative", "USER_S_CREATIVE"}, {"user_country", "USER_S_COUNTRY"},
};

template <size_t N>
const Name* Find(const Name (&names)[N], std::string_view name) {
    for (const auto& entry : names)
        if (entry.name == name) return &entry;
    return nullptr;
}

KZOPSUserData& Data() {
    return KZOPSUserData::Current();
}

int32_t StoredInt(const std::string& key) {
    return KZStorage::Instance().GetInt(key, 0);
}

}  // namespace

int32_t KZOPSUserPortrait::GetUserPortraitByInt(std::string_view name) {
    if (name.empty()) return 0;
    if (const Name* entry = Find(kIntFields, name)) return Data().Int(entry->field);
    auto& data = Data();
    if (name == "startGap")
        return static_cast<int32_t>(KZUTime::Instance().GetTimestampToLong() -
                                    data.Long("m_Long_StartTimes"));
    if (name == "today_startTimes") return data.GetTodayStartTimes();
    if (name == "today_playTimes") return data.GetTodayPlayTimes();
    if (name == "today_ngsTimes") return data.GetTodayNgsTimes();
    if (name == "today_videoTimes") return data.GetTodayVideoTimes();
    if (name == "videoGap") return KZOPersona::Instance().GetGapVideo();
    if (name == "ngsGap") return KZOPersona::Instance().GetGapNgs();
    if (name == "removeAdsTemporarily") return KuzoSDK::m_IsTempRemoveAds ? 1 : 0;
    if (name == "user_recency") return data.GetCurrentRecency();
    if (name == "user_frequency") return data.GetCurrentFrequency();
    if (name == "user_rfm") return data.GetRFM();
    if (name == "user_dsa") return data.GetDSA();
    if (name == "user_threeNgsTimes") return data.GetThreeNgsTimes();
    if (name == "user_threeVideoTimes") return data.GetThreeVideoTimes();
    if (name == "user_onlineTimes") return data.GetCurrentOnlineTimes();
    if (name == "firebase_iap_prediction") return KZOFirebaseMgr::Instance().GetHighPurchase();
    if (name == "is_new_version") return KuzoSDK::UTIsNewVersion() ? 0 : 1;
    if (name == "version" || name == "TAG" || name == "package") return 0;
    if (name == "current_week") return KZUNetworkTime::Instance().GetWeek(KZUTime::Instance().GetLocalTime());
    if (name == "current_dayTime")
        return KZUNetworkTime::Instance().GetHour(KZUTime::Instance().GetLocalTime());
    std::string key(name);
    if (int32_t stored = StoredInt(key); stored > 0) return stored;
    if (int32_t property = StoredInt("OPSUserProperty_" + key); property > 0) return property;
    return 0;
}

float KZOPSUserPortrait::GetUserPortraitByFloat(std::string_view name) {
    if (name == "user_monetary") return Data().GetCurrentMonetary();
    if (const Name* entry = Find(kFloatFields, name)) return Data().Float(entry->field);
    return 0;
}

std::optional<std::string> KZOPSUserPortrait::GetUserPortraitByStr(std::string_view name) {
    const Name* entry = Find(kTextFields, name);
    if (!entry) return std::nullopt;
    std::string& text = Data().Text(entry->field);
    if (text.empty() && name != "platform") text = KuzoSDK::GaAdjustGetAttribution(std::string(name));
    return text;
}

void KZOPSUserPortrait::SetUserPortrait(std::string_view key, const std::string& value) {
    if (key.empty()) return;
    auto& util = KZUtil::Instance();
    auto& data = Data();
    if (key == "videoGap") {
        KZOPersona::Instance().SetGapVideo();
    } else if (key == "ngsGap") {
        KZOPersona::Instance().SetGapNgs();
    } else if (const Name* entry = Find(kIntFields, key); entry || (entry = Find(kIntSetOnly, key))) {
        data.Int(entry->field) = util.ParseInt(value);
    } else if (const Name* decimal = Find(kFloatFields, key); decimal && key != "user_ltv") {
        data.Float(decimal->field) = util.ParseFloat(value);
    } else if (const Name* text = Find(kTextFields, key)) {
        data.Text(text->field) = value;
    }
    std::string name(key);
    auto& persona = KZOPersona::Instance();
    if (persona.IsContainsTag(name)) persona.SetOPSTAG(name, value);
    auto& storage = KZStorage::Instance();
    if (storage.HasKey("res_" + name)) storage.SetInt("res_" + name, util.ParseInt(value));
}

}  // namespace Kuzo
