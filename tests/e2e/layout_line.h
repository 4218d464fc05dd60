// The program's layout line (--log-layout) read back: the window's size, each pile's place and cards, each
// card's place and the buttons a click reaches, in window pixels from the top-left corner.
#pragma once

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct Point {
    int x = 0, y = 0;
};

struct Layout {
    int width = 0, height = 0;
    struct Pile {
        Point at;
        std::vector<int> cards;  // save codes, negative face down
    };
    std::map<std::string, Pile> piles;
    std::map<int, Point> cards;            // by plain code
    std::map<std::string, Point> buttons;  // by scene path

    static constexpr const char* kMarker = "Layout: screen ";

    // Nothing when the line is not a layout line.
    static std::optional<Layout> Parse(const std::string& line) {
        auto start = line.find(kMarker);
        if (start == std::string::npos) return std::nullopt;
        Layout layout;
        std::istringstream in(line.substr(start + std::string(kMarker).size()));
        in >> layout.width >> layout.height;
        std::string bar, kind, name;
        Pile* pile = nullptr;
        while (in >> bar >> kind >> name) {
            Point p;
            in >> p.x >> p.y;
            if (kind == "pile") {
                pile = &layout.piles[name];
                pile->at = p;
            } else if (kind == "card") {
                int code = std::stoi(name);
                if (pile) pile->cards.push_back(code);
                layout.cards[code < 0 ? -code : code] = p;
            } else if (kind == "button") {
                layout.buttons[name] = p;
            }
        }
        return layout;
    }

    // The button whose path ends with the suffix.
    std::optional<Point> Button(const std::string& suffix) const {
        for (const auto& [path, at] : buttons)
            if (path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return at;
        return std::nullopt;
    }
    bool Has(const std::string& suffix) const { return Button(suffix).has_value(); }
    // The top card of a pile (0 when the pile is empty or unknown).
    int Top(const std::string& pile) const {
        auto it = piles.find(pile);
        return it == piles.end() || it->second.cards.empty() ? 0 : it->second.cards.back();
    }
    int Count(const std::string& pile) const {
        auto it = piles.find(pile);
        return it == piles.end() ? 0 : static_cast<int>(it->second.cards.size());
    }
};

}  // namespace testing_support
