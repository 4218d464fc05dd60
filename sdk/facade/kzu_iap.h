// KZUIAP: the purchase statistics and the status that purchases grant. It holds the standing listeners of
// the host's missing-order (275) and subscription (276) callbacks, completes the purchases that operations
// items started, and counts every completed purchase. The user record is saved after every change of the
// purchase state, so that a purchase is never lost to a crash.
#pragma once

#include <string>
#include <string_view>

#include "sdk/base/kz_singleton.h"

namespace Kuzo {

class KZUIAP : public KZSingleton<KZUIAP> {
public:
    // Registers the listeners 275 and 276, once per run.
    void Init();
    // Completes an operations-item purchase: strategyMsg is the item's row as JSON.
    void IapDone(const std::string& strategyMsg, const std::string& nodeParams);
    // Counts one purchase of that price (a price that does not parse counts as 0).
    void UpdateIapTimes(const std::string& price);

    // Applies the first of "removeAdsStatus=1", "subStatus=1", "subStatus=2", "subStatus=3" that grants
    // holds (subscriptionOnly: only the tiers); false when none does.
    static bool ApplyStatus(std::string_view grants, bool subscriptionOnly = false);
    // KZDUserData.Save, when the program bound it.
    static void SaveUserData();

private:
    bool listening_ = false;
};

}  // namespace Kuzo
