/*
 * Keeps the user's opening counters, the limits on how often a strategy node may act, the ad gap
 * clocks and the persona tags. InitData runs at the SDK start and writes dates and counts into the
 * current user record, then leaves a delayed routine to fill in the attribution texts. A node's
 * query goes through AnalyzingCalculation, which reads the counters that the show and click
 * setters move between queries. Those counters live in this object's map, while gaps and tags live
 * in the user record. Times here are milliseconds of the monotonic clock, so changing the device's
 * date does not affect them.
 */
#include "sdk/conditions/kzo_persona.h"

#include <algorithm>

#include "engine/core/monotonic_clock.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/base/kzu_time.h"
#include "sdk/conditions/kzops_user_data.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kzu_constants.h"
#include "sdk/operations/kzc_ops_calculation.h"

namespace Kuzo {
namespace {

constexpr const char* kAttributionNames[][2] = {
    {"USER_S_NETWORK", "user_network"}, {"USER_S_CAMPAIGN", "user_campaign"},
    {"USER_S_ADGROUP", "user_adgroup"}, {"USER_S_CREATIVE", "user_creative"},
    {"USER_S_COUNTRY", "user_country"},
};

// Gives a reference into the current record, so callers can assign to it and increment it.
int32_t& IntOf(std::string_view field) {
    return KZOPSUserData::Current().Int(field);
}

int32_t Whole(const std::string& text) {
    return KZUtil::Instance().ParseInt(text);
}

}  // namespace

// The mask keeps the reading non-negative in 32 bits; it starts again from 0 after 2^31 ms, about
// 24.8 days.
int32_t KZOPersona::ClockNow() {
    return static_cast<int32_t>(engine::MonotonicClock::Current().Milliseconds() & 0x7FFFFFFF);
}

// The steps depend on their order: both day gaps are taken from the saved days before today
// replaces the last opening day.
void KZOPersona::InitData() {
    auto& data = KZOPSUserData::Current();
    auto& time = KZUTime::Instance();
    int32_t today = time.GetCurrentDate();
    // The install day and the version at install are written once, while no day is saved; later
    // starts keep them.
    if (IntOf("USER_I_DAY_INSTALL") <= 0) {
        IntOf("USER_I_DAY_INSTALL") = today;
        data.Text("USER_S_INSTANCE_VERSION") = KuzoSDK::Invoke(KZCode::kAppVersion, "");
    }
    data.Long("m_Long_StartTimes") = time.GetTimestampToLong();
    // On a first start the last opening becomes today, so the gap is 0 and m_Int_DayN does not
    // move.
    if (IntOf("USER_I_DAY_LASTOPEN") <= 0) IntOf("USER_I_DAY_LASTOPEN") = today;
    // Calendar days, so that a month's end counts one day like any other.
    IntOf("m_Int_DayGapOpen") = time.GetDistanceDay(IntOf("USER_I_DAY_LASTOPEN"));
    IntOf("m_Int_DayGapInstall") = time.GetDistanceDay(IntOf("USER_I_DAY_INSTALL"));
    // Counts days with an opening, not days passed: returning after five days adds 1, and a second
    // start on the same day adds nothing.
    if (IntOf("m_Int_DayGapOpen") > 0) ++IntOf("m_Int_DayN");
    IntOf("USER_I_DAY_LASTOPEN") = today;
    ++IntOf("m_Int_OpenTimes");
    // A monotonic reading saved by an earlier run means nothing once the device has restarted, so
    // both gap clocks start again from 0.
    IntOf("USER_I_GAP_NGS") = 0;
    IntOf("USER_I_GAP_VIDEO") = 0;
    std::string& platform = data.Text("USER_S_PLATFORM");
    // A platform already in the record is kept; the enum's order decides otherwise, with IOS_Main
    // and the values above it counting as iOS.
    if (platform.empty()) {
        bool ios =
            static_cast<int32_t>(KZUPlatform::m_KZCPlatform) >= static_cast<int32_t>(KZCPlatform::IOS_Main);
        platform = ios ? "ios" : "android";
    }
    if (auto facade = KuzoSDK::GetInstance()) facade->StartRoutine(GetCampaign());
}

engine::Routine KZOPersona::GetCampaign() {
    // The record is looked up after the wait, not before, because SetCurrent may have bound
    // another one during those three seconds.
    co_await engine::WaitSeconds{3.0f};
    auto& data = KZOPSUserData::Current();
    for (const auto& [field, key] : kAttributionNames)
        data.Text(field) = KuzoSDK::GaAdjustGetAttribution(key);
}

// The seed counts at creation alone: a node first made by a show, click or hit setter starts at 0
// hits, and a later table does not change it. References into the std::map stay valid when other
// nodes are added.
KZOCalculationModel& KZOPersona::GetCalculationModel(const std::string& node, const KZDic* table) {
    auto it = m_KZOCalculationDic.find(node);
    if (it != m_KZOCalculationDic.end()) return it->second;
    KZOCalculationModel fresh;
    if (table) {
        if (const std::string* seed = table->Find(NameOf(KZCOPSCalculation::initTimes)))
            fresh.hitTimes = Whole(*seed);
    }
    return m_KZOCalculationDic.emplace(node, fresh).first->second;
}

// Checks run in a fixed order: click limit, pause since the last show, then the hit gap. A query
// refused by the first two leaves the hit count alone, while one refused by the hit gap has
// already been counted.
bool KZOPersona::AnalyzingCalculation(const std::string& nodeName, std::string_view calculation) {
    if (nodeName.empty() || calculation.empty()) return true;
    KZDic table = KZUtil::Instance().ParseDic(calculation);
    KZOCalculationModel& record = GetCalculationModel(nodeName, &table);
    if (const std::string* max = table.Find(NameOf(KZCOPSCalculation::maxTimes))) {
        int32_t n = Whole(*max);
        // With maxTimes=2 the node is refused once two clicks are recorded; maxTimes=0 refuses it
        // from the start.
        if (record.showTimes >= n) {
            KZLog::Log_Strategy("不符合计算方式 配置最大展示次数 = " + std::to_string(n) +
                                " 当前展示次数 = " + std::to_string(record.showTimes));
            return false;
        }
    }
    if (const std::string* cd = table.Find(NameOf(KZCOPSCalculation::cdSeconds))) {
        int32_t n = Whole(*cd);
        // A node not shown yet has no pause to wait for. The division drops the fraction: with
        // cdSeconds=30, 29,999 ms gives 29 and is refused.
        if (record.lastShowTime > 0) {
            // Also within the first second after the show.
            int32_t gap = (ClockNow() - record.lastShowTime) / 1000;
            if (gap < n) {
                KZLog::Log_Strategy("不符合计算方式 配置时间间隔 = " + std::to_string(n) +
                                    " 当前距离上一次的时间间隔 = " + std::to_string(gap));
                return false;
            }
        }
    }
    // Counted before the gap test, since otherwise a refused query would never bring the count to
    // the next multiple. The record reference above sees the new value.
    SetHitByNode(nodeName);
    if (const std::string* hitGap = table.Find(NameOf(KZCOPSCalculation::hitGapTimes))) {
        int32_t n = Whole(*hitGap);
        int32_t h = record.hitTimes;
        // With hitGapTimes=3 and initTimes=2 the first query makes 3 hits and passes, the next two
        // (4 and 5) fail, and 6 passes. A gap of 0 sets no limit and must not reach the remainder.
        if (n != 0 && h % n != 0) {
            KZLog::Log_Strategy("不符合计算方式 配置击中次数 = " + std::to_string(n) +
                                " 当前击中次数 = " + std::to_string(h));
            return false;
        }
    }
    return true;
}

// Restarts the cdSeconds pause; the maxTimes count moves in SetClickByNode.
void KZOPersona::SetShowByNode(const std::string& node) {
    GetCalculationModel(node).lastShowTime = ClockNow();
}

void KZOPersona::SetClickByNode(const std::string& node) {
    ++GetCalculationModel(node).showTimes;
}

void KZOPersona::SetHitByNode(const std::string& node) {
    ++GetCalculationModel(node).hitTimes;
}

void KZOPersona::SetGapVideo() {
    IntOf("USER_I_GAP_VIDEO") = ClockNow();
}

void KZOPersona::SetGapNgs() {
    IntOf("USER_I_GAP_NGS") = ClockNow();
}

int32_t KZOPersona::GetGapVideo() const {
    return (ClockNow() - IntOf("USER_I_GAP_VIDEO")) / 1000;
}

int32_t KZOPersona::GetGapNgs() const {
    return (ClockNow() - IntOf("USER_I_GAP_NGS")) / 1000;
}

// For example, id "12" and name "vip" give "12_vip", which is the full text IsContainsTag must be
// asked for.
void KZOPersona::SetOPSTAG(const std::string& id, const std::string& tagName) {
    std::string tag = id + "_" + tagName;
    auto& tags = KZOPSUserData::Current().m_List_TAG();
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(std::move(tag));
}

bool KZOPersona::IsContainsTag(std::string_view tag) const {
    const auto& tags = KZOPSUserData::Current().m_List_TAG();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace Kuzo
