// sheet_builder: turns the readable sheet sources (content/sheets/<Name>.tsv) into typed JSON sheets
// {"_rows": [...]} in the asset folder, each under the address Assets/ZBundles/Configs/<Name>.asset with
// the class Zanvo.<Name>SheetData and the label "default". With --texts, the language files of that folder
// (one object of id to text per language column) become the Text sheet.
//   sheet_builder --out DIR --fragment FILE [--texts DIR] SOURCE.tsv...
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/tools/catalog_fragment.h"
#include "content/tools/tsv_table.h"

using namespace content;

namespace {

// The Text sheet's columns, in their stored order.
const char* kLanguages[] = {
    "chinesesimplified", "chinesetraditional", "english", "french",    "german", "portuguese", "spanish",
    "russian",           "japanese",           "korean",  "indonesian"};

std::string Lower(std::string s) {
    // tolower is undefined for negative values, so each char passes through unsigned char first.
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gathers one column per language file, checks each against English, then builds the rows. Sheet
// is assigned only after every check has passed; on failure the function returns false with the
// reason in error.
bool BuildTexts(const std::string& dir, nlohmann::ordered_json& sheet, std::string& error) {
    std::map<std::string, nlohmann::ordered_json> columns;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::string stem = Lower(entry.path().stem().string());
        const char* column = nullptr;
        for (auto* l : kLanguages)
            if (Lower(l) == stem) column = l;
        // A .json file whose name matches no language stops the build, so a misspelt file name
        // cannot silently leave a column empty. The comma expression stores the message and
        // returns false.
        if (!column) return error = entry.path().string() + ": no text column is named so", false;
        try {
            std::ifstream in(entry.path());
            columns[column] = nlohmann::ordered_json::parse(in);
        } catch (const std::exception& e) {
            return error = entry.path().string() + ": " + e.what(), false;
        }
        if (!columns[column].is_object())
            return error = entry.path().string() + ": not an object of texts", false;
    }
    // English is the reference for the ids, so the checks below cannot run without it.
    if (!columns.count("english")) return error = dir + ": there is no english.json", false;
    std::set<long long> ids;
    for (auto& [id, text] : columns["english"].items()) {
        long long key = 0;
        auto res = std::from_chars(id.data(), id.data() + id.size(), key);
        // The whole id must be consumed: "12a" parses as 12 but stops before the end and is
        // refused, as are an empty id and one too large for long long.
        if (res.ec != std::errc() || res.ptr != id.data() + id.size())
            return error = "english.json: the id \"" + id + "\" is not a number", false;
        ids.insert(key);
    }
    for (auto& [column, texts] : columns) {
        for (auto& [id, text] : texts.items()) {
            if (!text.is_string()) return error = column + ": the text of " + id + " is not a text", false;
            if (!columns["english"].contains(id))
                return error = column + ": the id " + id + " is not in english", false;
        }
        // Every id was just found in English, so equal counts prove that none is missing. With
        // three English ids, a file holding two of them passes the loop but fails here.
        if (texts.size() != ids.size()) return error = column + ": some ids of english are missing", false;
    }
    // An explicit array, so that a sheet without ids is stored as [] and not as null.
    auto rows = nlohmann::ordered_json::array();
    // The set yields the ids in numeric order, 2 before 10, whatever their order in the files.
    for (long long id : ids) {
        nlohmann::ordered_json row = {{"key", id}};
        std::string key = std::to_string(id);
        // A language without a file gets empty texts. Testing count first keeps columns[l] from
        // inserting a null entry that would then be read. The ordered object stores the columns in
        // the order of kLanguages.
        for (auto* l : kLanguages)
            row[l] = columns.count(l) ? columns[l][key].get<std::string>() : std::string();
        rows.push_back(row);
    }
    sheet = {{"_rows", rows}};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, fragmentPath, texts;
    std::vector<std::string> sources;
    // An option counts only if a value follows it; anything else is taken as a source path.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--fragment" && i + 1 < argc)
            fragmentPath = argv[++i];
        else if (a == "--texts" && i + 1 < argc)
            texts = argv[++i];
        else
            sources.push_back(a);
    }
    // Exit code 2 means wrong usage, 1 means that reading, checking or writing the fragment
    // failed.
    if (out.empty() || fragmentPath.empty()) {
        std::fprintf(stderr, "usage: sheet_builder --out DIR --fragment FILE [--texts DIR] SOURCE.tsv...\n");
        return 2;
    }
    // Opening an output stream does not create folders, so this must come before the first sheet
    // is written.
    std::filesystem::create_directories(out + "/sheets");
    CatalogFragment fragment;
    for (auto& source : sources) {
        // The file's stem names the output, the address and the class: Item.tsv becomes
        // sheets/Item.json, Configs/Item.asset and Zanvo.ItemSheetData.
        std::string name = std::filesystem::path(source).stem().string();
        TsvTable table;
        nlohmann::ordered_json sheet;
        std::string error;
        // ToSheet runs only if Read succeeded, so error holds the message of the step that failed.
        if (!table.Read(source, error) || !table.ToSheet(sheet, error)) {
            std::fprintf(stderr, "sheet_builder: %s\n", error.c_str());
            return 1;
        }
        // Checked before the loop below, which reads each row's key as an integer. The test for no
        // columns comes first because the others index column 0.
        if (table.Columns().empty() || table.Columns()[0].name != "key" || table.Columns()[0].type != "int") {
            std::fprintf(stderr, "sheet_builder: %s: the first column must be key:int\n", source.c_str());
            return 1;
        }
        // Keys must be unique within a sheet; insert reports false in second for one already seen.
        std::set<long long> keys;
        for (auto& row : sheet["_rows"])
            if (!keys.insert(row["key"].get<long long>()).second) {
                std::fprintf(stderr, "sheet_builder: %s: the key %lld is used twice\n", source.c_str(),
                             row["key"].get<long long>());
                return 1;
            }
        // The path is relative to the output folder: the stream adds the folder, while the
        // fragment records the path without it.
        std::string file = "sheets/" + name + ".json";
        std::ofstream(out + "/" + file) << sheet.dump() << "\n";
        fragment.Add("Assets/ZBundles/Configs/" + name + ".asset", file, "sheet", {"default"},
                     {{"class", "Zanvo." + name + "SheetData"}});
    }
    // The Text sheet skips the key checks above, since BuildTexts takes its keys from a set of
    // numbers.
    if (!texts.empty()) {
        nlohmann::ordered_json sheet;
        std::string error;
        if (!BuildTexts(texts, sheet, error)) {
            std::fprintf(stderr, "sheet_builder: %s\n", error.c_str());
            return 1;
        }
        std::ofstream(out + "/sheets/Text.json") << sheet.dump() << "\n";
        fragment.Add("Assets/ZBundles/Configs/Text.asset", "sheets/Text.json", "sheet", {"default"},
                     {{"class", "Zanvo.TextSheetData"}});
    }
    // The fragment is written last, so a bad source or text file ends the run before it is
    // reached.
    return fragment.Write(fragmentPath) ? 0 : 1;
}
