// FontRegistry: the process-wide fonts of the text renderer.
//
// A text is set in its own font; characters that font lacks come from the global fallback list (which the
// game's launch code appends to and trims), then from the system chain: DejaVu Sans (Latin, Greek, Cyrillic,
// Arabic, Hebrew), Droid Sans Fallback (Chinese, Japanese), Nanum Gothic (Korean) and a TLWG Thai font. The
// system fonts are
// looked up by file name in the folders of SOLITAIRE_FONT_DIR (colon-separated), then the usual font folders
// (~/.local/share/fonts, ~/.fonts, /usr/local/share/fonts, /usr/share/fonts). A missing one is reported once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/font.h"

namespace engine {

// A named font material; registered under a hash chosen by the caller.
struct FontMaterial {
    std::string name;
    std::shared_ptr<Font> font;
};

class FontRegistry {
public:
    static FontRegistry& Global();

    void RegisterFont(const std::shared_ptr<Font>& font);
    std::shared_ptr<Font> FindFont(int32_t hash) const;
    // Registered fonts and then the system chain.
    std::shared_ptr<Font> FindFontByName(std::string_view name);
    void RegisterMaterial(int32_t hash, std::shared_ptr<FontMaterial> material);
    std::shared_ptr<FontMaterial> FindMaterial(int32_t hash) const;

    const std::vector<std::shared_ptr<Font>>& FallbackFonts() const { return fallbacks_; }
    void AppendFallback(const std::shared_ptr<Font>& font);
    void RemoveFallbackAt(size_t index);
    // Keeps the first `count` entries.
    void TrimFallbacks(size_t count);

    const std::vector<std::shared_ptr<Font>>& SystemFonts();
    // The font of texts that name none: the first system font (null when none was found).
    std::shared_ptr<Font> DefaultFont();
    // The fonts tried for a text set in `primary`: it, the fallback list, the system chain; no duplicates.
    std::vector<Font*> Chain(Font* primary);
    // Bumped when the fallback list changes, so texts lay themselves out again.
    uint64_t Version() const { return version_; }
    // Called after every such change (the UI lays its texts out again); the id removes it.
    int AddChangeListener(std::function<void()> listener);
    void RemoveChangeListener(int id);

    // Where the system fonts are looked for, instead of the default folders (empty: the defaults again). The
    // system chain is looked up again.
    void SetSearchFolders(std::vector<std::filesystem::path> folders);

private:
    FontRegistry() = default;
    std::vector<std::filesystem::path> SearchFolders() const;
    void Changed();

    std::unordered_map<int32_t, std::shared_ptr<Font>> fonts_;
    std::unordered_map<int32_t, std::shared_ptr<FontMaterial>> materials_;
    std::vector<std::shared_ptr<Font>> fallbacks_;
    std::vector<std::shared_ptr<Font>> system_;
    bool systemLoaded_ = false;
    std::vector<std::filesystem::path> folders_;
    bool foldersSet_ = false;
    uint64_t version_ = 1;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
