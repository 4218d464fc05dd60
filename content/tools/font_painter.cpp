/*
 * Renders text with SDL_ttf and keeps only its alpha as a coverage mask, cropped to the ink. Fit
 * goes through Text, and Text through Font, which caches each opened font until the destructor.
 * Text holds the mutex over the cache and the library calls, so Font must be called with it held.
 */
#include "content/tools/font_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace content {

FontPainter::FontPainter(std::string folder, std::string readLog)
    : folder_(std::move(folder)), readLog_(std::move(readLog)) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "TTF_Init: %s\n", TTF_GetError());
        ok_ = false;
    }
}

FontPainter::~FontPainter() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
    if (readLog_.empty()) return;
    std::ofstream log(readLog_, std::ios::trunc);
    for (const auto& path : opened_)
        log << path << '\n';
    if (!log) std::fprintf(stderr, "the list of read files cannot be written to %s\n", readLog_.c_str());
}

TTF_Font* FontPainter::Font(const std::string& file, int pointSize) {
    auto key = std::make_pair(file, pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string path = folder_ + "/" + file;
    opened_.insert(path);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    if (!font) {
        std::fprintf(stderr, "font %s: %s\n", path.c_str(), TTF_GetError());
        ok_ = false;
    }
    // A null font is stored too, so a failed open is reported once and not tried again for that
    // file and size.
    fonts_[key] = font;
    return font;
}

Mask FontPainter::Text(const std::string& file, int pointSize, const std::string& utf8) {
    std::lock_guard lock(mutex_);
    TTF_Font* font = Font(file, pointSize);
    if (!font) return {};
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return {};
    Mask m(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, which may exceed w * 4; RGBA32 puts alpha in the fourth byte
        // on any byte order.
        auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            m.Ref(x, y) = row[x * 4 + 3] / 255.0f;
    }
    SDL_FreeSurface(s);
    int x0, y0, x1, y1;
    if (!m.Bounds(x0, y0, x1, y1)) return {};
    return m.Cropped(x0, y0, x1, y1);
}

Mask FontPainter::Fit(const std::string& file, const std::string& utf8, float height, float maxWidth) {
    // Drawn large, then shrunk to size: the shrink keeps the edges smooth and the size exact.
    int big = static_cast<int>(std::ceil(height * 3.0f));
    Mask m = Text(file, big, utf8);
    // An empty mask would make the division below one by zero.
    if (m.Height() == 0) return m;
    float scale = height / m.Height();
    // For example, ink 450 by 90 at height 40 gets scale 0.44 and width 200; a maxWidth of 100
    // lowers the scale to 0.22, so the result is 100 by 20.
    if (maxWidth > 0 && m.Width() * scale > maxWidth) scale = maxWidth / m.Width();
    int w = std::max(1, static_cast<int>(std::lround(m.Width() * scale)));
    int h = std::max(1, static_cast<int>(std::lround(m.Height() * scale)));
    return m.Resized(w, h);
}

}  // namespace content
