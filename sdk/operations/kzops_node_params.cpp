/*
 * Admits a row when all pieces of its NODE_PARAMS accept the query's parameters: pieces combine as
 * "and", the alternatives inside one piece as "or".
 */
#include "sdk/operations/kzops_node_params.h"

#include "sdk/base/kz_util.h"

namespace Kuzo {

bool KZOPSNodeParams::AnalyzingNodeParams(std::string_view nodeParams, std::string_view model) const {
    if (nodeParams.empty()) return model.empty();
    // Only VALUE is compared; no other part of a piece matters.
    for (const auto& piece : KZUtil::Instance().ParseMathDic(model))
        if (!GetCompareResult_Equal(nodeParams, piece.VALUE)) return false;
    return true;
}

bool KZOPSNodeParams::GetCompareResult_Equal(std::string_view value, std::string_view comparedValue) {
    return AnyAlternative(comparedValue,
                          [value](std::string_view alternative) { return alternative == value; });
}

}  // namespace Kuzo
