/*
 * Keeps a table from sheet class names to factories and reads sheet assets with it. ReadSheet
 * takes the class from the catalog entry, lets Make create the sheet, then parses the JSON and
 * hands "_rows" to the sheet itself. Threads share the table under a lock, and a class must be
 * registered before its sheets are read.
 */
#include "engine/assets/sheet_asset.h"

#include <map>
#include <mutex>
#include <shared_mutex>

#include "engine/assets/asset_types.h"

namespace engine {
namespace {

// Well above the largest sheet of the game (the text sheet, with every language).
constexpr json::ParseLimits kSheetLimits{32u << 20};

struct Registry {
    std::shared_mutex mutex;
    std::map<std::string, SheetTypes::Factory, std::less<>> factories;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

}  // namespace

void SheetTypes::Register(std::string sheetClass, Factory make) {
    auto& r = TheRegistry();
    std::unique_lock lock(r.mutex);
    // Registering a class again replaces its factory.
    r.factories[std::move(sheetClass)] = std::move(make);
}

bool SheetTypes::Has(std::string_view sheetClass) {
    auto& r = TheRegistry();
    std::shared_lock lock(r.mutex);
    return r.factories.find(sheetClass) != r.factories.end();
}

std::shared_ptr<SheetAsset> SheetTypes::Make(std::string_view sheetClass) {
    Factory make;
    {
        auto& r = TheRegistry();
        std::shared_lock lock(r.mutex);
        auto it = r.factories.find(sheetClass);
        if (it == r.factories.end()) return nullptr;
        // The factory is copied and called after the lock is released, so it may use the registry
        // itself without a deadlock.
        make = it->second;
    }
    auto sheet = make();
    if (sheet) sheet->sheetClass_ = std::string(sheetClass);
    return sheet;
}

std::shared_ptr<Asset> SheetTypes::ReadSheet(const AssetSource& source, std::string& error) {
    std::string sheetClass = source.location.Property("class");
    if (sheetClass.empty()) {
        error = "the catalog entry names no sheet \"class\"";
        return nullptr;
    }
    auto sheet = Make(sheetClass);
    if (!sheet) {
        error = "the sheet class " + sheetClass + " is not registered";
        return nullptr;
    }
    json::Json root;
    if (!source.ReadMainJson(root, "the sheet", kSheetLimits, error)) return nullptr;
    // A root that is not an object is never searched; the test below refuses it.
    auto rows = root.is_object() ? root.find("_rows") : root.end();
    if (!root.is_object() || rows == root.end()) {
        error = "the sheet has no \"_rows\"";
        return nullptr;
    }
    if (!sheet->ReadRows(*rows, error)) return nullptr;
    return sheet;
}

}  // namespace engine
