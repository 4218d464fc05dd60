// ThemeHooks: what the theme collections ask of the layers above the app: the not-enough-coins pop-up (a
// screen) and the resource and skin analytics (the SDK's game-side wrappers). The program sets them when it
// starts; a hook left unset does nothing. Analytics texts are the SDK's member names ("coin", "buySkin").
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/operations/kzc_ops_node.h"

namespace solitaire {

struct ThemeHooks {
    // Opens the not-enough-coins pop-up for an operations node.
    static inline std::function<void(Kuzo::KZCOPSNode node)> OpenNoCoinPanel;
    // A resource spent: its kind, what it was spent on, the amount and the stock left.
    static inline std::function<void(const std::string& resType, const std::string& useTo, int32_t value,
                                     int32_t stock)>
        CommonResUse;
    // A resource gained: its text, where it came from, the amount and the stock.
    static inline std::function<void(const std::string& resource, const std::string& getFrom, int32_t value,
                                     int32_t stock)>
        TopicResGet;
    // A process event: its name and text.
    static inline std::function<void(const std::string& name, const std::string& text)> ProcessOn;

    static void Reset() {
        OpenNoCoinPanel = nullptr;
        CommonResUse = nullptr;
        TopicResGet = nullptr;
        ProcessOn = nullptr;
    }
};

}  // namespace solitaire
