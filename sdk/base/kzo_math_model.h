// KZOMathModel: one condition of the config-text syntax, {KEY SYMBOL VALUE}, as read by KZUtil::ParseMathDic.
#pragma once

#include <string>

namespace Kuzo {

struct KZOMathModel {
    std::string KEY;
    std::string SYMBOL;
    std::string VALUE;
    bool operator==(const KZOMathModel&) const = default;
};

}  // namespace Kuzo
