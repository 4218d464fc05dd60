// KZOPSNode: the node query of the strategy engine, made per query. GetOPSItem walks the node's rows:
// the row's node parameters, condition and calculation limits, then its references ("glPart" lets another
// node decide first, "defaultFill" names the node that fills in), then the weighted pick over its STRATEGY
// filtered by each item's condition, the remove-ads state and its group's activation window. The result is
// the item to run, or null.
//
// A row's decision is an item ID, "jump" (no item, and no further row is tried), or empty (this row yields
// nothing; the next row is tried); none when the row's condition does not hold.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/operations/kzop_strategy_model.h"
#include "sdk/operations/kzops_item.h"

namespace Kuzo {

class KZOPSNode {
public:
    explicit KZOPSNode(std::string opsNodeParams = {});

    // strategyIndex is not read.
    std::shared_ptr<KZOPSItem> GetOPSItem(const std::string& nodeName, int32_t strategyIndex = -1);
    // One item per numbered node nodeName_1, nodeName_2, ... up to the first number without a row.
    std::vector<std::shared_ptr<KZOPSItem>> GetOPSItemList(const std::string& nodeName);
    // Activates the windows of the qualifying items the node's STRATEGY lists; shows nothing.
    void SetOPSItemActivate(const std::string& nodeName);
    // The decision of one row.
    std::optional<std::string> GetOPSStrategyID(const std::string& nodeName, const KZOPSNodeModel* row);
    // The filtered weighted pick over a STRATEGY text: an ID, or empty.
    std::string AnalyzingStrategy(std::string_view strategy);

    std::string m_NodeName;       // the node of the last GetOPSItem
    std::string m_OpsNodeParams;  // empty for none

    // References followed from one row at most; a longer chain is treated as a loop.
    static constexpr size_t kMaxReferenceDepth = 8;

private:
    std::optional<std::string> StrategyID(const std::string& nodeName, const KZOPSNodeModel* row,
                                          std::vector<std::string>& chain);
    // The decision of the first row of the referenced node, or "jump" when that would close a loop.
    std::optional<std::string> Follow(std::string_view kind, const std::string& other,
                                      std::vector<std::string>& chain);
    // Remove-ads or a subscription keeps interstitials and banners out.
    static bool AdsBlocked(const KZOPSItemModel& item, const std::string& id);
};

}  // namespace Kuzo
