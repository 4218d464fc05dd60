// Rich text, the font fallback chain across scripts, and line layout.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/text/font_registry.h"
#include "engine/text/internal/rich_text.h"
#include "engine/text/text_layout.h"
#include "tests/support/test_app.h"

using namespace engine;

TEST(RichText, ParsesTheSubsetAndLeavesTheRestAsWritten) {
    auto red = Color::FromBytes(0xFF, 0, 0), gold = Color::FromBytes(0xFF, 0xB2, 0, 0x80);
    struct Span {
        std::string text;
        TextStyle style;
    };
    auto style = [](bool b, bool i, bool u, std::optional<Color> c = {}, float size = 0) {
        TextStyle s;
        s.bold = b, s.italic = i, s.underline = u, s.color = c, s.size = size;
        return s;
    };
    struct Case {
        const char* text;
        std::vector<Span> spans;
    } cases[] = {
        {"plain", {{"plain", {}}}},
        {"a<b>b<i>c</b>d</i>e",
         {{"a", {}}, {"b", style(1, 0, 0)}, {"c", style(1, 1, 0)}, {"d", style(0, 1, 0)}, {"e", {}}}},
        {"<color=#FF0000>red</color> <u>open",
         {{"red", style(0, 0, 0, red)}, {" ", {}}, {"open", style(0, 0, 1)}}},
        {"<color=#FFB20080>x</color>", {{"x", style(0, 0, 0, gold)}}},
        {"<size=30>big</size>", {{"big", style(0, 0, 0, {}, 30)}}},
        {"a</b><x>1 < 2<color=red>", {{"a</b><x>1 < 2<color=red>", {}}}},
        {"<b", {{"<b", {}}}},
    };
    for (auto& c : cases) {
        auto spans = ParseRichText(c.text, true);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.text;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.spans[i].text) << c.text;
            EXPECT_EQ(spans[i].style, c.spans[i].style) << c.text << " span " << i;
        }
    }
    EXPECT_EQ(ParseRichText("<b>x</b>", false).front().text, "<b>x</b>");
    EXPECT_FALSE(ParseHtmlColor("#12345"));
    EXPECT_FALSE(ParseHtmlColor("#GG0000"));
}

TEST(Fonts, TheChainCoversEveryScriptOfTheTextSheet) {
    auto& registry = FontRegistry::Global();
    ASSERT_TRUE(registry.DefaultFont()) << "no system font found";
    auto chain = registry.Chain(nullptr);
    struct Sample {
        const char* script;
        char32_t c;
    } samples[] = {{"Latin", U'é'},     {"Greek", U'Ω'},   {"Cyrillic", U'Ж'},
                   {"Arabic", U'ع'},    {"Hebrew", U'ש'},  {"Chinese", U'语'},
                   {"Japanese", U'か'}, {"Korean", U'한'}, {"Thai", U'ก'}};
    for (auto& s : samples) {
        bool covered = false;
        for (Font* f : chain)
            covered = covered || f->HasGlyph(s.c);
        EXPECT_TRUE(covered) << s.script;
    }
    // The global list sits between a text's own font and the system chain, and can be trimmed back.
    size_t before = registry.FallbackFonts().size();
    auto extra = Font::Load(registry.SystemFonts().back()->Path(), "extra");
    ASSERT_TRUE(extra);
    registry.AppendFallback(extra);
    registry.AppendFallback(extra);
    EXPECT_EQ(registry.Chain(nullptr).front(), extra.get());
    EXPECT_EQ(registry.Chain(nullptr).size(), chain.size() + 1);  // no font twice
    registry.TrimFallbacks(before);
    EXPECT_EQ(registry.FallbackFonts().size(), before);
    EXPECT_FALSE(Font::Load("/nonexistent/font.ttf"));
}

TEST(TextLayout, WrapsBreaksAndTruncatesLines) {
    testing_support::TestApp t;  // captures the log
    TextSettings s;
    s.fontSize = 20;
    auto lines = [&](const std::string& text) { return TextLayout::Render(text, s).lineCount; };
    Vector2 one = TextLayout::Measure("word", s);
    ASSERT_GT(one.x, 10);
    float lineHeight = one.y;
    EXPECT_EQ(lines("one\ntwo\n\nfour"), 4);
    s.wrapWidth = one.x * 2.5f;
    EXPECT_EQ(lines("word word word word"), 2);
    EXPECT_EQ(lines("wordwordwordword"), 2) << "a word longer than the line is split";
    EXPECT_EQ(lines("word word"), 1);
    float han = TextLayout::Measure("汉", s).x;
    int perLine = static_cast<int>(s.wrapWidth / han);
    EXPECT_EQ(lines("汉字汉字汉字汉字汉字汉字汉字汉字"), (16 + perLine - 1) / perLine)
        << "CJK breaks between characters";
    EXPECT_GE(lines("สวัสดีครับสวัสดีครับสวัสดีครับ"), 2) << "Thai breaks without spaces";
    s.maxHeight = lineHeight * 2.5f;
    EXPECT_EQ(lines("word word word word word word word word"), 2) << "lines past the height are dropped";
    s.maxHeight = lineHeight * 0.5f;
    EXPECT_FALSE(TextLayout::Render("word", s).texture);
    EXPECT_EQ(t.Logs().Count(LogLevel::Error), 0);
}

TEST(TextLayout, OrdersRightToLeftRunsWithinTheLine) {
    TextSettings s;
    s.fontSize = 24;
    s.richText = false;
    // Mixed: the Arabic word stays after the Latin one; the line's width is that of its parts.
    float latin = TextLayout::Measure("abc", s).x, arabic = TextLayout::Measure("مرحبا", s).x;
    float space = TextLayout::Measure("a a", s).x - TextLayout::Measure("aa", s).x;
    float both = TextLayout::Measure("abc مرحبا", s).x;
    EXPECT_NEAR(both, latin + space + arabic, 2);
    // Shaped Arabic is narrower than its letters set apart (the joined forms).
    float apart = 0;
    for (const char* letter : {"م", "ر", "ح", "ب", "ا"})
        apart += TextLayout::Measure(letter, s).x;
    EXPECT_LT(arabic, apart);
    // Alignment moves lines inside the widest one.
    s.alignment = TextAnchor::UpperRight;
    auto block = TextLayout::Render("a\nwide line", s);
    EXPECT_EQ(block.lineCount, 2);
    EXPECT_GT(block.width, TextLayout::Measure("a", s).x * 3);
}

TEST(TextLayout, AFullRunCacheIsTrimmedBetweenRendersNotWhileOneIsComposed) {
    testing_support::TestApp t;  // its cache starts empty
    TextSettings s;
    s.fontSize = 12;
    // Fill the picture cache up to its limit, then render a text of many runs: its earlier runs' pictures
    // must stay alive until the text is composed (the sanitizer build sees a freed one).
    for (int i = 0; i < 8000; ++i)
        TextLayout::Render("w" + std::to_string(i), s);
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += "<color=#" + std::string(i % 2 ? "ff0000" : "00ff00") + ">r" + std::to_string(i) + "</color>";
    auto block = TextLayout::Render(text, s);
    ASSERT_TRUE(block.texture);
    EXPECT_EQ(block.lineCount, 1);
}
