/*
 * Opens a font file through SDL_ttf and hands out one cached face for each pixel size and style.
 * Load first opens a small probe face, which shows that the file is usable and later answers which
 * glyphs it has. The Font owns its faces and closes them when it is destroyed, so callers must not
 * close or outlive them.
 */
#include "engine/text/font.h"

#include <SDL_ttf.h>

#include <atomic>

#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<int32_t> gNextHash{1};
constexpr int kProbeSize = 16;
}  // namespace

bool Font::EnsureLibrary() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("The font library cannot start: ") + TTF_GetError());
        return false;
    }
    return true;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string name) {
    if (!EnsureLibrary()) return nullptr;
    TTF_Font* probe = TTF_OpenFont(file.c_str(), kProbeSize);
    if (!probe) {
        Log::Error("Font " + file.string() + " cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    if (name.empty()) name = file.stem().string();
    return std::shared_ptr<Font>(new Font(file, std::move(name), probe));
}

Font::Font(std::filesystem::path path, std::string name, TTF_Font* probe)
    : path_(std::move(path)), name_(std::move(name)), hash_(gNextHash++), probe_(probe) {
    // Cached as size 16, style 0, so Face can reuse the probe and the destructor closes it once,
    // with the others.
    faces_[{kProbeSize, 0}] = probe;
}

Font::~Font() {
    for (auto& [key, face] : faces_)
        TTF_CloseFont(face);
}

TTF_Font* Font::Face(int pixelSize, int style) {
    if (pixelSize <= 0 || pixelSize > 2000) return nullptr;
    auto key = std::make_pair(pixelSize, style);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    TTF_Font* face = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!face) {
        Log::Error("Font " + name_ + " cannot be opened at size " + std::to_string(pixelSize) + ": " +
                   TTF_GetError());
        // A failure is not cached, so the next request tries again.
        return nullptr;
    }
    // Style is state of the face itself, so it is part of the key; changing a shared face would
    // alter it for its other users.
    TTF_SetFontStyle(face, style);
    faces_.emplace(key, face);
    return face;
}

bool Font::HasGlyph(char32_t c) {
    auto it = coverage_.find(c);
    if (it != coverage_.end()) return it->second;
    // Coverage belongs to the file, not to a size or style, so the probe answers for every face.
    bool has = TTF_GlyphIsProvided32(probe_, static_cast<Uint32>(c)) != 0;
    coverage_.emplace(c, has);
    return has;
}

}  // namespace engine
