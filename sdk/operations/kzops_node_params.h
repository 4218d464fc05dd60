// KZOPSNodeParams: whether a node row's NODE_PARAMS admit the parameters of a query.
#pragma once

#include <string_view>

#include "sdk/base/kz_singleton.h"

namespace Kuzo {

class KZOPSNodeParams : public KZSingleton<KZOPSNodeParams> {
public:
    // Without parameters only rows without NODE_PARAMS take part; with them, a row takes part when every
    // piece of its NODE_PARAMS lists them among its alternatives (an empty list admits anything).
    bool AnalyzingNodeParams(std::string_view nodeParams, std::string_view model) const;
    // Whether one of the alternatives "a|b|c" of comparedValue is value; false for an empty comparedValue.
    static bool GetCompareResult_Equal(std::string_view value, std::string_view comparedValue);
};

}  // namespace Kuzo
