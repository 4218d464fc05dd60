// KZHooks: the SDK's parts that the facade's start-up, Init and standing handlers call into, bound late. Each
// part sets its entries when the program registers it; an entry left empty does nothing, so the facade never
// waits on a part that is not there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/facade/kuzo_sdk.h"

namespace Kuzo {

struct KZHooks {
    // An operations-item report: id, style, node, node parameters.
    using OpsReport = std::function<void(const std::string& opsID, const std::string& opsStyle,
                                         const std::string& opsNode, const std::string& opsNodeParams)>;

    // Start-up.
    std::function<void()> personaInitData;  // KZOPersona.InitData
    std::function<void()> eventInit;        // KZDEvent.Init: gap clock and event sending
    std::function<void()> strategyInit;     // KZOPStrategy.Init, also at every Init
    std::function<std::string()> strategyGameName;
    // Init.
    std::function<void()> iapInit;              // KZUIAP.Init: listeners 275 and 276
    std::function<std::string()> strategyIaps;  // KZOPStrategy.GetIaps: "id|TYPE,..."
    std::function<void()> opsInit;              // activates the operations items of node "init"
    // Standing handlers and focus.
    std::function<void()> userDataSave;                                            // KZDUserData.Save
    std::function<void()> sendAllEvent;                                            // KZDEvent.SendAllEvent
    std::function<void(const std::string& productId, bool verified)> iapVerified;  // KZDEvent.iapSuccess
    std::function<void(int32_t noticeId)> pushOpened;  // PUSHLIST row: opsClick, then opsSuccess
    std::function<void(double revenue)> adRevenue;     // today_ltv, current_ltv, USER_F_LTV
    std::function<void(int64_t seconds)> onlineTime;   // added to current_onlineTimes
    // Analytics of operations items: KZDEvent.opsShow, opsClick, opsSuccess.
    OpsReport opsShow;
    OpsReport opsClick;
    OpsReport opsSuccess;

    // The program's bindings.
    static KZHooks& Get();
};

}  // namespace Kuzo
