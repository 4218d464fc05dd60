/*
 * Serves reads and writes of user values by name, all driven by one static table. An entry says
 * which kind of value a name holds, how it is obtained and which field a write goes to. Readers
 * look the name up, drop an entry of the wrong kind, and then take the value from the current user
 * data, the personas, the SDK or the clock. Whole-number reads of a name without a matching entry
 * end in the settings store. Writes use the same table, then also update a persona tag and a
 * stored stock of that name.
 */
#include "sdk/conditions/kzops_user_portrait.h"

#include <unordered_map>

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

enum class Kind { Int, Float, Text };
// How a name is read: its field, or a value derived elsewhere.
enum class Read {
    Field,
    StartGap,
    TodayStart,
    TodayPlay,
    TodayNgs,
    TodayVideo,
    VideoGap,
    NgsGap,
    TempRemoveAds,
    Recency,
    Frequency,
    Rfm,
    Dsa,
    ThreeNgs,
    ThreeVideo,
    Online,
    HighPurchase,
    NewVersion,
    Week,
    DayTime,
    Zero,
    Other,  // as a name the portrait does not know
    Monetary,
    Attribution,
};

// The views refer to string literals from the table below, so they stay valid for the whole run.
// An entry filled from anything shorter-lived would dangle.
struct Name {
    Kind kind;
    Read read;
    std::string_view field;     // the field read (Read::Field, Read::Attribution)
    std::string_view setField;  // the field set; empty when the name cannot be set
};

using Names = std::unordered_map<std::string_view, Name>;

// Built once, on first use, and constant afterwards, which is why Find may hand out pointers into
// it. Assigning through n[name] means that a name listed twice keeps its last entry.
const Names& AllNames() {
    static const Names names = [] {
        Names n;
        auto field = [&](std::string_view name, std::string_view f) {
            n[name] = {Kind::Int, Read::Field, f, f};
        };
        field("installData", "USER_I_DAY_INSTALL");
        field("day", "m_Int_DayGapInstall");
        field("dayGap", "m_Int_DayGapOpen");
        field("dayN", "m_Int_DayN");
        field("openTimes", "m_Int_OpenTimes");
        field("playTimes", "USER_I_TIMES_PLAY");
        field("shareTimes", "USER_I_TIMES_SHARE");
        field("iapTimes", "USER_I_TIMES_IAP");
        field("videoTimes", "USER_I_TIMES_VIDEO");
        field("ngsTimes", "USER_I_TIMES_NGS");
        field("videoClickTimes", "USER_I_TIMES_CLICK_VIDEO");
        field("ngsClickTimes", "USER_I_TIMES_CLICK_NGS");
        field("maxLv", "USER_I_MAX_LV");
        field("removeAdsStatus", "USER_I_STATUS_REMOVEADS");
        field("subStatus", "USER_I_STATUS_SUB");
        field("rateStatus", "USER_I_STATUS_RATE");
        field("loginStatus", "USER_I_STATUS_LOGIN");
        field("fbFollowStatus", "USER_I_STATUS_FB_FOLLOW");
        field("twFollowStatus", "USER_I_STATUS_TW_FOLLOW");
        field("user_tend_iap", "USER_I_TEND_IAP");
        field("user_tend_video", "USER_I_TEND_VIDEO");
        field("user_tend_ngs", "USER_I_TEND_NGS");
        field("dsa_D", "USER_I_DSA_D");
        field("dsa_S", "USER_I_DSA_S");
        field("dsa_A", "USER_I_DSA_A");
        field("user_iap_prediction", "USER_I_IAP_PREDICTION");
        // Without a third argument the name is read-only, because setField stays empty. With one,
        // such as "user_recency", reads are computed while writes go to the stored field.
        auto derived = [&](std::string_view name, Read read, std::string_view set = {}) {
            n[name] = {Kind::Int, read, {}, set};
        };
        derived("startGap", Read::StartGap);
        derived("today_startTimes", Read::TodayStart);
        derived("today_playTimes", Read::TodayPlay);
        derived("today_ngsTimes", Read::TodayNgs);
        derived("today_videoTimes", Read::TodayVideo);
        derived("videoGap", Read::VideoGap);
        derived("ngsGap", Read::NgsGap);
        derived("removeAdsTemporarily", Read::TempRemoveAds);
        derived("user_recency", Read::Recency, "USER_I_RECENCY");
        derived("user_frequency", Read::Frequency, "USER_I_FREQUENCY");
        derived("user_rfm", Read::Rfm, "USER_I_RFM");
        derived("rfm_R", Read::Other, "USER_I_RFM_R");
        derived("rfm_F", Read::Other, "USER_I_RFM_F");
        derived("rfm_M", Read::Other, "USER_I_RFM_M");
        derived("user_dsa", Read::Dsa);
        derived("user_threeNgsTimes", Read::ThreeNgs);
        derived("user_threeVideoTimes", Read::ThreeVideo);
        derived("user_onlineTimes", Read::Online);
        derived("firebase_iap_prediction", Read::HighPurchase);
        derived("is_new_version", Read::NewVersion);
        // These three names answer a plain 0. Being in the table keeps them away from OtherName,
        // so a settings-store integer under "version" is not consulted.
        derived("version", Read::Zero);
        derived("TAG", Read::Zero);
        derived("package", Read::Zero);
        derived("current_week", Read::Week);
        derived("current_dayTime", Read::DayTime);
        n["iapAmount"] = {Kind::Float, Read::Field, "USER_F_AMOUNT_IAP", "USER_F_AMOUNT_IAP"};
        n["iapMaxPay"] = {Kind::Float, Read::Field, "USER_F_MAX_IAP", "USER_F_MAX_IAP"};
        n["user_monetary"] = {Kind::Float, Read::Monetary, {}, "USER_F_MONETARY"};
        n["user_ltv"] = {Kind::Float, Read::Field, "USER_F_LTV", {}};
        n["platform"] = {Kind::Text, Read::Field, "USER_S_PLATFORM", "USER_S_PLATFORM"};
        // Attribution names read and write one field each, but unlike "platform" they may be
        // filled from the host when that field is empty.
        for (auto [name, f] :
             {std::pair<std::string_view, std::string_view>{"user_network", "USER_S_NETWORK"},
              {"user_campaign", "USER_S_CAMPAIGN"},
              {"user_adgroup", "USER_S_ADGROUP"},
              {"user_creative", "USER_S_CREATIVE"},
              {"user_country", "USER_S_COUNTRY"}})
            n[name] = {Kind::Text, Read::Attribution, f, f};
        return n;
    }();
    return names;
}

const Name* Find(std::string_view name) {
    const auto& names = AllNames();
    auto it = names.find(name);
    return it != names.end() ? &it->second : nullptr;
}

// A kind mismatch looks just like an unknown name to the caller. Asking for "iapAmount" as an
// integer therefore yields null here, and IntOf then goes to OtherName instead of converting the
// float.
const Name* Find(std::string_view name, Kind kind) {
    const Name* entry = Find(name);
    return entry && entry->kind == kind ? entry : nullptr;
}

KZOPSUserData& Data() {
    return KZOPSUserData::Current();
}

// A missing key and a stored 0 are indistinguishable to callers, since the default is 0.
int32_t StoredInt(const std::string& key) {
    return KZStorage::Instance().GetInt(key, 0);
}

// A name the portrait does not know: the settings-store integer of the name, else its user property.
int32_t OtherName(std::string_view name) {
    std::string key(name);
    // Only values above 0 count as found. With -3 stored under the name and 4 under its property
    // key the result is 4; with nothing positive in either place it is 0.
    if (int32_t stored = StoredInt(key); stored > 0) return stored;
    if (int32_t property = StoredInt("OPSUserProperty_" + key); property > 0) return property;
    return 0;
}

// A null entry means that the name is unknown or of another kind. The name itself is needed only
// for the settings-store lookups.
int32_t IntOf(std::string_view name, const Name* entry) {
    if (!entry) return OtherName(name);
    auto& data = Data();
    auto& network = KZUNetworkTime::Instance();
    auto& time = KZUTime::Instance();
    switch (entry->read) {
        case Read::Field:
            return data.Int(entry->field);
        case Read::StartGap:
            // The cast is applied to the difference, not to the two timestamps, so only the gap
            // itself has to fit in 32 bits.
            return static_cast<int32_t>(time.GetTimestampToLong() - data.Long("m_Long_StartTimes"));
        case Read::TodayStart:
            return data.GetTodayStartTimes();
        case Read::TodayPlay:
            return data.GetTodayPlayTimes();
        case Read::TodayNgs:
            return data.GetTodayNgsTimes();
        case Read::TodayVideo:
            return data.GetTodayVideoTimes();
        case Read::VideoGap:
            return KZOPersona::Instance().GetGapVideo();
        case Read::NgsGap:
            return KZOPersona::Instance().GetGapNgs();
        case Read::TempRemoveAds:
            return KuzoSDK::m_IsTempRemoveAds ? 1 : 0;
        case Read::Recency:
            return data.GetCurrentRecency();
        case Read::Frequency:
            return data.GetCurrentFrequency();
        case Read::Rfm:
            return data.GetRFM();
        case Read::Dsa:
            return data.GetDSA();
        case Read::ThreeNgs:
            return data.GetThreeNgsTimes();
        case Read::ThreeVideo:
            return data.GetThreeVideoTimes();
        case Read::Online:
            return data.GetCurrentOnlineTimes();
        case Read::HighPurchase:
            return KZOFirebaseMgr::Instance().GetHighPurchase();
        case Read::NewVersion:
            return KuzoSDK::UTIsNewVersion() ? 0 : 1;
        case Read::Week:
            return network.GetWeek(time.GetLocalTime());
        case Read::DayTime:
            return network.GetHour(time.GetLocalTime());
        case Read::Other:
            return OtherName(name);
        // Takes Read::Zero. Monetary and Attribution do not arrive here, because their entries are
        // not of Kind::Int and the callers filter by kind first.
        default:
            return 0;
    }
}

// Only float entries reach this point, so a read that is not Monetary has a field to look up.
float FloatOf(const Name* entry) {
    if (!entry) return 0;
    return entry->read == Read::Monetary ? Data().GetCurrentMonetary() : Data().Float(entry->field);
}

std::optional<std::string> TextOf(std::string_view name, const Name* entry) {
    if (!entry) return std::nullopt;
    // Held by reference on purpose: the assignment below fills the user data field itself. Once
    // the host has given a non-empty text, later reads return it without asking again.
    std::string& text = Data().Text(entry->field);
    if (text.empty() && entry->read == Read::Attribution)
        text = KuzoSDK::GaAdjustGetAttribution(std::string(name));
    return text;
}

}  // namespace

// The empty name is stopped here because IntOf would otherwise look up an empty key and the bare
// "OPSUserProperty_" prefix.
int32_t KZOPSUserPortrait::GetUserPortraitByInt(std::string_view name) {
    return name.empty() ? 0 : IntOf(name, Find(name, Kind::Int));
}

float KZOPSUserPortrait::GetUserPortraitByFloat(std::string_view name) {
    return FloatOf(Find(name, Kind::Float));
}

std::optional<std::string> KZOPSUserPortrait::GetUserPortraitByStr(std::string_view name) {
    return TextOf(name, Find(name, Kind::Text));
}

// Looks the name up once and offers the entry to each reader under its own kind. For "playTimes"
// with a count of 7, the float step gives 0, the integer step gives 7 and the text is none.
void KZOPSUserPortrait::Subject(std::string_view name, double& number, std::optional<std::string>& text) {
    const Name* entry = Find(name);
    auto kind = [&](Kind k) { return entry && entry->kind == k ? entry : nullptr; };
    number = FloatOf(kind(Kind::Float));
    // A zero float cannot be told from a missing one, so both go on to the integer read. For a
    // float or text name the entry passed is null, which means that the settings store may still
    // supply a number.
    if (number == 0 && !name.empty()) number = IntOf(name, kind(Kind::Int));
    text = TextOf(name, kind(Kind::Text));
}

void KZOPSUserPortrait::SetUserPortrait(std::string_view key, const std::string& value) {
    if (key.empty()) return;
    auto& util = KZUtil::Instance();
    auto& data = Data();
    auto& persona = KZOPersona::Instance();
    // Names without a field to set (read-only ones, unknown keys) only pass on to the tags and stocks.
    if (const Name* entry = Find(key)) {
        // The two gap names ignore the value: writing them calls the persona setter, which takes
        // no argument. They are tested first because their setField is empty and the later
        // branches would skip them.
        if (entry->read == Read::VideoGap)
            persona.SetGapVideo();
        else if (entry->read == Read::NgsGap)
            persona.SetGapNgs();
        else if (!entry->setField.empty() && entry->kind == Kind::Int)
            data.Int(entry->setField) = util.ParseInt(value);
        else if (!entry->setField.empty() && entry->kind == Kind::Float)
            data.Float(entry->setField) = util.ParseFloat(value);
        else if (!entry->setField.empty())
            data.Text(entry->setField) = value;
    }
    std::string name(key);
    // Tag and stock are handled outside the table lookup, so a key unknown to the table still
    // reaches them.
    if (persona.IsContainsTag(name)) persona.SetOPSTAG(name, value);
    auto& storage = KZStorage::Instance();
    // Only an existing stock is overwritten; no key is created here. The "res_" prefix must match
    // ResKey in the event code, which stores the stocks.
    if (storage.HasKey("res_" + name)) storage.SetInt("res_" + name, util.ParseInt(value));
}

}  // namespace Kuzo
