// Sheets for framework tests, read as the loader reads them: typed rows from {"_rows": [...]} into the
// sheet class, under an asset name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_types.h"
#include "engine/assets/builtin_types.h"
#include "engine/assets/sheet_asset.h"
#include "framework/core/z_type.h"
#include "framework/sheets/z_sheet_data.h"
#include "tests/support/test_app.h"

namespace testing_support {

class SheetFixture {
public:
    SheetFixture() : folder_(MakeTempDir("sheets")) { engine::RegisterBuiltinAssetTypes(); }
    ~SheetFixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    SheetFixture(const SheetFixture&) = delete;
    SheetFixture& operator=(const SheetFixture&) = delete;

    // The sheet named name holding rows (a JSON list of row objects); null, with a test failure, when the
    // rows do not read.
    template <class Sheet>
    std::shared_ptr<Sheet> Read(const std::string& name, const engine::json::Json& rows) {
        std::string sheetClass = Zanvo::ZSheetData::ClassName(Zanvo::ZType::Of<Sheet>());
        engine::SheetTypes::Register<Sheet>(sheetClass);
        std::string file = std::to_string(++count_) + ".json";
        std::ofstream(std::filesystem::path(folder_) / file) << engine::json::Json{{"_rows", rows}}.dump();
        engine::ResourceLocation location;
        location.key = "Assets/Test/" + name + ".asset";
        location.internalId = file;
        location.type = "sheet";
        location.name = name;
        location.labels = {"default"};
        location.properties = {{"class", sheetClass}};
        std::string error;
        auto sheet = std::dynamic_pointer_cast<Sheet>(engine::AssetTypes::Read(location, folder_, error));
        EXPECT_TRUE(sheet) << error;
        return sheet;
    }

    // Rows that hold only their keys.
    static engine::json::Json Keys(const std::vector<int>& keys) {
        engine::json::Json rows = engine::json::Json::array();
        for (int key : keys)
            rows.push_back({{"key", key}});
        return rows;
    }

private:
    std::string folder_;
    int count_ = 0;
};

}  // namespace testing_support
