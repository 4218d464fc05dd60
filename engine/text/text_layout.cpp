/*
 * Turns a string into measured or drawn lines of text. The Layouter constructor does the whole
 * layout: spans become glyphs, glyphs get fonts from the registry's chain, and words of glyphs are
 * wrapped into lines whose runs end up in visual order. TextLayout::Measure stops there, while
 * TextLayout::Render fetches a picture for each run and composes them into one surface for the
 * texture. Widths and pictures are cached, and Render only borrows the pictures, so the cache must
 * not be cleared while it is composing.
 */
#include "engine/text/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/app.h"
#include "engine/text/font_registry.h"
#include "engine/text/internal/rich_text.h"

namespace engine {
namespace {

// The values index kScriptTags, so both lists must keep the same order. kCommon marks characters
// that take on the script of the run they stand in.
enum Script : uint8_t {
    kCommon,
    kLatin,
    kGreek,
    kCyrillic,
    kHebrew,
    kArabic,
    kThai,
    kHan,
    kHiragana,
    kKatakana,
    kHangul
};
const char* kScriptTags[] = {"Zyyy", "Latn", "Grek", "Cyrl", "Hebr", "Arab",
                             "Thai", "Hani", "Hira", "Kana", "Hang"};

bool In(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

// Characters that attach to the one before them, including the joiners U+200C and U+200D and the
// variation selectors. They stay in the previous character's font and are never parted from it by
// a line break.
bool IsMark(char32_t c) {
    return In(c, 0x0300, 0x036F) || In(c, 0x0483, 0x0489) || In(c, 0x0591, 0x05BD) || c == 0x05BF ||
           In(c, 0x05C1, 0x05C2) || In(c, 0x05C4, 0x05C5) || c == 0x05C7 || In(c, 0x0610, 0x061A) ||
           In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06DC) || In(c, 0x06DF, 0x06E4) ||
           In(c, 0x06E7, 0x06E8) || In(c, 0x06EA, 0x06ED) || c == 0x0E31 || In(c, 0x0E34, 0x0E3A) ||
           In(c, 0x0E47, 0x0E4E) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || In(c, 0x200C, 0x200D) ||
           In(c, 0x20D0, 0x20FF) || In(c, 0x3099, 0x309A) || In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F);
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000;
}

bool IsNeutral(char32_t c) {
    // Setting bit 0x20 folds capitals onto small letters, so one range test covers both. ASCII
    // digits, punctuation and control characters therefore count as neutral.
    return IsSpace(c) || (c < 0x80 && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) || In(c, 0x2000, 0x206F) ||
           In(c, 0x00A1, 0x00BF) || c == 0x00D7 || c == 0x00F7;
}

Script ScriptOf(char32_t c) {
    // Tested first because these characters also lie inside the script blocks below: U+3000 would
    // otherwise be Han, and the Hebrew points would be Hebrew.
    if (IsNeutral(c) || IsMark(c)) return kCommon;
    if (In(c, 0x0370, 0x03FF) || In(c, 0x1F00, 0x1FFF)) return kGreek;
    if (In(c, 0x0400, 0x052F)) return kCyrillic;
    if (In(c, 0x0590, 0x05FF) || In(c, 0xFB1D, 0xFB4F)) return kHebrew;
    if (In(c, 0x0600, 0x08FF) || In(c, 0xFB50, 0xFDFF) || In(c, 0xFE70, 0xFEFF)) return kArabic;
    if (In(c, 0x0E00, 0x0E7F)) return kThai;
    if (In(c, 0x3040, 0x309F)) return kHiragana;
    if (In(c, 0x30A0, 0x30FF) || In(c, 0x31F0, 0x31FF)) return kKatakana;
    if (In(c, 0xAC00, 0xD7AF) || In(c, 0x1100, 0x11FF) || In(c, 0x3130, 0x318F)) return kHangul;
    if (In(c, 0x2E80, 0x2FFF) || In(c, 0x3000, 0x303F) || In(c, 0x3400, 0x4DBF) || In(c, 0x4E00, 0x9FFF) ||
        In(c, 0xF900, 0xFAFF) || In(c, 0xFF00, 0xFFEF) || In(c, 0x20000, 0x2FFFF))
        return kHan;
    // Whatever no range above claims is handled as Latin: left to right, with breaks at spaces.
    return kLatin;
}

bool IsRtl(Script s) {
    return s == kHebrew || s == kArabic;
}

// Characters between which a line may break on their own (no spaces needed).
bool BreaksAnywhere(Script s) {
    // Hangul is left out, so Korean text breaks at its spaces as Latin does.
    return s == kHan || s == kHiragana || s == kKatakana || s == kThai;
}

// A malformed sequence yields U+FFFD and moves on by one byte only, so decoding picks up again at
// the next valid lead byte.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 0xE2 >> 4 is 14, so three bytes. A stray
        // continuation byte matches nothing and gives 0.
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits. For E2 82 AC it leaves 2, and the two following bytes
        // extend that to 0x82 and then 0x20AC.
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 2) ok = false;
            c = c << 6 | (cb & 0x3F);
        }
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(n);
    }
    return out;
}

// The reverse of DecodeUtf8, for code points up to 0x10FFFF. U+00E9 gives 0xC0 | 3 and 0x80 |
// 0x29, the bytes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The look of one span: face parameters and colour.
struct SpanLook {
    int size;
    int ttfStyle;
    // Kept apart from ttfStyle because Render draws the line itself; the cached pictures do not
    // contain it.
    bool underline;
    SDL_Color color;
};

// span is an index into Layouter::looks_. font stays null until AssignFonts() has run.
struct Glyph {
    char32_t c;
    int span;
    Font* font;
    Script script;
};

// Consecutive glyphs drawn with one face call.
struct Run {
    Font* font;
    int span;
    Script script;  // kCommon when it holds only neutral characters
    // text and chars hold the same characters, as UTF-8 for the font library and as code points
    // for trimming the edges; a change to one must be made to the other.
    std::string text;
    std::vector<char32_t> chars;
    bool spaces = false;  // only spaces (dropped at a line end)
    int width = 0;
};

struct Line {
    // In visual order, left to right, once EndLine() has finished with them.
    std::vector<Run> pieces;
    int width = 0;
    int height = 0, ascent = 0;
};

// The glyph-run cache of one app (an app service): widths, and pictures by colour.
struct Caches {
    std::unordered_map<std::string, int> widths;
    // The cache owns these surfaces. Clear() frees them, so a pointer returned by RunPicture() is
    // valid only until then.
    std::unordered_map<std::string, SDL_Surface*> pictures;
    size_t pictureBytes = 0;
    void Clear() {
        widths.clear();
        for (auto& [k, s] : pictures)
            SDL_FreeSurface(s);
        pictures.clear();
        pictureBytes = 0;
    }
    ~Caches() { Clear(); }
};
Caches& Cache() {
    if (auto* caches = App::CurrentService<Caches>()) return *caches;
    static Caches appless;  // texts laid out while no app runs
    return appless;
}

std::string RunKey(const Run& r, const SpanLook& look) {
    // The script is part of the key because it sets the shaping and direction. A bold run of size
    // 24 in a font with hash 7 gives "7/24/1/Latn/Hello"; the text comes last, so slashes inside
    // it cannot be mistaken for separators.
    std::string key = std::to_string(r.font->Hash()) + "/" + std::to_string(look.size) + "/" +
                      std::to_string(look.ttfStyle) + "/" + kScriptTags[r.script] + "/";
    key += r.text;
    return key;
}

// A face is shared by many runs and keeps its last settings, so this must come before every
// measurement or drawing. Otherwise a Latin run could be shaped with the direction of a Hebrew
// one.
void Prepare(TTF_Font* face, Script script) {
    TTF_SetFontDirection(face, IsRtl(script) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(face, kScriptTags[script]);
}

// The width does not depend on colour, so the key leaves it out. A face that cannot be opened or a
// failed measurement counts as 0, and that 0 is cached as well.
int MeasureRun(const Run& r, const SpanLook& look) {
    if (r.text.empty()) return 0;
    auto& cache = Cache().widths;
    std::string key = RunKey(r, look);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    TTF_Font* face = r.font->Face(look.size, look.ttfStyle);
    int w = 0, h = 0;
    if (face) {
        Prepare(face, r.script);
        if (TTF_SizeUTF8(face, r.text.c_str(), &w, &h) != 0) w = 0;
    }
    // The whole cache is dropped when it grows past the limit; this is done before the insertion,
    // so the new entry survives.
    if (cache.size() > 50000) cache.clear();
    cache.emplace(std::move(key), w);
    return w;
}

// Returns a surface that the cache owns and the caller must not free. Null means the text is
// empty, the face is missing or drawing failed; none of these is cached.
SDL_Surface* RunPicture(const Run& r, const SpanLook& look) {
    auto& c = Cache();
    std::string key = RunKey(r, look) + "#" + std::to_string(look.color.r) + "," +
                      std::to_string(look.color.g) + "," + std::to_string(look.color.b);
    auto it = c.pictures.find(key);
    if (it != c.pictures.end()) return it->second;
    TTF_Font* face = r.font->Face(look.size, look.ttfStyle);
    if (!face || r.text.empty()) return nullptr;
    Prepare(face, r.script);
    // Drawn fully opaque, with the alpha left out of the key: Over() applies it later, so one
    // picture serves the same text at every opacity.
    SDL_Color color{look.color.r, look.color.g, look.color.b, 255};
    SDL_Surface* raw = TTF_RenderUTF8_Blended(face, r.text.c_str(), color);
    if (!raw) return nullptr;
    // Over() reads the pixels as bytes in the order R, G, B, A, so the picture must be in this
    // format.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    c.pictureBytes += static_cast<size_t>(s->pitch) * s->h;
    c.pictures.emplace(std::move(key), s);
    return s;
}

// Straight-alpha "over" of src onto dst (both RGBA32) at (x, y), src alpha scaled by `alpha`.
void Over(SDL_Surface* src, SDL_Surface* dst, int x, int y, uint8_t alpha) {
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        // Rows and columns outside dst are skipped, so the picture may overlap its edges.
        if (dy < 0 || dy >= dst->h) continue;
        auto* s = static_cast<const uint8_t*>(src->pixels) + sy * src->pitch;
        auto* d = static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch;
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            const uint8_t* p = s + sx * 4;
            uint8_t* q = d + dx * 4;
            int sa = p[3] * alpha / 255;
            if (sa == 0) continue;
            int da = q[3];
            // The uncovered share of the old alpha is added: sa 128 over an opaque pixel gives 128
            // + 127 = 255. Over an empty pixel oa equals sa, and the division below returns the
            // source colour unchanged.
            int oa = sa + da * (255 - sa) / 255;
            for (int k = 0; k < 3; ++k)
                q[k] = static_cast<uint8_t>((p[k] * sa + q[k] * da * (255 - sa) / 255) / std::max(oa, 1));
            q[3] = static_cast<uint8_t>(oa);
        }
    }
}

// Goes through a temporary surface so that Over() blends the colour; SDL_FillRect on dst would
// replace the pixels. Width and height are raised to at least 1, and nothing is drawn when the
// surface cannot be made.
void Fill(SDL_Surface* dst, SDL_Rect r, SDL_Color c, uint8_t alpha) {
    SDL_Surface* one =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, r.w), std::max(1, r.h), 32, SDL_PIXELFORMAT_RGBA32);
    if (!one) return;
    SDL_FillRect(one, nullptr, SDL_MapRGBA(one->format, c.r, c.g, c.b, 255));
    Over(one, dst, r.x, r.y, alpha);
    SDL_FreeSurface(one);
}

class Layouter {
public:
    Layouter(std::string_view text, const TextSettings& s) : s_(s) {
        auto& registry = FontRegistry::Global();
        primary_ = s.font ? s.font : registry.DefaultFont();
        // With no font at all the members stay empty, so Empty() is true and both sizes are 0.
        if (!primary_) return;
        chain_ = registry.Chain(primary_.get());
        bool boldAll = s.style == FontStyle::Bold || s.style == FontStyle::BoldAndItalic;
        bool italicAll = s.style == FontStyle::Italic || s.style == FontStyle::BoldAndItalic;
        auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        for (auto& span : ParseRichText(text, s.richText)) {
            SpanLook look;
            // Only a size given by a tag is multiplied by unitScale: a tag of 20 at scale 1.5
            // gives 30 pixels. fontSize is used as it stands.
            float size = span.style.size > 0 ? span.style.size * s.unitScale : s.fontSize;
            look.size = std::clamp(static_cast<int>(std::lround(size)), 1, 1000);
            look.ttfStyle = ((boldAll || span.style.bold) ? TTF_STYLE_BOLD : 0) |
                            ((italicAll || span.style.italic) ? TTF_STYLE_ITALIC : 0);
            look.underline = span.style.underline;
            Color c = span.style.color.value_or(s.color);
            // The alpha comes from a colour tag alone. A span without one is composed at full
            // alpha, whatever alpha s.color has.
            look.color = {byte(c.r), byte(c.g), byte(c.b),
                          byte(span.style.color ? span.style.color->a : 1.0f)};
            int index = static_cast<int>(looks_.size());
            looks_.push_back(look);
            for (char32_t ch : DecodeUtf8(span.text))
                glyphs_.push_back({ch, index, nullptr, ScriptOf(ch)});
        }
        // Fonts must be settled before lines are built, because Runs() splits wherever the font
        // changes.
        AssignFonts();
        BuildLines();
    }

    bool Empty() const { return lines_.empty(); }
    const std::vector<Line>& Lines() const { return lines_; }
    const SpanLook& Look(int span) const { return looks_[static_cast<size_t>(span)]; }
    int Width() const {
        int w = 0;
        for (auto& l : lines_)
            w = std::max(w, l.width);
        return w;
    }
    int Height() const {
        int h = 0;
        for (auto& l : lines_)
            h += l.height;
        return h;
    }
    Font* Primary() const { return primary_.get(); }

private:
    // Each script of the text is set in the first font of the chain that has all its characters, so a word
    // never mixes fonts; only when no font has them all does each character take the first font that has it.
    void AssignFonts() {
        // A null entry records that no font has all characters of that script, so the search is
        // not repeated for each glyph.
        std::unordered_map<int, Font*> byScript;
        for (auto& g : glyphs_) {
            if (g.script == kCommon || byScript.count(g.script)) continue;
            Font* whole = nullptr;
            for (Font* f : chain_) {
                bool all = true;
                for (auto& other : glyphs_)
                    if (other.script == g.script && !f->HasGlyph(other.c)) {
                        all = false;
                        break;
                    }
                if (all) {
                    whole = f;
                    break;
                }
            }
            byScript[g.script] = whole;
        }
        // The second pass hands out the fonts in text order; prev is the font of the last
        // character other than a line break.
        Font* prev = nullptr;
        for (auto& g : glyphs_) {
            if (g.c == '\n') {
                g.font = prev ? prev : chain_.front();
                continue;
            }
            // A mark follows its base character even if the font lacks it, since the two must be
            // shaped together. A neutral character stays only if the font has it, which keeps a
            // word and its punctuation in one run.
            if (prev && (IsMark(g.c) || (IsNeutral(g.c) && prev->HasGlyph(g.c)))) {
                g.font = prev;
                continue;
            }
            auto it = byScript.find(g.script);
            g.font = it != byScript.end() && it->second ? it->second : nullptr;
            if (!g.font) {
                // The first font stands in when none in the chain has the character. chain_ starts
                // with the primary font, so it is never empty here.
                g.font = chain_.front();
                for (Font* f : chain_)
                    if (f->HasGlyph(g.c)) {
                        g.font = f;
                        break;
                    }
            }
            prev = g.font;
        }
    }

    // Splits glyphs [from, to) into runs; a trailing stretch of spaces becomes a run of its own.
    std::vector<Run> Runs(size_t from, size_t to) const {
        std::vector<Run> runs;
        // The trailing spaces are set apart so that BuildLines() can leave them out of the fit
        // test and EndLine() can drop them.
        size_t end = to;
        while (end > from && IsSpace(glyphs_[end - 1].c))
            --end;
        auto add = [&](size_t a, size_t b, bool spaces) {
            for (size_t i = a; i < b; ++i) {
                const Glyph& g = glyphs_[i];
                // Neutral characters join a run of any script, but two different scripts never
                // share one, because a face call takes a single script.
                bool join =
                    !runs.empty() && runs.back().spaces == spaces && runs.back().font == g.font &&
                    runs.back().span == g.span &&
                    (g.script == kCommon || runs.back().script == kCommon || runs.back().script == g.script);
                if (!join) runs.push_back({g.font, g.span, kCommon, {}, {}, spaces, 0});
                Run& r = runs.back();
                // A run begins as kCommon and takes the first real script it meets: in "(abc" the
                // bracket opens the run and 'a' makes it Latin.
                if (r.script == kCommon && g.script != kCommon) r.script = g.script;
                AppendUtf8(r.text, g.c);
                r.chars.push_back(g.c);
            }
        };
        add(from, end, false);
        add(end, to, true);
        return runs;
    }

    int Measure(const Run& r) const { return MeasureRun(r, looks_[static_cast<size_t>(r.span)]); }

    // Fills lines greedily: each word goes on the current line if it fits, else on a new one, and
    // a word too wide for a whole line goes to SplitLong().
    void BuildLines() {
        // Words: glyph ranges with no break inside; hard breaks end the line.
        struct Word {
            size_t from, to;
            bool newline;
        };
        std::vector<Word> words;
        size_t start = 0;
        for (size_t i = 0; i < glyphs_.size(); ++i) {
            const Glyph& g = glyphs_[i];
            if (g.c == '\n') {
                words.push_back({start, i, true});
                start = i + 1;
                continue;
            }
            // No break comes before a mark, so it stays with its base character.
            if (i == start || IsMark(g.c)) continue;
            const Glyph& p = glyphs_[i - 1];
            // Spaces stay at the end of the word before them: "ab cd" becomes "ab " and "cd".
            // Characters that need no spaces allow a break on both sides, except before a space.
            bool brk = (IsSpace(p.c) && !IsSpace(g.c)) || BreaksAnywhere(g.script) ||
                       (BreaksAnywhere(p.script) && !IsSpace(g.c));
            if (brk) {
                words.push_back({start, i, false});
                start = i;
            }
        }
        if (start < glyphs_.size()) words.push_back({start, glyphs_.size(), false});

        // A negative wrapWidth turns wrapping off; only line breaks in the text then end a line.
        bool wrap = s_.wrapWidth >= 0;
        std::vector<Run> line;
        int lineFull = 0;
        auto finish = [&] {
            EndLine(line);
            line.clear();
            lineFull = 0;
        };
        for (auto& w : words) {
            auto runs = Runs(w.from, w.to);
            // full counts the trailing spaces and visible does not. With "ab" 20 wide and its
            // space 5, the word needs 20 to fit but moves the next word on by 25.
            int visible = 0, full = 0;
            for (auto& r : runs) {
                r.width = Measure(r);
                full += r.width;
                if (!r.spaces) visible = full;
            }
            if (wrap && !line.empty() && lineFull + visible > s_.wrapWidth) finish();
            // Reached with an empty line, either from the start or because the word was just moved
            // to a new one. A single character cannot be split and is placed even if it is too
            // wide.
            if (wrap && line.empty() && visible > s_.wrapWidth && w.to - w.from > 1) {
                SplitLong(w.from, w.to, line, lineFull);
            } else {
                for (auto& r : runs)
                    line.push_back(std::move(r));
                lineFull += full;
            }
            // The word may be empty, and finish() still adds a line: "a\n\nb" gives three lines,
            // the middle one without pieces.
            if (w.newline) {
                finish();
                if (&w == &words.back()) finish();  // a text ending in "\n" has an empty last line
            }
        }
        if (!line.empty()) finish();
    }

    // A word wider than the line: as many characters per line as fit (at least one).
    void SplitLong(size_t from, size_t to, std::vector<Run>& line, int& lineFull) {
        size_t at = from;
        while (at < to) {
            // One character with its marks is taken without measuring, so each round moves forward
            // even when wrapWidth is 0.
            size_t end = at + 1;
            while (end < to && IsMark(glyphs_[end].c))
                ++end;
            for (size_t next = end; next < to;) {
                size_t cand = next + 1;
                while (cand < to && IsMark(glyphs_[cand].c))
                    ++cand;
                int w = 0;
                // The whole stretch is measured again for each added character, because kerning
                // and joined letters make its width differ from the sum of single widths.
                for (auto& r : Runs(at, cand))
                    w += Measure(r);
                if (w > s_.wrapWidth) break;
                end = next = cand;
            }
            auto runs = Runs(at, end);
            for (auto& r : runs) {
                r.width = Measure(r);
                lineFull += r.width;
                line.push_back(std::move(r));
            }
            at = end;
            // The last part is left open in line, with its width in lineFull, so the next word can
            // continue after it.
            if (at < to) {
                EndLine(line);
                line.clear();
                lineFull = 0;
            }
        }
    }

    // Completes one line in a fixed order: trim, join, split the right-to-left edges, measure,
    // reorder. Measuring has to follow the joins and splits because they change the text of the
    // pieces; reordering only moves pieces, so the widths remain valid.
    void EndLine(std::vector<Run>& runs) {
        while (!runs.empty() && runs.back().spaces)
            runs.pop_back();
        Line line;
        for (auto& r : runs) {
            // The words were cut apart for wrapping only. Joining them again lets "ab " and "cd"
            // be shaped and drawn as one piece.
            bool join = !line.pieces.empty() && line.pieces.back().font == r.font &&
                        line.pieces.back().span == r.span &&
                        (r.script == kCommon || line.pieces.back().script == kCommon ||
                         line.pieces.back().script == r.script);
            if (!join) {
                line.pieces.push_back(r);
                line.pieces.back().spaces = false;
                continue;
            }
            Run& p = line.pieces.back();
            if (p.script == kCommon) p.script = r.script;
            p.text += r.text;
            p.chars.insert(p.chars.end(), r.chars.begin(), r.chars.end());
        }
        SplitRtlEdges(line.pieces);
        for (auto& p : line.pieces) {
            p.width = Measure(p);
            line.width += p.width;
        }
        Reorder(line.pieces);
        // Line metrics from the text's own font at each size used, so lines keep an even rhythm.
        int size = std::clamp(static_cast<int>(std::lround(s_.fontSize)), 1, 1000);
        std::vector<int> sizes;
        for (auto& p : line.pieces)
            sizes.push_back(looks_[static_cast<size_t>(p.span)].size);
        // An empty line has no pieces to take a size from, so it gets the height of the text's
        // base size.
        if (sizes.empty()) sizes.push_back(size);
        for (int sz : sizes)
            if (TTF_Font* face = primary_->Face(sz, 0)) {
                line.height = std::max(
                    line.height, static_cast<int>(std::lround(TTF_FontLineSkip(face) * s_.lineSpacing)));
                line.ascent = std::max(line.ascent, TTF_FontAscent(face));
            }
        // A negative maxHeight means no limit. Half a pixel is allowed for rounding: two lines of
        // 30 still fit in 59.6, since 60 is not above 60.1.
        if (s_.maxHeight >= 0) {
            int used = 0;
            for (auto& l : lines_)
                used += l.height;
            if (used + line.height > s_.maxHeight + 0.5f) {
                // Stays set, so that no later, shorter line can slip in after one that was
                // dropped.
                truncated_ = true;
                return;
            }
        }
        if (!truncated_) lines_.push_back(std::move(line));
    }

    // Neutral characters at the ends of a right-to-left piece belong between it and its neighbours, not
    // inside it (shaped right to left they would land on its other side).
    static void SplitRtlEdges(std::vector<Run>& pieces) {
        std::vector<Run> out;
        for (auto& p : pieces) {
            if (!IsRtl(p.script)) {
                out.push_back(std::move(p));
                continue;
            }
            // [a, b) is what remains without the neutral ends. Three Hebrew letters and a comma
            // give a Hebrew piece [0, 3) and a kCommon piece [3, 4); neutral characters between
            // letters stay inside.
            size_t a = 0, b = p.chars.size();
            while (a < b && IsNeutral(p.chars[a]))
                ++a;
            while (b > a && IsNeutral(p.chars[b - 1]))
                --b;
            auto part = [&](size_t from, size_t to, Script script) {
                if (from >= to) return;
                // Copies the font, span and old width from p, so p must stay intact until all
                // three parts are made. EndLine() measures the new widths afterwards.
                Run r = p;
                r.script = script;
                r.chars.assign(p.chars.begin() + static_cast<std::ptrdiff_t>(from),
                               p.chars.begin() + static_cast<std::ptrdiff_t>(to));
                r.text.clear();
                for (char32_t c : r.chars)
                    AppendUtf8(r.text, c);
                out.push_back(std::move(r));
            };
            part(0, a, kCommon);
            part(a, b, p.script);
            part(b, p.chars.size(), kCommon);
        }
        pieces.swap(out);
    }

    // Visual order: right-to-left pieces (and the neutral ones between them) read from the right; a line that
    // starts with right-to-left text is right-to-left as a whole.
    static void Reorder(std::vector<Run>& pieces) {
        if (pieces.empty()) return;
        // 0 is neutral, 1 left to right and 2 right to left. The first piece that is not neutral
        // sets the direction of the line; a line without one is left to right.
        auto strong = [](const Run& r) { return r.script == kCommon ? 0 : IsRtl(r.script) ? 2 : 1; };
        int base = 1;
        for (auto& p : pieces)
            if (int d = strong(p)) {
                base = d;
                break;
            }
        std::vector<int> dir(pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i)
            dir[i] = strong(pieces[i]);
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (dir[i]) continue;
            int before = 0, after = 0;
            for (size_t k = i; k-- > 0;)
                if ((before = strong(pieces[k]))) break;
            for (size_t k = i + 1; k < pieces.size(); ++k)
                if ((after = strong(pieces[k]))) break;
            // A neutral piece follows its neighbours if both sides agree, else the line: a comma
            // between two Hebrew pieces is right to left, while one between Hebrew and Latin takes
            // base.
            dir[i] = before && before == after ? before : base;
        }
        auto reverseRuns = [&](int which) {
            for (size_t i = 0; i < pieces.size();) {
                if (dir[i] != which) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < pieces.size() && dir[j] == which)
                    ++j;
                std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                             pieces.begin() + static_cast<std::ptrdiff_t>(j));
                // dir is reversed together with pieces so that the two stay matched by index.
                std::reverse(dir.begin() + static_cast<std::ptrdiff_t>(i),
                             dir.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            }
        };
        // Reversing everything also turns the left-to-right stretches round, so those are turned
        // back: H1 L1 L2 H2 becomes H2 L2 L1 H1 and then H2 L1 L2 H1.
        if (base == 2) {
            std::reverse(pieces.begin(), pieces.end());
            std::reverse(dir.begin(), dir.end());
            reverseRuns(1);
        } else {
            reverseRuns(2);
        }
    }

    // A reference, so the settings must outlive the Layouter.
    const TextSettings& s_;
    std::shared_ptr<Font> primary_;
    std::vector<Font*> chain_;
    std::vector<SpanLook> looks_;
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    bool truncated_ = false;
};

// The share of the free width that goes to the left of a line: with a block 100 wide and a line of
// 60, the centre gives 20 and the right 40.
float AlignX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

// Draws nothing. The size comes from advances and line heights, so the ink of a glyph may reach
// beyond it.
Vector2 TextLayout::Measure(std::string_view text, const TextSettings& settings) {
    Layouter l(text, settings);
    return {static_cast<float>(l.Width()), static_cast<float>(l.Height())};
}

TextBlock TextLayout::Render(std::string_view text, const TextSettings& settings) {
    // The cache is trimmed only between renders: the pictures of one render stay alive until it is composed.
    if (auto& c = Cache(); c.pictureBytes > (48u << 20) || c.pictures.size() > 8000) c.Clear();
    TextBlock block;
    Layouter l(text, settings);
    if (l.Empty()) return block;
    block.width = l.Width();
    block.height = l.Height();
    block.lineCount = static_cast<int>(l.Lines().size());
    struct Placed {
        SDL_Surface* picture;
        int x, y;
        // Points into the lines held by l, which must stay alive and unchanged until composing is
        // done.
        const Run* run;
        int baseline;
    };
    std::vector<Placed> placed;
    // The bounds start as the layout box and grow to take in ink outside it, so minX and minY are
    // never above 0.
    int minX = 0, minY = 0, maxX = block.width, maxY = block.height;
    int top = 0;
    float ax = AlignX(settings.alignment);
    for (auto& line : l.Lines()) {
        int x = static_cast<int>(std::lround((block.width - line.width) * ax));
        int baseline = top + line.ascent;
        for (auto& piece : line.pieces) {
            const SpanLook& look = l.Look(piece.span);
            SDL_Surface* pic = RunPicture(piece, look);
            TTF_Font* face = piece.font->Face(look.size, look.ttfStyle);
            if (pic && face) {
                // Puts the baselines of different fonts at one height. With a line ascent of 24
                // and a fallback face of 30, the first line's picture starts at y = -6 and minY
                // follows.
                int y = baseline - TTF_FontAscent(face);
                placed.push_back({pic, x, y, &piece, baseline});
                minX = std::min(minX, x), minY = std::min(minY, y);
                maxX = std::max(maxX, x + pic->w), maxY = std::max(maxY, y + pic->h);
                // The underline can reach below the picture: at size 32 it starts 3 pixels under
                // the baseline and is 2 thick. The same terms are used when it is drawn below.
                if (look.underline)
                    maxY =
                        std::max(maxY, baseline + std::max(1, look.size / 10) + std::max(1, look.size / 16));
            } else {
                // A run without a picture is still placed, so its underline is drawn; its width
                // moves x on as usual.
                placed.push_back({nullptr, x, 0, &piece, baseline});
            }
            x += piece.width;
        }
        top += line.height;
    }
    int w = maxX - minX, h = maxY - minY;
    // For an empty or oversized picture the block keeps its width, height and line count but gets
    // no texture.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return block;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return block;
    // Starts fully transparent, so the first picture laid on a pixel keeps its own colour and
    // alpha.
    SDL_FillRect(out, nullptr, 0);
    for (auto& p : placed) {
        const SpanLook& look = l.Look(p.run->span);
        // Subtracting minX and minY moves positions from the layout box into the surface, whose
        // corner is the top left of the ink.
        if (p.picture) Over(p.picture, out, p.x - minX, p.y - minY, look.color.a);
        if (look.underline) {
            int thick = std::max(1, look.size / 16);
            // The run's width is used, not the picture's, so the underlines of neighbouring runs
            // meet without a gap or overlap.
            Fill(out, {p.x - minX, p.baseline - minY + std::max(1, look.size / 10), p.run->width, thick},
                 look.color, look.color.a);
        }
    }
    block.texture = Texture::FromSurface(out, "text");
    // Zero or negative: where the texture's corner lies relative to the corner of the layout box.
    block.inkLeft = minX;
    block.inkTop = minY;
    return block;
}

}  // namespace engine
