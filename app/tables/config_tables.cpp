/*
 * Registers the sheet classes listed in ConfigTables, each under the class name derived from its
 * type.
 */
#include "app/tables/config_tables.h"

#include "engine/assets/sheet_asset.h"

namespace Zanvo {
namespace {

template <class... Sheets>
void RegisterEach(std::tuple<Sheets...>*) {
    (engine::SheetTypes::Register<Sheets>(ZSheetData::ClassName(ZType::Of<Sheets>())), ...);
}

}  // namespace

void RegisterConfigTables() {
    // The null pointer only carries the tuple's type; no sheet is created.
    RegisterEach(static_cast<ConfigTables*>(nullptr));
}

}  // namespace Zanvo
