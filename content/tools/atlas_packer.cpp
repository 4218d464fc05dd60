/*
 * Collects named pictures, lays them out in rows on one or more PNG pages, and describes in a JSON
 * file where each one landed. Add only stores; the checks, the layout and the drawing all happen
 * in Write, which leaves the packer unchanged and can be called again. Write places the tallest
 * pictures first, then draws the pages, and writes the JSON last, so a failure on a page returns
 * before the old description is touched.
 */
#include "content/tools/atlas_packer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>

namespace content {
namespace {
constexpr int kPad = 2;  // each sprite's edge pixels are repeated into its padding
}

void AtlasPacker::Add(Entry entry) {
    entries_.push_back(std::move(entry));
}

bool AtlasPacker::Has(const std::string& name) const {
    for (auto& e : entries_)
        if (e.name == name) return true;
    return false;
}

bool AtlasPacker::Write(const std::string& dir, const std::string& name, float pixelsPerUnit,
                        int maxSize) const {
    // Add accepts a repeated name; it is caught here, before any file is written.
    std::set<std::string> names;
    for (auto& e : entries_)
        if (!names.insert(e.name).second) {
            std::fprintf(stderr, "atlas %s: the sprite %s is drawn twice\n", name.c_str(), e.name.c_str());
            return false;
        }
    std::vector<size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, so the first picture of a row sets its height and no later one in it is
    // taller. Being stable, the sort keeps the Add order among equal heights.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return entries_[a].image.Height() > entries_[b].image.Height();
    });
    double area = 0;
    for (auto& e : entries_)
        area += double(e.image.Width() + 2 * kPad) * (e.image.Height() + 2 * kPad);
    int width = 256;
    // The 1.1 allows a tenth for gaps. A hundred 64 x 64 pictures take 68 x 68 each, 508640 with
    // the tenth: 512 squared is too small, so the width becomes 1024.
    while (width < maxSize && double(width) * width < area * 1.1)
        width *= 2;

    struct Placed {
        int page, x, y;
    };
    std::vector<Placed> placed(entries_.size());
    std::vector<int> pageHeights;
    int page = 0, x = 0, y = 0, shelf = 0;
    pageHeights.push_back(0);
    for (size_t i : order) {
        int w = entries_[i].image.Width() + 2 * kPad, h = entries_[i].image.Height() + 2 * kPad;
        if (w > width || h > maxSize) {
            std::fprintf(stderr, "atlas %s: %s is larger than a page\n", name.c_str(),
                         entries_[i].name.c_str());
            return false;
        }
        if (x + w > width) x = 0, y += shelf, shelf = 0;
        if (y + h > maxSize) {
            ++page, x = 0, y = 0, shelf = 0;
            pageHeights.push_back(0);
        }
        // Indexed by the entry's own number, not by its place in the sorted order. The position is
        // the picture's corner inside the padding, and the JSON rect uses it unchanged.
        placed[i] = {page, x + kPad, y + kPad};
        x += w;
        shelf = std::max(shelf, h);
        pageHeights[page] = std::max(pageHeights[page], y + h);
    }

    nlohmann::ordered_json desc;
    desc["pixelsPerUnit"] = pixelsPerUnit;
    desc["pages"] = nlohmann::ordered_json::array();
    desc["sprites"] = nlohmann::ordered_json::array();
    for (size_t p = 0; p < pageHeights.size(); ++p) {
        // Rounds up to a multiple of 4: 70 becomes 72.
        int h = (pageHeights[p] + 3) / 4 * 4;
        Canvas canvas(width, h);
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (placed[i].page != static_cast<int>(p)) continue;
            const Canvas& img = entries_[i].image;
            for (int yy = -kPad; yy < img.Height() + kPad; ++yy)
                for (int xx = -kPad; xx < img.Width() + kPad; ++xx)
                    canvas.Set(
                        placed[i].x + xx, placed[i].y + yy,
                        img.Get(std::clamp(xx, 0, img.Width() - 1), std::clamp(yy, 0, img.Height() - 1)));
        }
        std::string file = name + "_" + std::to_string(p) + ".png";
        if (!canvas.SavePng(dir + "/" + file)) {
            std::fprintf(stderr, "atlas %s: cannot write %s\n", name.c_str(), file.c_str());
            return false;
        }
        desc["pages"].push_back(file);
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto& e = entries_[i];
        desc["sprites"].push_back({{"name", e.name},
                                   {"page", placed[i].page},
                                   {"rect", {placed[i].x, placed[i].y, e.image.Width(), e.image.Height()}},
                                   {"pivot", {e.pivotX, e.pivotY}},
                                   {"border", {e.border[0], e.border[1], e.border[2], e.border[3]}}});
    }
    // Pages left from an earlier, larger build go.
    for (size_t p = pageHeights.size();; ++p) {
        // remove gives false for a missing file, so the loop ends at the first number that has no
        // page.
        std::error_code ec;
        if (!std::filesystem::remove(dir + "/" + name + "_" + std::to_string(p) + ".png", ec)) break;
    }
    std::ofstream out(dir + "/" + name + ".json");
    out << desc.dump(1);
    return static_cast<bool>(out);
}

}  // namespace content
