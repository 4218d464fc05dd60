// Font: a font file whose faces (a pixel size and a style) are opened on first use and kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
public:
    // Null (and an error logged) when the file cannot be opened as a font. The name defaults to the file's
    // stem.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string name = "");
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }
    const std::filesystem::path& Path() const { return path_; }
    // Unique for the process; the key of the font registry.
    int32_t Hash() const { return hash_; }

    // The face at a pixel size with TTF style bits (bold, italic); null when it cannot be opened.
    TTF_Font* Face(int pixelSize, int style = 0);
    bool HasGlyph(char32_t c);

    // Opens the font library once for the process.
    static bool EnsureLibrary();

private:
    Font(std::filesystem::path path, std::string name, TTF_Font* probe);
    std::filesystem::path path_;
    std::string name_;
    int32_t hash_;
    TTF_Font* probe_;  // for glyph coverage
    std::map<std::pair<int, int>, TTF_Font*> faces_;
    std::unordered_map<char32_t, bool> coverage_;
};

}  // namespace engine
