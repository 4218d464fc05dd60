/*
 * Turns a string into a cached picture and places it in the element's rectangle. Setters ignore an
 * unchanged value and otherwise mark the layout changed. Drawing finds how many pixels a canvas
 * unit covers, builds the settings at that scale and renders again when the key made from string,
 * look and size differs from the last one. Measuring for layout uses the same settings at one
 * pixel per unit, so preferred sizes do not depend on the screen scale.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/render/internal/draw_context.h"
#include "engine/text/font_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Relies on anchors being numbered row by row, three to a row. Value 5 is column 2 and gives 1.0,
// the right edge; AlignY puts it in row 1 and gives 0.5.
float AlignX(TextAnchor a) {
    int i = static_cast<int>(a) % 3;
    return i * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom.
float AlignY(TextAnchor a) {
    int i = static_cast<int>(a) / 3;
    return i * 0.5f;
}

}  // namespace

void Text::Changed() {
    MarkLayoutChanged();
}

void Text::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font_ == font) return;
    font_ = std::move(font);
    Changed();
}

void Text::SetFontSize(int size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    if (style_ == style) return;
    style_ = style;
    Changed();
}

void Text::SetAlignment(TextAnchor a) {
    if (alignment_ == a) return;
    alignment_ = a;
    Changed();
}

void Text::SetLineSpacing(float s) {
    if (lineSpacing_ == s) return;
    lineSpacing_ = s;
    Changed();
}

void Text::SetSupportRichText(bool on) {
    if (rich_ == on) return;
    rich_ = on;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    if (hWrap_ == m) return;
    hWrap_ = m;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
    if (vWrap_ == m) return;
    vWrap_ = m;
    Changed();
}

// Mixes in the font registry's version, so a change of fonts alters the key even when nothing on
// this element did.
uint64_t Text::WatchKey() const {
    return Version() * 1000003u + FontRegistry::Global().Version();
}

// Lengths are scaled from units to pixels: at k = 2 a size of 14 becomes 28 and a wrap width of
// 100 becomes 200. A negative limit means none and stays -1 unscaled. Alpha is fixed at 1 because
// DrawGraphic applies it, which lets a fade reuse the picture.
TextSettings Text::Settings(float k, float wrapUnits, float maxHeightUnits) const {
    TextSettings s;
    s.font = font_;
    s.fontSize = fontSize_ * k;
    s.unitScale = k;
    s.style = style_;
    Color c = GetColor();
    s.color = {c.r, c.g, c.b, 1};
    s.richText = rich_;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.wrapWidth = wrapUnits >= 0 ? wrapUnits * k : -1;
    s.maxHeight = maxHeightUnits >= 0 ? maxHeightUnits * k : -1;
    return s;
}

void Text::DrawGraphic(DrawContext& ctx, float alpha, const Canvas&) {
    auto rt = GetRectTransform();
    if (!rt || text_.empty() || fontSize_ <= 0) return;
    if (!font_ && !FontRegistry::Global().DefaultFont()) {
        WarnMissingOnce("Font", "(default)");
        return;
    }
    Rect r = rt->GetRect();
    // Written as negated comparisons so that NaN is turned away along with negative sizes.
    if (!(r.width >= 0) || !(r.height >= 0)) return;
    const Matrix4x4& m = rt->LocalToWorld();
    float k = ctx.PixelSize(m, {0, 0, 1, 1}).y;
    if (!(k > 0.01f) || !std::isfinite(k) || k > 1000) return;
    TextSettings s = Settings(k, hWrap_ == HorizontalWrapMode::Wrap ? r.width : -1,
                              vWrap_ == VerticalWrapMode::Truncate ? r.height : -1);
    std::string key = text_;
    key += '\x1f';
    // Rounding to 1/64 keeps tiny scale jitter from rendering again: 28 and 28.003 both become
    // 1792.
    for (float v : {s.fontSize, s.wrapWidth, s.maxHeight, s.lineSpacing, s.color.r, s.color.g, s.color.b})
        key += std::to_string(std::lround(v * 64)) + ",";
    key += std::to_string(static_cast<int>(style_)) + std::to_string(static_cast<int>(alignment_)) +
           (rich_ ? "r" : "p") + std::to_string(font_ ? font_->Hash() : 0) + "/" +
           std::to_string(FontRegistry::Global().Version());
    if (key != blockKey_) {
        block_ = TextLayout::Render(text_, s);
        blockKey_ = std::move(key);
    }
    if (!block_.texture) return;
    // Back to canvas units. A block 60 wide, centred in a rectangle 100 wide, starts 20 from the
    // left.
    float bw = block_.width / k, bh = block_.height / k;
    float left = r.x + (r.width - bw) * AlignX(alignment_);
    float top = r.yMax() - (r.height - bh) * AlignY(alignment_);
    // The texture can start away from the block's corner, hence the ink offsets. Units grow
    // upwards, so the bottom edge is the top less the offset and the height.
    Rect ink{left + block_.inkLeft / k, 0, block_.texture->Width() / k, block_.texture->Height() / k};
    ink.y = top - block_.inkTop / k - ink.height;
    Color tint = Tint();
    Color color{tint.r, tint.g, tint.b, tint.a * GetColor().a * alpha};
    Vector2 o = ctx.ToPixels(m.MultiplyPoint({0, 0, 0}));
    Vector2 ex = ctx.ToPixels(m.MultiplyPoint({1, 0, 0})) - o,
            ey = ctx.ToPixels(m.MultiplyPoint({0, 1, 0})) - o;
    // True for no rotation and equal scale on both axes; pixel y grows downwards, hence ey.y < 0.
    // The picture can then be drawn pixel for pixel, while other placements go through the matrix.
    bool upright = std::fabs(ex.y) < 1e-3f && std::fabs(ey.x) < 1e-3f && ex.x > 0 && ey.y < 0 &&
                   std::fabs(ex.x + ey.y) < 1e-3f * ex.x;
    if (upright) {
        ctx.DrawPixels(block_.texture, ctx.ToPixels(m.MultiplyPoint({ink.x, ink.yMax(), 0})), color);
    } else {
        ctx.DrawTexture(
            block_.texture,
            {0, 0, static_cast<float>(block_.texture->Width()), static_cast<float>(block_.texture->Height())},
            m, ink, color);
    }
}

float Text::PreferredWidth() const {
    TextSettings s = Settings(1, -1, -1);
    std::string key = text_ + "\x1fw" + std::to_string(fontSize_) + std::to_string(static_cast<int>(style_)) +
                      (rich_ ? "r" : "p") + std::to_string(font_ ? font_->Hash() : 0) + "/" +
                      std::to_string(FontRegistry::Global().Version()) + "/" + std::to_string(lineSpacing_);
    if (key != measureKey_) {
        measured_.x = TextLayout::Measure(text_, s).x;
        measured_.y = -1;
        measureKey_ = key;
    }
    return measured_.x;
}

// Wrapping uses the rectangle's present width, so the width has to be settled before this is
// asked.
float Text::PreferredHeight() const {
    auto rt = GetRectTransform();
    float width = rt ? rt->GetRect().width : 0;
    TextSettings s = Settings(1, hWrap_ == HorizontalWrapMode::Wrap ? width : -1, -1);
    return TextLayout::Measure(text_, s).y;
}

}  // namespace engine
