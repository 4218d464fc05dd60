// The sheet builder turns readable sheet sources into typed sheets by the config sheets' own cell rules:
// empty list pieces skipped, colour parts clamped and missing ones full, missing vector parts 0, booleans
// false only when empty or "0"; a cell with a part that does not convert stops the build, naming it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/test_app.h"

namespace {

struct Build {
    int status = -1;
    std::string errors;
    nlohmann::json sheet;
};

// Runs the builder on one source named Cells.tsv.
Build RunBuilder(const std::string& source) {
    std::filesystem::path dir = testing_support::MakeTempDir("sheet-builder");
    std::ofstream(dir / "Cells.tsv") << source;
    std::string command = std::string(SOLITAIRE_SHEET_BUILDER) + " --out " + dir.string() + " --fragment " +
                          (dir / "fragment.json").string() + " " + (dir / "Cells.tsv").string() + " 2> " +
                          (dir / "errors.txt").string();
    Build build;
    build.status = std::system(command.c_str());
    std::stringstream errors;
    errors << std::ifstream(dir / "errors.txt").rdbuf();
    build.errors = errors.str();
    if (std::ifstream in(dir / "sheets" / "Cells.json"); in) build.sheet = nlohmann::json::parse(in);
    std::filesystem::remove_all(dir);
    return build;
}

}  // namespace

TEST(SheetBuilder, ConvertsCellsByTheConfigSheetRules) {
    struct Column {
        const char* header;
        const char* cell;
        const char* json;  // of the cell, and of an empty cell
        const char* emptyJson;
    };
    const Column columns[] = {
        {"pairs:listlist<int>", "1,2;;3", R"([{"list":[1,2]},{"list":[3]}])", "[]"},
        {"words:listlist<string>", "a,,b;;c", R"([{"list":["a","b"]},{"list":["c"]}])", "[]"},
        {"tint:color32", "300,-5", "[255,0,255,255]", "[255,255,255,255]"},
        {"shade:color", "2,0.5", "[1.0,0.5,1.0,1.0]", "[1.0,1.0,1.0,1.0]"},
        {"at:vec3", "2", "[2.0,0.0,0.0]", "[0.0,0.0,0.0]"},
        {"on:bool", "false", "true", "false"},
        {"off:bool", "0", "false", "false"},
        {"names:list<string>", "a;;b", R"(["a","b"])", "[]"},
        {"path:list<vec2>", "1,2;;3", "[[1.0,2.0],[3.0,0.0]]", "[]"},
        {"count:byte", " 7 ", "7", "0"},
        {"rate:float", "0.8", "0.8", "0.0"},
    };
    std::string header = "key:int", row = "1", empty = "2";
    for (const auto& c : columns) {
        header += std::string("\t") + c.header;
        row += std::string("\t") + c.cell;
        empty += "\t";
    }
    Build build = RunBuilder(header + "\n" + row + "\n" + empty + "\n");
    ASSERT_EQ(build.status, 0) << build.errors;
    const auto& rows = build.sheet["_rows"];
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& c : columns) {
        std::string name = std::string(c.header).substr(0, std::string(c.header).find(':'));
        EXPECT_EQ(rows[0][name].dump(), c.json) << c.header;
        EXPECT_EQ(rows[1][name].dump(), c.emptyJson) << c.header;
    }
}

TEST(SheetBuilder, ACellThatDoesNotConvertStopsTheBuildAndIsNamed) {
    const char* cells[][2] = {
        {"count:int", "x"}, {"count:byte", "256"}, {"at:vec2", "1,y"}, {"pairs:listlist<int>", "1;2,z"}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c[0]);
        Build build = RunBuilder(std::string("key:int\t") + c[0] + "\n1\t" + c[1] + "\n");
        EXPECT_NE(build.status, 0);
        EXPECT_NE(build.errors.find("Cells.tsv:2: "), std::string::npos) << build.errors;
        EXPECT_NE(build.errors.find(std::string("\"") + c[1] + "\" is not"), std::string::npos)
            << build.errors;
    }
}
