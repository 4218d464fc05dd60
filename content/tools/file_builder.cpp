// file_builder: copies the hand-written content that content/files.tsv lists (fonts, templates) into the
// asset folder, refusing a JSON file that does not parse, and writes their catalog entries.
//   file_builder --files files.tsv --source DIR --out DIR --fragment FILE
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/tools/catalog_fragment.h"
#include "content/tools/tsv_table.h"

using namespace content;

// Copies each file named in a table from the source folder to the output folder and collects one
// catalog entry per row. Rows are handled in order and the first unreadable or unparsable file
// ends the run with 1; copies made before it stay, but the fragment is not written, as that
// happens only after the last row. Missing options give 2.
int main(int argc, char** argv) {
    std::string files, source, out, fragmentPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i];
        if (k == "--files")
            files = argv[i + 1];
        else if (k == "--source")
            source = argv[i + 1];
        else if (k == "--out")
            out = argv[i + 1];
        else if (k == "--fragment")
            fragmentPath = argv[i + 1];
    }
    if (files.empty() || source.empty() || out.empty() || fragmentPath.empty()) {
        std::fprintf(stderr, "usage: file_builder --files FILE --source DIR --out DIR --fragment FILE\n");
        return 2;
    }
    TsvTable table;
    std::string error;
    if (!table.Read(files, error)) {
        std::fprintf(stderr, "file_builder: %s\n", error.c_str());
        return 1;
    }
    CatalogFragment fragment;
    for (size_t r = 0; r < table.RowCount(); ++r) {
        std::string file = table.Cell(r, "file");
        std::ifstream in(source + "/" + file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // A failed open shows here. An empty file passes, because copying nothing marks bytes as
        // failed and not in.
        if (!in) {
            std::fprintf(stderr, "file_builder: %s/%s cannot be read\n", source.c_str(), file.c_str());
            return 1;
        }
        // The false argument makes parse return a discarded value instead of throwing. The size
        // test comes first so that the subtraction in substr cannot wrap round on a short name.
        if (file.size() > 5 && file.substr(file.size() - 5) == ".json" &&
            nlohmann::json::parse(bytes.str(), nullptr, false).is_discarded()) {
            std::fprintf(stderr, "file_builder: %s/%s does not parse\n", source.c_str(), file.c_str());
            return 1;
        }
        auto target = std::filesystem::path(out) / file;
        // The file cell may name subfolders, which ofstream would not create itself.
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << bytes.str();
        nlohmann::ordered_json labels;
        TsvTable::Convert("list<string>", table.Cell(r, "labels"), labels, error);
        fragment.Add(table.Cell(r, "address"), file, table.Cell(r, "type"),
                     labels.get<std::vector<std::string>>());
    }
    return fragment.Write(fragmentPath) ? 0 : 1;
}
