// AtlasPacker: packs named pictures onto pages and writes them as the engine's sprite atlas: PNG pages and a
// JSON description of each sprite's page, rect, pivot and nine-slice border.
#pragma once

#include <string>
#include <vector>

#include "content/tools/paint.h"

namespace content {

class AtlasPacker {
public:
    struct Entry {
        std::string name;
        Canvas image;
        float pivotX = 0.5f, pivotY = 0.5f;
        float border[4] = {0, 0, 0, 0};  // left, bottom, right, top
    };

    void Add(Entry entry);
    void Add(std::string name, Canvas image) { Add(Entry{std::move(name), std::move(image)}); }
    bool Has(const std::string& name) const;
    size_t Count() const { return entries_.size(); }

    // Writes dir/<name>_<page>.png and dir/<name>.json. False (with a message on stderr) on failure.
    bool Write(const std::string& dir, const std::string& name, float pixelsPerUnit,
               int maxSize = 2048) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace content
