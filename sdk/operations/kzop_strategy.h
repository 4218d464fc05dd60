// KZOPStrategy: the strategy configuration of the run. Init reads the host's online text, or else the
// built-in text "KZConfig/OP_STRATEGY_" + the build variant, and keeps the parsed tables until the next
// Init that finds a valid text. A text that is not a JSON object is logged and the next source is tried;
// with none the tables in force stay. Lookups never fail: without a configuration every table is empty.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/base/kz_singleton.h"
#include "sdk/operations/kzop_strategy_model.h"

namespace Kuzo {

class KZOPStrategy : public KZSingleton<KZOPStrategy> {
public:
    template <class Row>
    using Table = std::vector<std::shared_ptr<Row>>;

    void Init();
    // Puts the configuration of the text in force; false, logged and changing nothing, when the text is not
    // a JSON object. source names the text in the logs.
    bool Load(std::string_view text, std::string_view source);

    // OPSNODE with every row that names several nodes split into one row per name.
    const Table<KZOPSNodeModel>& GetNode() const;
    const Table<KZOPSItemModel>& GetItemList() const;
    const Table<KZOAdjustModel>& GetEventList() const;
    const Table<KZOIapModel>& GetIAPList() const;
    const Table<KZOPSPushModel>& GetPushList() const;
    const Table<KZOPSTendModel>& GetTendList() const;

    // The first row of that node; null when there is none.
    std::shared_ptr<KZOPSNodeModel> GetOPSNodeByName(std::string_view node) const;
    // The first row with that ID; null for an empty id.
    std::shared_ptr<KZOPSItemModel> GetOPSItemByName(std::string_view id) const;
    // Of the first VERSION row; "" without one.
    std::string GetVersion() const;
    std::string GetGameName() const;
    // The first PUSHLIST row whose ID in decimal is id.
    std::shared_ptr<KZOPSPushModel> GetPushModel(std::string_view id) const;
    // The first IAPLIST row whose product ID on this platform is productID.
    std::shared_ptr<KZOIapModel> GetIapModel(std::string_view productID) const;
    // "productId|TYPE" for every IAPLIST row, joined by ",".
    std::string GetIaps() const;
    // The product ID of the first IAPLIST row of that type and price; a row not of type "inApp" also needs a
    // RESTORE_ITEM. "" when none qualifies.
    std::string GetBuyID(std::string_view type, std::string_view price) const;

    // The product ID a row has on this platform (the Android column on the Android build variants).
    static const std::string& ProductId(const KZOIapModel& row);

    std::shared_ptr<KZOPStrategyModel> m_KZOPStrategyModel;

    static constexpr const char* kOnlineKey = "_Config_KZO_NEW";
    static constexpr const char* kResourcePrefix = "KZConfig/OP_STRATEGY_";

private:
    std::map<std::string, std::shared_ptr<KZOPSItemModel>, std::less<>> itemsById_;  // first row per ID
};

}  // namespace Kuzo
