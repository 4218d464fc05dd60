/*
 * Hands the SDK's push calls a node's name and, for scheduling, a whole number of seconds; both
 * methods build the name the same way, so a cancel names what was scheduled.
 */
#include "app/notifications/notific_module.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "sdk/facade/kuzo_sdk.h"

namespace solitaire {
namespace {

int32_t WholeSeconds(std::chrono::duration<double> delay) {
    double seconds = std::trunc(delay.count());
    if (std::isnan(seconds)) return 0;
    constexpr double kLow = std::numeric_limits<int32_t>::min(), kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(seconds < kLow ? kLow : seconds > kHigh ? kHigh : seconds);
}

}  // namespace

void NotificModule::SetPush(Kuzo::KZCOPSNode node, std::chrono::duration<double> delay) {
    Kuzo::KuzoSDK::PushAddNotific(std::string(Kuzo::NameOf(node)), WholeSeconds(delay), 0);
}

void NotificModule::CanclePush(Kuzo::KZCOPSNode node) {
    Kuzo::KuzoSDK::PushCancelNotific(std::string(Kuzo::NameOf(node)));
}

}  // namespace solitaire
