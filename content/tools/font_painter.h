// FontPainter: text as coverage masks through SDL2_ttf, from font files of one folder. Safe to share
// between threads. It can list the font files it opened (installed files, from outside the source tree) in a
// file of its own, one a line, for the check that the setup installs every one of them.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "content/tools/paint.h"

typedef struct _TTF_Font TTF_Font;

namespace content {

class FontPainter {
public:
    // readLog: where the list of opened files is written when the painter goes; empty for none.
    explicit FontPainter(std::string folder, std::string readLog = "");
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
    std::string readLog_;
    std::mutex mutex_;  // the font library is not for two threads at once
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> opened_;
    bool ok_ = true;
};

}  // namespace content
