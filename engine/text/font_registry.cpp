/*
 * Keeps fonts and font materials under integer hashes and builds the ordered list of fonts a text
 * takes its characters from. That list joins the text's own font, the fallback list edited here,
 * and the system fonts, which a disk scan finds when SystemFonts() is first called. Edits to the
 * fallback list or the search folders go through Changed(), which raises the version, invalidates
 * the renderer and then calls the listeners. Registering a font or material does not, so listeners
 * are not told of it.
 */
#include "engine/text/font_registry.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/core/log.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

// Each entry: the candidate file names, in order of preference.
const std::vector<std::vector<std::string>> kSystemChain = {
    {"DejaVuSans.ttf"},
    {"DroidSansFallbackFull.ttf", "DroidSansFallback.ttf"},
    {"NanumGothic.ttf", "NanumBarunGothic.ttf"},  // Hangul: the CJK fallback holds only part of it
    {"Loma.ttf", "Garuda.ttf", "Waree.ttf", "Norasi.ttf", "Kinnari.ttf"},
};

}  // namespace

FontRegistry& FontRegistry::Global() {
    static auto* registry = new FontRegistry;  // lives for the process: fonts outlive every app
    return *registry;
}

// A later font with the same hash replaces the earlier one; null is ignored.
void FontRegistry::RegisterFont(const std::shared_ptr<Font>& font) {
    if (font) fonts_[font->Hash()] = font;
}

std::shared_ptr<Font> FontRegistry::FindFont(int32_t hash) const {
    auto it = fonts_.find(hash);
    return it == fonts_.end() ? nullptr : it->second;
}

// A registered font wins over a system font of the same name. A name that is not registered makes
// this call scan the disk if SystemFonts() has not run yet.
std::shared_ptr<Font> FontRegistry::FindFontByName(std::string_view name) {
    for (auto& [hash, font] : fonts_)
        if (font->Name() == name) return font;
    for (auto& font : SystemFonts())
        if (font->Name() == name) return font;
    return nullptr;
}

void FontRegistry::RegisterMaterial(int32_t hash, std::shared_ptr<FontMaterial> material) {
    if (material) materials_[hash] = std::move(material);
}

std::shared_ptr<FontMaterial> FontRegistry::FindMaterial(int32_t hash) const {
    auto it = materials_.find(hash);
    return it == materials_.end() ? nullptr : it->second;
}

void FontRegistry::AppendFallback(const std::shared_ptr<Font>& font) {
    if (!font) return;
    fallbacks_.push_back(font);
    Changed();
}

void FontRegistry::RemoveFallbackAt(size_t index) {
    if (index >= fallbacks_.size()) return;
    fallbacks_.erase(fallbacks_.begin() + static_cast<std::ptrdiff_t>(index));
    Changed();
}

void FontRegistry::TrimFallbacks(size_t count) {
    if (fallbacks_.size() <= count) return;
    fallbacks_.resize(count);
    Changed();
}

void FontRegistry::SetSearchFolders(std::vector<std::filesystem::path> folders) {
    folders_ = std::move(folders);
    // An empty list goes back to the default folders. Clearing systemLoaded_ makes the next
    // SystemFonts() call scan again.
    foldersSet_ = !folders_.empty();
    systemLoaded_ = false;
    system_.clear();
    Changed();
}

int FontRegistry::AddChangeListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void FontRegistry::RemoveChangeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void FontRegistry::Changed() {
    // Raised before the listeners run, so a listener that reads Version() sees the new value.
    ++version_;
    RenderSystem::Invalidate();
    for (size_t i = 0; i < listeners_.size(); ++i) {
        auto listener = listeners_[i].second;  // a listener may add or remove listeners
        Guard("font change listener", listener);
    }
}

std::vector<std::filesystem::path> FontRegistry::SearchFolders() const {
    if (foldersSet_) return folders_;
    std::vector<std::filesystem::path> out;
    if (const char* env = std::getenv("SOLITAIRE_FONT_DIR"); env && *env) {
        std::string list = env;
        size_t at = 0;
        // Empty entries are skipped: "/a::/b" gives /a and /b. The last entry moves at to size +
        // 1, which ends the loop.
        while (at <= list.size()) {
            size_t end = list.find(':', at);
            if (end == std::string::npos) end = list.size();
            if (end > at) out.emplace_back(list.substr(at, end - at));
            at = end + 1;
        }
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        out.emplace_back(std::string(xdg) + "/fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        out.emplace_back(std::string(home) + "/.local/share/fonts");
        out.emplace_back(std::string(home) + "/.fonts");
    }
    out.emplace_back("/usr/local/share/fonts");
    out.emplace_back("/usr/share/fonts");
    return out;
}

const std::vector<std::shared_ptr<Font>>& FontRegistry::SystemFonts() {
    if (systemLoaded_) return system_;
    // Set before the scan, so a missing font is searched for and logged once, not on each call.
    systemLoaded_ = true;
    // File name -> first path found, folders in order.
    std::map<std::string, std::filesystem::path> found;
    auto folders = SearchFolders();
    for (auto& folder : folders) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        auto it = std::filesystem::recursive_directory_iterator(
            folder, std::filesystem::directory_options::skip_permission_denied, ec);
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // Entries directly in the folder have depth 0, so files up to four subfolders down are
            // taken and deeper ones passed over.
            if (it.depth() > 4) {
                it.disable_recursion_pending();
                continue;
            }
            // emplace keeps a path already stored, so the earlier folder wins when two hold the
            // same file name.
            if (it->is_regular_file(ec)) found.emplace(it->path().filename().string(), it->path());
        }
    }
    for (auto& candidates : kSystemChain) {
        std::shared_ptr<Font> font;
        for (auto& name : candidates) {
            auto it = found.find(name);
            // A file that is found but fails to load gives way to the next candidate name.
            if (it != found.end() && (font = Font::Load(it->second))) break;
        }
        if (font) {
            system_.push_back(font);
        } else {
            std::string where;
            for (auto& f : folders)
                where += (where.empty() ? "" : ", ") + f.string();
            Log::Warning("Font " + candidates.front() + " was not found (looked in " + where + ")");
        }
    }
    return system_;
}

std::shared_ptr<Font> FontRegistry::DefaultFont() {
    auto& sys = SystemFonts();
    if (!sys.empty()) return sys.front();
    return fallbacks_.empty() ? nullptr : fallbacks_.front();
}

// The result holds raw pointers and owns nothing: the caller keeps primary alive, and the others
// last while the registry holds them.
std::vector<Font*> FontRegistry::Chain(Font* primary) {
    std::vector<Font*> out;
    auto add = [&](Font* f) {
        if (f && std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    };
    add(primary);
    for (auto& f : fallbacks_)
        add(f.get());
    for (auto& f : SystemFonts())
        add(f.get());
    return out;
}

}  // namespace engine
