/*
 * Loads the folder's catalog.json into a list of locations with an index from address to list
 * position, and turns relative paths into real paths inside the folder. Open reads the file and
 * passes its text to Parse, which empties the catalog before filling it, so a failed load leaves
 * no old entries behind. Paths are checked in two ways: SafeParts judges the text, and ResolveIn
 * then follows links and compares the result with the folder.
 */
#include "engine/assets/catalog.h"

#include <unordered_set>

#include "engine/assets/regular_file.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool SafeParts(std::string_view text, const char* what, std::string& why) {
    if (text.empty()) {
        why = std::string(what) + " is empty";
        return false;
    }
    if (text.front() == '/' || text.find('\\') != std::string_view::npos) {
        why = std::string(what) + " \"" + std::string(text) + "\" is not a relative \"/\"-separated path";
        return false;
    }
    // unsigned char keeps bytes from 0x80 up, as in UTF-8 names, from turning negative and passing
    // for control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) {
            why = std::string(what) + " has a control character";
            return false;
        }
    size_t start = 0;
    // The <= gives a trailing slash its empty last part: for "a/" start becomes 2, which is the
    // size, and the part from there is empty, so the text is refused.
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string_view::npos) end = text.size();
        auto part = text.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            why = std::string(what) + " \"" + std::string(text) + "\" has an empty, \".\" or \"..\" part";
            return false;
        }
        start = end + 1;
    }
    return true;
}

// True when path lies inside folder, comparing whole parts.
bool Inside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    // Compared part by part, "/data/a" does not contain "/data/ab", although a plain prefix test
    // would say so. The folder itself counts as inside.
    auto f = folder.begin(), p = path.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end()) return true;  // trailing separator
        if (p == path.end() || *f != *p) return false;
    }
    return true;
}

std::string DefaultName(std::string_view address) {
    auto slash = address.rfind('/');
    std::string last(slash == std::string_view::npos ? address : address.substr(slash + 1));
    // A leading dot starts no extension: "x/card.json" gives "card", "a.b.c" gives "a.b" and
    // ".card" stays whole.
    auto dot = last.rfind('.');
    return dot == std::string::npos || dot == 0 ? last : last.substr(0, dot);
}

}  // namespace

std::string Catalog::NameOf(std::string_view address) {
    return DefaultName(address);
}

bool ResourceLocation::HasLabel(std::string_view label) const {
    for (auto& l : labels)
        if (l == label) return true;
    return false;
}

std::string ResourceLocation::Property(std::string_view property, std::string fallback) const {
    auto it = properties.find(property);
    return it != properties.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool Catalog::IsSafeAddress(std::string_view address, std::string& why) {
    return SafeParts(address, "the address", why);
}

bool Catalog::IsSafeRelativePath(std::string_view path, std::string& why) {
    return SafeParts(path, "the file", why);
}

bool Catalog::Open(const std::filesystem::path& folder) {
    auto file = folder / "catalog.json";
    std::string text, error;
    if (!ReadRegularFile(file, kMaxBytes, "the file", text, error)) {
        Log::Error("Asset catalog " + file.string() + " cannot be read: " + error);
        folder_ = folder;
        entries_.clear();
        byAddress_.clear();
        return false;
    }
    return Parse(text, folder, file.string());
}

bool Catalog::Parse(std::string_view text, const std::filesystem::path& folder, const std::string& origin) {
    folder_ = folder;
    entries_.clear();
    byAddress_.clear();
    json::Json root;
    std::string error;
    if (!json::Parse(text, {kMaxBytes}, root, error)) {
        Log::Error("Asset catalog " + origin + " does not parse: " + error);
        return false;
    }
    auto list = root.is_object() ? root.find("entries") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        Log::Error("Asset catalog " + origin + " has no \"entries\" list");
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& e = (*list)[i];
        std::string where = origin + " entry " + std::to_string(i);
        // Missing and non-text values both give an empty text, so the checks below handle them as
        // one case.
        auto field = [&](const char* key) -> std::string {
            auto it = e.find(key);
            return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        if (!e.is_object()) {
            Log::Error("Asset catalog " + where + " is not an object");
            continue;
        }
        ResourceLocation loc;
        loc.key = field("address");
        loc.internalId = field("file");
        loc.type = field("type");
        std::string why;
        if (!IsSafeAddress(loc.key, why) || !IsSafeRelativePath(loc.internalId, why)) {
            Log::Error("Asset catalog " + where + " refused: " + why);
            continue;
        }
        if (loc.type.empty()) {
            Log::Error("Asset catalog " + where + " (" + loc.key + ") has no type");
            continue;
        }
        // The first entry with an address wins.
        if (byAddress_.count(loc.key)) {
            Log::Error("Asset catalog " + where + ": the address " + loc.key + " is listed twice");
            continue;
        }
        loc.name = field("name");
        if (loc.name.empty()) loc.name = DefaultName(loc.key);
        // Labels that are not a list drop the whole entry, whereas an item in the list that is not
        // a text is just skipped.
        if (auto labels = e.find("labels"); labels != e.end()) {
            if (!labels->is_array()) {
                Log::Error("Asset catalog " + where + " (" + loc.key + "): \"labels\" is not a list");
                continue;
            }
            for (auto& l : *labels)
                if (l.is_string()) loc.labels.push_back(l.get<std::string>());
        }
        for (auto& [key, value] : e.items())
            if (key != "address" && key != "file" && key != "type" && key != "name" && key != "labels")
                json::AppendKey(loc.properties, key, value);
        // The position is taken before push_back, so it is that of the new entry, and the key is
        // used before loc is moved from. Positions stay right when the vector grows, where
        // pointers would not.
        byAddress_[loc.key] = entries_.size();
        entries_.push_back(std::move(loc));
    }
    return true;
}

// The pointer leads into entries_ and holds until the next Open or Parse, or the catalog's end.
const ResourceLocation* Catalog::Find(std::string_view address) const {
    auto it = byAddress_.find(std::string(address));
    return it == byAddress_.end() ? nullptr : &entries_[it->second];
}

std::vector<ResourceLocation> Catalog::Locations(const std::vector<std::string>& keys) const {
    std::vector<ResourceLocation> out;
    // insert stands last in the condition below, so only matching entries are marked as taken.
    // With the keys "ui" and "a", where entries b and a both carry the label "ui", the first key
    // gives both in catalog order and the second adds nothing.
    std::unordered_set<size_t> taken;
    for (auto& key : keys)
        for (size_t i = 0; i < entries_.size(); ++i)
            if ((entries_[i].key == key || entries_[i].HasLabel(key)) && taken.insert(i).second)
                out.push_back(entries_[i]);
    return out;
}

std::filesystem::path Catalog::ResolveIn(const std::filesystem::path& folder, std::string_view relative,
                                         std::string& why) {
    if (!IsSafeRelativePath(relative, why)) return {};
    std::error_code ec;
    // Both sides are made canonical, since a folder reached through a link would otherwise not
    // match its own files. weakly_canonical accepts a path whose last parts do not exist, so a
    // missing file is left for the later read to report.
    auto root = std::filesystem::weakly_canonical(folder, ec);
    if (ec) {
        why = "the asset folder " + folder.string() + " cannot be read: " + ec.message();
        return {};
    }
    auto path = std::filesystem::weakly_canonical(root / std::filesystem::path(std::string(relative)), ec);
    if (ec || !Inside(root, path)) {
        why = "the file " + std::string(relative) + " lies outside the asset folder";
        return {};
    }
    return path;
}

}  // namespace engine
