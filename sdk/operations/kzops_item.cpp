#include "sdk/operations/kzops_item.h"

namespace Kuzo {

KZOPSItem::KZOPSItem(std::string node, std::shared_ptr<KZOPSItemModel> row, std::string opsNodeParams)
    : m_Node(std::move(node)), m_OpsNodeParams(std::move(opsNodeParams)), m_KZOPSItemModel(std::move(row)) {
    if (m_KZOPSItemModel) m_KZOPSItemModel->NODE = m_Node;
}

}  // namespace Kuzo
