// KZDTesting: the A/B-test level configuration a build may carry as the built-in text "config/ABLevel". It is
// loaded once per Init; nothing reads it yet, and its records have no fields.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/base/kz_singleton.h"

namespace Kuzo {

struct ABLevel {};
struct ABLevels {};

class KZDTesting : public KZSingleton<KZDTesting> {
public:
    // Reads the built-in text when there is one; an object text replaces abLevelConfigs, anything else is
    // logged and changes nothing.
    void getLocalABLevel();

    std::shared_ptr<ABLevels> abLevelConfigs;
    std::vector<ABLevel> levelArr;
    const std::string LOCAL = "LOCAL";
    const std::string UNDIFIND = "UNDIFIND";
    const std::string USEDATE_ABLVID = "USEDATE_ABLVID";

    static constexpr const char* kResourcePath = "config/ABLevel";
};

}  // namespace Kuzo
