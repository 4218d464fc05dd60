// KZOPersona: what the strategy engine keeps about the user beyond the raw statistics: the opening counters
// fixed at every SDK start, the per-node counters of the calculation limits (hits, shows, clicks; kept for
// the run), the gaps since the last interstitial and rewarded video, and the persona tags.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "sdk/base/kz_dic.h"
#include "sdk/base/kz_singleton.h"

namespace Kuzo {

struct KZOCalculationModel {
    int32_t showTimes = 0;     // clicks of the node's items: the "maxTimes" count
    int32_t lastShowTime = 0;  // monotonic milliseconds (31 bits) of the node's last show; 0 = none yet
    int32_t hitTimes = 0;      // queries that passed "maxTimes" and "cdSeconds", plus the "initTimes" seed
};

class KZOPersona : public KZSingleton<KZOPersona> {
public:
    // The SDK start: install and opening days, open count, gap clocks, platform, and the attribution texts
    // read 3 s later on the SDK's object.
    void InitData();

    // The node's calculation limits ({maxTimes=n},{cdSeconds=n},{hitGapTimes=n},{initTimes=n}); a query
    // that passes the first two counts as a hit. True with no node or no limits.
    bool AnalyzingCalculation(const std::string& nodeName, std::string_view calculation);
    // The node's counters, made (hits seeded by the table's "initTimes") when missing.
    KZOCalculationModel& GetCalculationModel(const std::string& node, const KZDic* table = nullptr);

    void SetShowByNode(const std::string& node);
    void SetClickByNode(const std::string& node);
    void SetHitByNode(const std::string& node);
    void SetGapVideo();
    void SetGapNgs();
    // Seconds since the last completed rewarded video (shown interstitial) of this run, or since the device
    // started.
    int32_t GetGapVideo() const;
    int32_t GetGapNgs() const;

    // Adds the tag id + "_" + tagName unless it is there.
    void SetOPSTAG(const std::string& id, const std::string& tagName);
    bool IsContainsTag(std::string_view tag) const;

    // The monotonic clock in milliseconds, kept to its low 31 bits.
    static int32_t ClockNow();

    std::map<std::string, KZOCalculationModel, std::less<>> m_KZOCalculationDic;

private:
    static engine::Routine GetCampaign();
};

}  // namespace Kuzo
