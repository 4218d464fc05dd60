// FontPainter: text as coverage masks through SDL2_ttf, from font files of one folder. Safe to share
// between threads.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "content/tools/paint.h"

typedef struct _TTF_Font TTF_Font;

namespace content {

class FontPainter {
public:
    explicit FontPainter(std::string folder);
    ~FontPainter();
    FontPainter(const FontPainter&) = delete;
    FontPainter& operator=(const FontPainter&) = delete;

    // The text at a point size, cropped to its ink.
    Mask Text(const std::string& file, int pointSize, const std::string& utf8);
    // The text scaled so that its ink is height pixels tall (and at most maxWidth wide, when given).
    Mask Fit(const std::string& file, const std::string& utf8, float height, float maxWidth = 0);
    bool Ok() const { return ok_; }

private:
    TTF_Font* Font(const std::string& file, int pointSize);
    std::string folder_;
    std::mutex mutex_;  // the font library is not for two threads at once
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool ok_ = true;
};

}  // namespace content
