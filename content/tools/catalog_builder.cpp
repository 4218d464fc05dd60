// catalog_builder: merges the catalog fragments of the content tools into the asset folder's catalog.json,
// refusing an address given twice or an entry whose file is missing.
//   catalog_builder --out DIR FRAGMENT.json...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

// The merged catalog is written only after the last fragment has passed its checks, so a refused
// fragment leaves an existing catalog.json as it was. Exit codes are 0 for success, 1 for a bad
// fragment and 2 for a missing --out.
int main(int argc, char** argv) {
    std::string out;
    // The ordered JSON type keeps keys as the fragments wrote them, and entries follow the order
    // of the command line.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    // Shared by all fragments, so a clash between two tools is caught as well as one inside a
    // single fragment.
    std::set<std::string> addresses;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
            continue;
        }
        std::ifstream in(a);
        nlohmann::ordered_json fragment;
        // A fragment that can't be opened ends up here too, because parsing a stream with no input
        // throws.
        try {
            in >> fragment;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "catalog_builder: %s: %s\n", a.c_str(), e.what());
            return 1;
        }
        for (auto& e : fragment) {
            std::string address = e.value("address", ""), file = e.value("file", "");
            // insert reports false in second when the address was already in the set.
            if (!addresses.insert(address).second) {
                std::fprintf(stderr, "catalog_builder: %s: the address %s is listed twice\n", a.c_str(),
                             address.c_str());
                return 1;
            }
            if (!out.empty() && !std::filesystem::is_regular_file(std::filesystem::path(out) / file)) {
                std::fprintf(stderr, "catalog_builder: %s: %s has no file %s\n", a.c_str(), address.c_str(),
                             file.c_str());
                return 1;
            }
            entries.push_back(e);
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: catalog_builder --out DIR FRAGMENT.json...\n");
        return 2;
    }
    std::ofstream(std::filesystem::path(out) / "catalog.json")
        << nlohmann::ordered_json{{"entries", entries}}.dump(1) << "\n";
    return 0;
}
