/*
 * Loads the strategy configuration and answers lookups on it. Init offers Load the online text
 * first and the built-in one second. Load parses the text, fills a new model and splits its node
 * rows before it replaces the model in force, then rebuilds the item index from it. The getters
 * fall back to an empty table, so the searches built on them need no test for a missing model.
 * Items are found through the index, nodes, pushes and products by a scan in table order.
 */
#include "sdk/operations/kzop_strategy.h"

#include "engine/assets/resources.h"
#include "sdk/base/kz_log.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kzu_constants.h"

namespace Kuzo {
namespace {

using engine::json::Json;

template <class Row>
const KZOPStrategy::Table<Row>& Empty() {
    // Static because the getters return references that must outlive the call; each row type has
    // its own empty table.
    static const KZOPStrategy::Table<Row> empty;
    return empty;
}

// Rows that are not objects (null, a text) are dropped before the rows are read.
void DropRowsThatAreNotObjects(Json& json, std::string_view source) {
    for (auto& [table, rows] : json.items()) {
        if (!rows.is_array()) continue;
        size_t before = rows.size();
        // The kept rows move over in their order, and the difference in size gives the logged
        // number: 5 entries with 2 nulls among them log 2.
        Json kept = Json::array();
        for (auto& row : rows)
            if (row.is_object()) kept.push_back(std::move(row));
        if (kept.size() != before)
            KZLog::Log_Warning(" strategy configuration " + std::string(source) + ": " +
                               std::to_string(before - kept.size()) + " rows of " + table +
                               " are not objects and are left out");
        rows = std::move(kept);
    }
}

// A row naming several nodes ("a,b") becomes one row per name, in its place; rows without a name go.
KZOPStrategy::Table<KZOPSNodeModel> ExpandNodes(const KZOPStrategy::Table<KZOPSNodeModel>& rows) {
    KZOPStrategy::Table<KZOPSNodeModel> out;
    for (const auto& row : rows) {
        if (!row || row->NODE.empty()) continue;
        if (row->NODE.find(',') == std::string::npos) {
            // A row with one name is passed on as it is; only split rows are copied, since each
            // needs its own NODE.
            out.push_back(row);
            continue;
        }
        std::string_view names = row->NODE;
        while (true) {
            // For "a,b" the first pass finds the comma at 1, stores "a" and leaves "b"; the second
            // finds none, so substr takes the rest and the loop ends.
            size_t comma = names.find(',');
            auto copy = std::make_shared<KZOPSNodeModel>(*row);
            copy->NODE = std::string(names.substr(0, comma));
            out.push_back(std::move(copy));
            if (comma == std::string_view::npos) break;
            names.remove_prefix(comma + 1);
        }
    }
    return out;
}

template <class Row, class Pred>
std::shared_ptr<Row> FirstWhere(const KZOPStrategy::Table<Row>& rows, Pred pred) {
    for (const auto& row : rows)
        if (row && pred(*row)) return row;
    return nullptr;
}

}  // namespace

void KZOPStrategy::Init() {
    std::string online = KuzoSDK::Invoke(KZCode::kOnlineConfig, kOnlineKey);
    std::string path = kResourcePrefix + KuzoSDK::UTGetSDKPlatfrom();
    // A false result from Load sends an unusable online text on to the built-in one; an empty text
    // is not tried at all.
    if (!online.empty() && Load(online, "online")) return;
    auto builtIn = engine::Resources::LoadText(path);
    if (!builtIn || builtIn->empty()) {
        KZLog::Log_Error(" 请检查本地配置 ------ " + path);
        return;
    }
    Load(*builtIn, path);
}

bool KZOPStrategy::Load(std::string_view text, std::string_view source) {
    // The last argument turns parse exceptions off, so a syntax error comes back as a discarded
    // value.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        KZLog::Log_Error(" strategy configuration " + std::string(source) +
                         " is not a JSON object; the tables in force stay");
        return false;
    }
    // Done before the rows are read, because GetIaps and GetVersion dereference their rows without
    // a null test.
    DropRowsThatAreNotObjects(json, source);
    auto model = std::make_shared<KZOPStrategyModel>();
    auto report = engine::json::FromJson(json, *model);
    for (const auto& warning : report.warnings)
        KZLog::Log_Warning(" strategy configuration " + std::string(source) + ": " + warning +
                           ", read as empty");
    model->OPSNODE = ExpandNodes(model->OPSNODE);
    m_KZOPStrategyModel = std::move(model);
    // The index still holds rows of the replaced model, so it is emptied first. emplace does not
    // overwrite, which keeps the first of two rows with the same ID.
    itemsById_.clear();
    for (const auto& row : m_KZOPStrategyModel->OPSITEMLIST)
        if (row && !row->ID.empty()) itemsById_.emplace(row->ID, row);
    return true;
}

const KZOPStrategy::Table<KZOPSNodeModel>& KZOPStrategy::GetNode() const {
    return m_KZOPStrategyModel ? m_KZOPStrategyModel->OPSNODE : Empty<KZOPSNodeModel>();
}

const KZOPStrategy::Table<KZOPSItemModel>& KZOPStrategy::GetItemList() const {
    return m_KZOPStrategyModel ? m_KZOPStrategyModel->OPSITEMLIST : Empty<KZOPSItemModel>();
}

const KZOPStrategy::Table<KZOAdjustModel>& KZOPStrategy::GetEventList() const {
    return m_KZOPStrategyModel ? m_KZOPStrategyModel->EVENTLIST : Empty<KZOAdjustModel>();
}

const KZOPStrategy::Table<KZOIapModel>& KZOPStrategy::GetIAPList() const {
    return m_KZOPStrategyModel ? m_KZOPStrategyModel->IAPLIST : Empty<KZOIapModel>();
}

const KZOPStrategy::Table<KZOPSPushModel>& KZOPStrategy::GetPushList() const {
    return m_KZOPStrategyModel ? m_KZOPStrategyModel->PUSHLIST : Empty<KZOPSPushModel>();
}

const KZOPStrategy::Table<KZOPSTendModel>& KZOPStrategy::GetTendList() const {
    return m_KZOPStrategyModel ? m_KZOPStrategyModel->TENDLIST : Empty<KZOPSTendModel>();
}

std::shared_ptr<KZOPSNodeModel> KZOPStrategy::GetOPSNodeByName(std::string_view node) const {
    // Comparing the whole text is enough because Load has already split the rows that name several
    // nodes.
    return FirstWhere(GetNode(), [&](const KZOPSNodeModel& row) { return row.NODE == node; });
}

std::shared_ptr<KZOPSItemModel> KZOPStrategy::GetOPSItemByName(std::string_view id) const {
    if (id.empty()) return nullptr;
    auto it = itemsById_.find(id);
    return it == itemsById_.end() ? nullptr : it->second;
}

std::string KZOPStrategy::GetVersion() const {
    if (!m_KZOPStrategyModel || m_KZOPStrategyModel->VERSION.empty()) return "";
    return m_KZOPStrategyModel->VERSION.front()->info;
}

std::string KZOPStrategy::GetGameName() const {
    if (!m_KZOPStrategyModel || m_KZOPStrategyModel->VERSION.empty()) return "";
    return m_KZOPStrategyModel->VERSION.front()->gameName;
}

std::shared_ptr<KZOPSPushModel> KZOPStrategy::GetPushModel(std::string_view id) const {
    if (id.empty()) return nullptr;
    // The row's number becomes text, not the other way round: "7" finds ID 7, while "07" finds
    // nothing.
    return FirstWhere(GetPushList(), [&](const KZOPSPushModel& row) { return std::to_string(row.ID) == id; });
}

std::shared_ptr<KZOIapModel> KZOPStrategy::GetIapModel(std::string_view productID) const {
    // An empty ID would match a row whose column for this platform is blank, so it is turned away
    // first.
    if (productID.empty()) return nullptr;
    return FirstWhere(GetIAPList(), [&](const KZOIapModel& row) { return ProductId(row) == productID; });
}

std::string KZOPStrategy::GetIaps() const {
    std::string out;
    for (const auto& row : GetIAPList()) {
        if (!out.empty()) out += ',';
        out += ProductId(*row) + "|" + row->TYPE;
    }
    return out;
}

std::string KZOPStrategy::GetBuyID(std::string_view type, std::string_view price) const {
    if (type.empty() || price.empty()) return "";
    // Prices compare as texts, so "5.99" does not match "5.990". A row refused for its missing
    // RESTORE_ITEM does not end the scan; a later one can still match.
    auto row = FirstWhere(GetIAPList(), [&](const KZOIapModel& r) {
        return r.TYPE == type && r.PRICE == price && (type == "inApp" || !r.RESTORE_ITEM.empty());
    });
    return row ? ProductId(*row) : "";
}

const std::string& KZOPStrategy::ProductId(const KZOIapModel& row) {
    // Relies on the Android variants having lower values than the iOS ones. The returned reference
    // points into row and lives no longer than it.
    bool android =
        static_cast<int32_t>(KZUPlatform::m_KZCPlatform) <= static_cast<int32_t>(KZCPlatform::Android_Open);
    return android ? row.ANDROID : row.IOS;
}

}  // namespace Kuzo
