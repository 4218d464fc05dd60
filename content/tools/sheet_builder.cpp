// sheet_builder: turns the readable sheet sources (content/sheets/<Name>.tsv) into typed JSON sheets
// {"_rows": [...]} in the asset folder, each under the address Assets/ZBundles/Configs/<Name>.asset with
// the class Zanvo.<Name>SheetData and the label "default".
//   sheet_builder --out DIR --fragment FILE SOURCE.tsv...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/tools/catalog_fragment.h"
#include "content/tools/tsv_table.h"

using namespace content;

int main(int argc, char** argv) {
    std::string out, fragmentPath;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--fragment" && i + 1 < argc)
            fragmentPath = argv[++i];
        else
            sources.push_back(a);
    }
    if (out.empty() || fragmentPath.empty()) {
        std::fprintf(stderr, "usage: sheet_builder --out DIR --fragment FILE SOURCE.tsv...\n");
        return 2;
    }
    std::filesystem::create_directories(out + "/sheets");
    CatalogFragment fragment;
    for (auto& source : sources) {
        std::string name = std::filesystem::path(source).stem().string();
        TsvTable table;
        nlohmann::ordered_json sheet;
        std::string error;
        if (!table.Read(source, error) || !table.ToSheet(sheet, error)) {
            std::fprintf(stderr, "sheet_builder: %s\n", error.c_str());
            return 1;
        }
        if (table.Columns().empty() || table.Columns()[0].name != "key" || table.Columns()[0].type != "int") {
            std::fprintf(stderr, "sheet_builder: %s: the first column must be key:int\n", source.c_str());
            return 1;
        }
        std::set<long long> keys;
        for (auto& row : sheet["_rows"])
            if (!keys.insert(row["key"].get<long long>()).second) {
                std::fprintf(stderr, "sheet_builder: %s: the key %lld is used twice\n", source.c_str(),
                             row["key"].get<long long>());
                return 1;
            }
        std::string file = "sheets/" + name + ".json";
        std::ofstream(out + "/" + file) << sheet.dump() << "\n";
        fragment.Add("Assets/ZBundles/Configs/" + name + ".asset", file, "sheet", {"default"},
                     {{"class", "Zanvo." + name + "SheetData"}});
    }
    return fragment.Write(fragmentPath) ? 0 : 1;
}
