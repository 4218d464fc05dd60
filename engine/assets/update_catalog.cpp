/*
 * Parses the content catalog into checked entries and answers lookups over them. Parse checks each
 * entry's fields first and then the rules between entries, and one bad entry rejects the whole
 * catalog. The lookups scan the entries in file order. Find, Select and WithLabels return pointers
 * into that list, so the results must not outlive the catalog. ToJson writes the same fields in
 * the layout that Parse reads.
 */
#include "engine/assets/update_catalog.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/json/parse.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Escapes control and non-ASCII characters and replaces invalid UTF-8, so catalog text cannot
// break up an error message: a line break comes out as a backslash and an n.
std::string Quote(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', true, Json::error_handler_t::replace);
}

}  // namespace

bool UpdateEntry::HasLabel(std::string_view label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

bool UpdateCatalog::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.size() > 4096) return false;
    size_t start = 0;
    // The "<=" gives a trailing slash one more round: for "a/" start reaches 2, the part is empty
    // and the path is refused. Leading and doubled slashes fail on an empty part too.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.size() > 255) return false;
        // Read as unsigned, the bytes of non-ASCII UTF-8 names are 0x80 or above and pass; as
        // signed chars they would be negative and fail the 0x20 test.
        for (unsigned char c : part)
            if (c < 0x20 || c == 0x7f || c == '\\') return false;
        start = end + 1;
    }
    return true;
}

// Capitals are refused, so equal hashes are equal texts. Parse lowers its input before calling
// this.
bool UpdateCatalog::IsSha256(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<UpdateCatalog> UpdateCatalog::Parse(std::string_view text, std::string& error) {
    Json doc;
    std::string parseError;
    if (!json::Parse(text, {kMaxBytes}, doc, parseError)) {
        error = "the catalog is not JSON within its limits: " + parseError;
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
        error = "the catalog has no list of entries";
        return std::nullopt;
    }
    UpdateCatalog catalog;
    std::set<std::string> addresses;
    std::map<std::string, std::string> hashByPath;
    size_t index = 0;
    for (const auto& item : doc["entries"]) {
        std::string where = "entry " + std::to_string(index++);
        // Holds where by reference, so messages after the address has been read include it as well
        // as the entry number.
        auto fail = [&](const std::string& why) {
            error = where + ": " + why;
            return std::nullopt;
        };
        if (!item.is_object()) return fail("not an object");
        UpdateEntry e;
        // False means unusable: a non-text value, or a required one that is missing or empty. A
        // missing "type" therefore passes and stays empty, while an empty "address" fails.
        auto field = [&](const char* key, std::string& out, bool required) {
            auto it = item.find(key);
            if (it == item.end()) return !required;
            if (!it->is_string()) return false;
            out = it->get<std::string>();
            return !required || !out.empty();
        };
        if (!field("address", e.address, true)) return fail("no address");
        where += " (" + Quote(e.address) + ")";
        if (!field("path", e.path, true)) return fail("no path");
        if (!IsSafeRelativePath(e.path))
            return fail("the path " + Quote(e.path) + " leaves the cache folder");
        if (!field("type", e.type, false)) return fail("the type is not a text");
        if (!field("sha256", e.sha256, true)) return fail("no sha256");
        // Lowered before the check and before the comparison by path, so "AB" and "ab" count as
        // the same content.
        std::transform(e.sha256.begin(), e.sha256.end(), e.sha256.begin(),
                       [](char c) { return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c; });
        if (!IsSha256(e.sha256)) return fail("the sha256 is not 64 hex digits");
        auto size = item.find("size");
        if (size == item.end() || !size->is_number_integer()) return fail("no whole size");
        // An unsigned number beyond the int64 range would change sign when converted. Anything
        // above the limit becomes the limit plus one, which the range check below refuses.
        e.size = size->is_number_unsigned() && size->get<uint64_t>() > uint64_t(kMaxFileSize)
                     ? kMaxFileSize + 1
                     : size->get<int64_t>();
        if (e.size < 0 || e.size > kMaxFileSize) return fail("the size is out of range");
        if (auto labels = item.find("labels"); labels != item.end()) {
            if (!labels->is_array()) return fail("the labels are not a list");
            for (const auto& l : *labels) {
                if (!l.is_string()) return fail("a label is not a text");
                e.labels.push_back(l.get<std::string>());
            }
        }
        if (auto props = item.find("properties"); props != item.end()) {
            if (!props->is_object()) return fail("the properties are not an object");
            for (auto it = props->begin(); it != props->end(); ++it) {
                if (!it.value().is_string())
                    return fail("the property " + Quote(it.key()) + " is not a text");
                json::AppendKey(e.properties, it.key(), it.value());
            }
        }
        if (!addresses.insert(e.address).second) return fail("the address is listed twice");
        // Several addresses may share one file. emplace keeps the first hash seen for a path, and
        // a later entry passes only with the same one; two hashes would make entries compete for
        // one place on disk.
        auto [it, fresh] = hashByPath.emplace(e.path, e.sha256);
        if (!fresh && it->second != e.sha256) return fail("the path " + Quote(e.path) + " has two contents");
        catalog.entries_.push_back(std::move(e));
    }
    return catalog;
}

std::string UpdateCatalog::ToJson() const {
    Json entries = Json::array();
    for (const auto& e : entries_)
        entries.push_back({{"address", e.address},
                           {"path", e.path},
                           {"type", e.type},
                           {"labels", e.labels},
                           {"size", e.size},
                           {"sha256", e.sha256},
                           {"properties", e.properties}});
    return Json{{"entries", entries}}.dump(1, '\t', false, Json::error_handler_t::replace);
}

const UpdateEntry* UpdateCatalog::Find(std::string_view address) const {
    for (const auto& e : entries_)
        if (e.address == address) return &e;
    return nullptr;
}

// Lists each key once, in order of first appearance: entry "a" with label "x", then "b" with
// labels "x" and "a", gives a, x, b.
std::vector<std::string> UpdateCatalog::Keys() const {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const auto& e : entries_) {
        if (seen.insert(e.address).second) keys.push_back(e.address);
        for (const auto& l : e.labels)
            if (seen.insert(l).second) keys.push_back(l);
    }
    return keys;
}

std::vector<const UpdateEntry*> UpdateCatalog::Select(const std::vector<std::string>& keys) const {
    // The views borrow the caller's strings, which outlive this call. Results follow catalog
    // order, not the order of keys, and an entry matched by several keys appears once.
    std::set<std::string_view> wanted(keys.begin(), keys.end());
    std::vector<const UpdateEntry*> out;
    for (const auto& e : entries_) {
        bool hit = wanted.count(e.address) > 0;
        for (const auto& l : e.labels)
            hit = hit || wanted.count(l) > 0;
        if (hit) out.push_back(&e);
    }
    return out;
}

// One shared label is enough, addresses are not compared, and an empty label list selects nothing.
std::vector<const UpdateEntry*> UpdateCatalog::WithLabels(const std::vector<std::string>& labels) const {
    std::vector<const UpdateEntry*> out;
    for (const auto& e : entries_)
        if (std::any_of(labels.begin(), labels.end(), [&](const std::string& l) { return e.HasLabel(l); }))
            out.push_back(&e);
    return out;
}

}  // namespace engine
