/*
 * Connects the SDK's hook table to the analytics events and the user statistics, so that the SDK
 * side can call them without depending on their classes. The handlers capture nothing and fetch
 * their singleton when they run. The last step installs the record that KZOPSUserData::Current()
 * hands to the user portrait, so registration has to come before the first portrait read that
 * should see it.
 */
#include "sdk/events/event_hooks.h"

#include "sdk/events/kzd_event.h"
#include "sdk/events/kzd_strategy_user_data.h"
#include "sdk/events/kzd_user_data.h"
#include "sdk/facade/kz_hooks.h"

namespace Kuzo {

void RegisterEventHooks() {
    auto& hooks = KZHooks::Get();
    hooks.eventInit = [] { KZDEvent::Instance().Init(); };
    hooks.userDataSave = [] { KZDUserData::GetInstance().Save(); };
    hooks.sendAllEvent = [] { KZDEvent::Instance().SendAllEvent(); };
    hooks.iapVerified = [](const std::string& productId, bool verified) {
        KZDEvent::Instance().iapSuccess(productId, verified);
    };
    hooks.adRevenue = [](double revenue) { KZDUserData::GetInstance().AddAdRevenue(revenue); };
    // Adds to the running total, so the caller must pass the seconds since its last report, not a
    // total.
    hooks.onlineTime = [](int64_t seconds) { KZDUserData::GetInstance().current_onlineTimes += seconds; };
    hooks.opsShow = [](const std::string& id, const std::string& style, const std::string& node,
                       const std::string& params) { KZDEvent::Instance().opsShow(id, style, node, params); };
    hooks.opsClick = [](const std::string& id, const std::string& style, const std::string& node,
                        const std::string& params) {
        KZDEvent::Instance().opsClick(id, style, node, params);
    };
    hooks.opsSuccess = [](const std::string& id, const std::string& style, const std::string& node,
                          const std::string& params) {
        KZDEvent::Instance().opsSuccess(id, style, node, params);
    };
    // The strategy engine reads and writes the saved record.
    KZOPSUserData::SetCurrent(std::make_shared<KZDStrategyUserData>());
}

}  // namespace Kuzo
