/*
 * Splits marked-up text into spans of one style each, in a single pass that has no failure result.
 * Plain characters gather in a pending string; a recognised tag first flushes that string under
 * the old style and then changes the current style. Open tags are listed with the style that came
 * before them, so a closing tag can undo its own property even when tags overlap. Markup that is
 * not recognised is kept as ordinary text.
 */
#include "engine/text/internal/rich_text.h"

#include <charconv>

namespace engine {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class Kind { Bold, Italic, Underline, Color, Size };

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view t) {
    if (t.size() != 7 && t.size() != 9) return std::nullopt;
    if (t[0] != '#') return std::nullopt;
    uint8_t v[4] = {0, 0, 0, 255};
    // Each pass reads the two digits after position i: "#FF8000" gives 255, 128 and 0, and alpha
    // keeps its preset 255.
    for (size_t i = 0; i + 1 < t.size(); i += 2) {
        int hi = Hex(t[i + 1]), lo = Hex(t[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromBytes(v[0], v[1], v[2], v[3]);
}

std::vector<TextSpan> ParseRichText(std::string_view text, bool rich) {
    std::vector<TextSpan> spans;
    if (!rich) {
        if (!text.empty()) spans.push_back({std::string(text), {}});
        return spans;
    }
    struct Open {
        Kind kind;
        TextStyle before;
    };
    std::vector<Open> open;
    TextStyle style;
    std::string pending;
    // Must run before style changes, because pending belongs to the old style. Neighbours of equal
    // style merge: an empty bold pair between "a" and "c" still gives the single span "ac".
    auto flush = [&] {
        if (pending.empty()) return;
        if (!spans.empty() && spans.back().style == style)
            spans.back().text += pending;
        else
            spans.push_back({pending, style});
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        size_t close = text.find('>', i);
        if (close == std::string_view::npos) {
            // No '>' is left, so no further tag can be complete and the rest is plain text.
            pending += text.substr(i);
            break;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool handled = false;
        auto start = [&](Kind kind, TextStyle next) {
            flush();
            // Saves the whole style from before the tag; the closing tag reads its one property
            // back from here.
            open.push_back({kind, style});
            style = next;
            handled = true;
        };
        if (!tag.empty() && tag[0] == '/') {
            std::string_view name = tag.substr(1);
            std::optional<Kind> kind;
            if (name == "b") kind = Kind::Bold;
            if (name == "i") kind = Kind::Italic;
            if (name == "u") kind = Kind::Underline;
            if (name == "color") kind = Kind::Color;
            if (name == "size") kind = Kind::Size;
            // Searches from the newest open tag, so nested sizes unwind in turn: with 20 and then
            // 30 open, the first close returns to 20. An unknown name skips the loop.
            for (size_t k = open.size(); kind && k-- > 0;)
                if (open[k].kind == *kind) {
                    flush();
                    // Undo this tag only: later tags keep their effect.
                    TextStyle s = style;
                    switch (*kind) {
                        case Kind::Bold:
                            s.bold = open[k].before.bold;
                            break;
                        case Kind::Italic:
                            s.italic = open[k].before.italic;
                            break;
                        case Kind::Underline:
                            s.underline = open[k].before.underline;
                            break;
                        case Kind::Color:
                            s.color = open[k].before.color;
                            break;
                        case Kind::Size:
                            s.size = open[k].before.size;
                            break;
                    }
                    style = s;
                    // The entry may lie in the middle of the list; tags opened after it stay open
                    // and can still be closed.
                    open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                    handled = true;
                    break;
                }
        } else if (tag == "b") {
            TextStyle s = style;
            s.bold = true;
            start(Kind::Bold, s);
        } else if (tag == "i") {
            TextStyle s = style;
            s.italic = true;
            start(Kind::Italic, s);
        } else if (tag == "u") {
            TextStyle s = style;
            s.underline = true;
            start(Kind::Underline, s);
        } else if (tag.substr(0, 6) == "color=") {
            std::string_view value = tag.substr(6);
            // Quotes are removed only as a pair. A colour that does not parse leaves handled
            // false, so the tag stays as text.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            if (auto c = ParseHtmlColor(value)) {
                TextStyle s = style;
                s.color = c;
                start(Kind::Color, s);
            }
        } else if (tag.substr(0, 5) == "size=") {
            std::string_view value = tag.substr(5);
            float size = 0;
            auto res = std::from_chars(value.data(), value.data() + value.size(), size);
            // The number must fill the whole value: "12px" stops at 'p' and is refused, as are 0
            // and 1000.
            if (res.ec == std::errc() && res.ptr == value.data() + value.size() && size > 0 && size < 1000) {
                TextStyle s = style;
                s.size = size;
                start(Kind::Size, s);
            }
        }
        if (handled) {
            i = close + 1;
        } else {
            // Only the '<' becomes text and the scan resumes right after it, so a real tag that
            // ends at the same '>' is still found.
            pending += '<';
            ++i;
        }
    }
    flush();
    return spans;
}

}  // namespace engine
