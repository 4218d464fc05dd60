// Text: a string drawn in the element's rectangle with a font and size (canvas units), colour, alignment,
// wrapping or overflow, line spacing and the rich-text subset. It is laid out and drawn into a picture at the
// pixel size it covers on screen, again only when the string, its look or that size change.
#pragma once

#include <memory>
#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_utility.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public LayoutSource {
public:
    Text() = default;
    Text(const Text& other) : Graphic(other) { CopyListedFields(*this, other); }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // Null: the default font.
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return style_; }
    void SetFontStyle(FontStyle style);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool SupportRichText() const { return rich_; }
    void SetSupportRichText(bool on);
    HorizontalWrapMode HorizontalOverflow() const { return hWrap_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode VerticalOverflow() const { return vWrap_; }
    void SetVerticalOverflow(VerticalWrapMode m);

    void DrawGraphic(DrawContext& ctx, float alpha, const Canvas& canvas) override;
    uint64_t WatchKey() const override;

    // The width of the longest line unwrapped, and the height wrapped to the rectangle's width (canvas
    // units).
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        Graphic::EngineVisitFieldPointers<Graphic>(visit);
        visit("text", &Text::text_, &Text::SetText);
        visit(kCopyOnly, &Text::font_);  // templates name it
        visit("fontSize", &Text::fontSize_, &Text::SetFontSize);
        visit(kCopyOnly, &Text::style_);  // enumerations: registered by name
        visit(kCopyOnly, &Text::alignment_);
        visit("lineSpacing", &Text::lineSpacing_, &Text::SetLineSpacing);
        visit("supportRichText", &Text::rich_, &Text::SetSupportRichText);
        visit(kCopyOnly, &Text::hWrap_);
        visit(kCopyOnly, &Text::vWrap_);
    }

private:
    TextSettings Settings(float pixelsPerUnit, float wrapWidthUnits, float maxHeightUnits) const;
    void Changed();

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    bool rich_ = true;
    HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vWrap_ = VerticalWrapMode::Truncate;

    // The last picture and what it was made from.
    TextBlock block_;
    std::string blockKey_;
    mutable std::string measureKey_;
    mutable Vector2 measured_;
};

}  // namespace engine
