// KZHooks: the SDK's parts that the facade's start-up, Init and standing handlers call into, bound late. Each
// part sets its entries when the program registers it; an entry left empty does nothing, so the facade never
// waits on a part that is not there.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/base/kz_hashtable.h"
#include "sdk/facade/kuzo_sdk.h"

namespace Kuzo {

struct KZHooks {
    // An operations-item report: id, style, node, node parameters.
    using OpsReport = std::function<void(const std::string& opsID, const std::string& opsStyle,
                                         const std::string& opsNode, const std::string& opsNodeParams)>;

    // One row of the strategy configuration's event list: an auto-post of a token to a platform, once or
    // every time its condition holds for a user ("user") or for the event ("event").
    struct EventListRow {
        std::string PLATFORM;
        std::string TOKEN;
        std::string TYPE;
        std::string ONCE;
        std::string CONDITION;
    };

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
    // What analytics ask of the strategy engine.
    std::function<std::vector<EventListRow>()> eventList;  // KZOPStrategy.GetEventList
    // KZOPSCondition.AnalyzingCondition: a condition judged for the user (no event) or against an event.
    std::function<bool(const std::string& condition, const KZHashtable* event)> analyzingCondition;
    std::function<void()> tendAction;  // KZOPSTend.TendAction, after every event
    // The PRICE of the purchase list's row for a store product id; none when the product is not listed.
    std::function<std::optional<std::string>(const std::string& productId)> iapPrice;

    // The program's bindings.
    static KZHooks& Get();
};

}  // namespace Kuzo
