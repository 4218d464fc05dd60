// Image: a sprite in a rectangle of the canvas: stretched (simple), nine-sliced, or filled to a fraction
// (horizontally, vertically or radially). Without a sprite it is a plain rectangle of its colour.
#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_utility.h"

namespace engine {

class Image : public Graphic, public LayoutSource {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90: 0 bottom-left, 1
    // top-left, 2 top-right, 3 bottom-right; radial 180 and 360: 0 bottom, 1 left (180) / right (360), 2 top,
    // 3 right (180) / left (360).

    Image() = default;
    Image(const Image& other) : Graphic(other) { CopyListedFields(*this, other); }

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Shown instead of the sprite while set (the sprite-swap transition uses it).
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& ActiveSprite() const { return override_ ? override_ : sprite_; }
    Type GetType() const { return type_; }
    void SetType(Type t);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    float PixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v);

    // Sprite pixels per canvas unit.
    float PixelsPerUnit() const;
    float PixelsPerUnit(const Canvas* canvas) const;
    // The rectangle takes the sprite's own size.
    void SetNativeSize() override;

    void DrawGraphic(DrawContext& ctx, float alpha, const Canvas& canvas) override;
    uint64_t WatchKey() const override;

    float MinWidth() const override;
    float PreferredWidth() const override;
    float MinHeight() const override;
    float PreferredHeight() const override;

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        Graphic::EngineVisitFieldPointers<Graphic>(visit);
        visit(kCopyOnly, &Image::sprite_);  // bound by atlas and sprite name when a template is made
        visit(kCopyOnly, &Image::type_);    // an enumeration: registered by name
        visit("preserveAspect", &Image::preserveAspect_, &Image::SetPreserveAspect);
        visit("fillCenter", &Image::fillCenter_, &Image::SetFillCenter);
        visit(kCopyOnly, &Image::fillMethod_);
        visit("fillAmount", &Image::fillAmount_, &Image::SetFillAmount);
        visit("fillClockwise", &Image::fillClockwise_, &Image::SetFillClockwise);
        visit("fillOrigin", &Image::fillOrigin_, &Image::SetFillOrigin);
        visit("pixelsPerUnitMultiplier", &Image::ppuMultiplier_, &Image::SetPixelsPerUnitMultiplier);
    }

private:
    Rect Fit(const Rect& r, const Sprite& s) const;
    void DrawRadial(DrawContext& ctx, const Sprite& s, const Matrix4x4& m, const Rect& r, Color c);

    std::shared_ptr<Sprite> sprite_, override_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float ppuMultiplier_ = 1;
    std::shared_ptr<Texture> baked_;
    uint64_t bakedKey_ = 0;
};

}  // namespace engine
