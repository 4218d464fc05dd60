// KZOPSItem: one operations item chosen for a node, holding the configuration's own row of the item.
#pragma once

#include <memory>
#include <string>

#include "sdk/operations/kzop_strategy_model.h"

namespace Kuzo {

class KZOPSItem {
public:
    // Writes node into the row's NODE.
    KZOPSItem(std::string node, std::shared_ptr<KZOPSItemModel> row, std::string opsNodeParams = {});

    std::string m_Node;           // the node the item was chosen for
    std::string m_OpsNodeParams;  // the query's node parameters; empty for none
    std::shared_ptr<KZOPSItemModel> m_KZOPSItemModel;
};

}  // namespace Kuzo
