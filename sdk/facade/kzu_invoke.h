// KZUInvoke: the request wrappers of analytics, ads and purchases. Each sends the request of its code; in
// editor emulation most answer locally instead (a log line, yes, or the answer raised as a callback inside
// the call, as if the host had given it).
#pragma once

#include <cstdint>
#include <string>

#include "sdk/base/kz_hashtable.h"

namespace Kuzo {

class KZUInvoke {
public:
    KZUInvoke() = delete;

    // A null table sends nothing.
    static void _GaEvent(const KZHashtable* ht);
    static void _GaUserEvent(const std::string& msg);
    static void _GaAdjustEvent(const std::string& msg);
    static void _GaFirebaseEvent(const std::string& msg);

    static bool _HasNAd(const std::string& node);
    static void _AdNgsShow(const std::string& node);
    static void _AdSplashShow(const std::string& node);
    static bool _HasVideoAd(const std::string& node);
    static void _AdVideoShow(const std::string& node);
    static bool _HasNativeAd(const std::string& node);
    static void _AdBannerShow(bool isBottom);
    static void _AdNativeShow(const std::string& node, int32_t width, int32_t height, int32_t x, int32_t y);

    // An empty product id answers "" without a request.
    static std::string _IapGetPrice(const std::string& msg);
    static void _IapBuy(const std::string& msg);
    static void _IapRestore();
    static std::string GetOnlineConfig(const std::string& key);

    // The settings-store integer "OPSUserProperty_" + name.
    static void _OPSSetUserProperty(const std::string& name, int32_t value);
    static int32_t _OPSGetUserProperty(const std::string& name);
};

}  // namespace Kuzo
