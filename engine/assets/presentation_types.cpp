// The template components of drawing, the UI toolkit, text and 2D physics, and the font asset types.
// Sprites are not named here: templates bind them by atlas and sprite name when an object is made.
#include <algorithm>
#include <vector>

#include "engine/assets/asset_types.h"
#include "engine/assets/builtin_types.h"
#include "engine/assets/component_types.h"
#include "engine/assets/font_asset.h"
#include "engine/fx/particle_renderer.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/font_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace engine {
namespace {

const std::vector<std::string> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "LowerLeft",  "LowerCenter",  "LowerRight"};

// A colour block: {"normalColor": [r, g, b, a], ..., "colorMultiplier": 1, "fadeDuration": 0.1}.
struct ColorBlockRecord {
    Color normalColor, highlightedColor, pressedColor, selectedColor, disabledColor;
    float colorMultiplier = 1, fadeDuration = 0.1f;
    ENGINE_RECORD(normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier,
                  fadeDuration)
};

template <class T>
void TransformFields(ComponentTypeBuilder<T>& b) {
    b.template Property<Vector3>("localPosition", [](T& t, const Vector3& v) { t.SetLocalPosition(v); })
        .template Property<Vector3>("localEulerAngles",
                                    [](T& t, const Vector3& v) { t.SetLocalEulerAngles(v); })
        .template Property<Vector3>("localScale", [](T& t, const Vector3& v) { t.SetLocalScale(v); });
}

template <class T>
void GraphicFields(ComponentTypeBuilder<T>& b) {
    b.template Property<Color>("color", [](T& g, const Color& c) {
         g.SetColor(c);
     }).template Property<bool>("raycastTarget", [](T& g, const bool& on) { g.SetRaycastTarget(on); });
}

template <class T>
void SelectableFields(ComponentTypeBuilder<T>& b) {
    b.template Property<bool>("interactable", [](T& s, const bool& on) { s.SetInteractable(on); })
        .template Enum<Transition>("transition", {"None", "ColorTint", "SpriteSwap"},
                                   [](T& s, Transition t) { s.SetTransition(t); })
        .template Property<ColorBlockRecord>("colors",
                                             [](T& s, const ColorBlockRecord& r) {
                                                 ColorBlock c;
                                                 c.normalColor = r.normalColor;
                                                 c.highlightedColor = r.highlightedColor;
                                                 c.pressedColor = r.pressedColor;
                                                 c.selectedColor = r.selectedColor;
                                                 c.disabledColor = r.disabledColor;
                                                 c.colorMultiplier = r.colorMultiplier;
                                                 c.fadeDuration = r.fadeDuration;
                                                 s.SetColors(c);
                                             })
        .template Link<Graphic>("targetGraphic", [](T& s, const Ref<Graphic>& g) { s.SetTargetGraphic(g); });
}

template <class T>
void LayoutGroupFields(ComponentTypeBuilder<T>& b) {
    b.template Property<std::vector<int>>("padding", [](T& g, const std::vector<int>& p) {
         RectOffset o;
         if (p.size() == 4) o = {p[0], p[1], p[2], p[3]};
         g.SetPadding(o);
     }).template Enum<TextAnchor>("childAlignment", kAnchors, [](T& g, TextAnchor a) {
        g.SetChildAlignment(a);
    });
}

template <class T>
void LinearLayoutFields(ComponentTypeBuilder<T>& b) {
    LayoutGroupFields(b);
    b.template Property<float>("spacing", [](T& g, const float& s) { g.SetSpacing(s); })
        .template Property<bool>("childForceExpandWidth",
                                 [](T& g, const bool& on) { g.SetChildForceExpandWidth(on); })
        .template Property<bool>("childForceExpandHeight",
                                 [](T& g, const bool& on) { g.SetChildForceExpandHeight(on); })
        .template Property<bool>("childControlWidth",
                                 [](T& g, const bool& on) { g.SetChildControlWidth(on); })
        .template Property<bool>("childControlHeight",
                                 [](T& g, const bool& on) { g.SetChildControlHeight(on); });
}

void RegisterRenderAndPhysics() {
    ComponentTypes::Register<SpriteRenderer>("SpriteRenderer")
        .Property<int>("sortingOrder", [](SpriteRenderer& r, const int& o) { r.SetSortingOrder(o); })
        .Property<Color>("color", [](SpriteRenderer& r, const Color& c) { r.SetColor(c); })
        .Enum<SpriteDrawMode>("drawMode", {"Simple", "Sliced"},
                              [](SpriteRenderer& r, SpriteDrawMode m) { r.SetDrawMode(m); })
        .Property<Vector2>("size", [](SpriteRenderer& r, const Vector2& s) { r.SetSize(s); })
        .Property<bool>("flipX", [](SpriteRenderer& r, const bool& on) { r.SetFlipX(on); })
        .Property<bool>("flipY", [](SpriteRenderer& r, const bool& on) { r.SetFlipY(on); });
    ComponentTypes::Register<ParticleRenderer>("ParticleRenderer")
        .Property<int>("sortingOrder", [](ParticleRenderer& r, const int& o) { r.SetSortingOrder(o); });
    ComponentTypes::Register<SortingGroup>("SortingGroup")
        .Property<int>("sortingOrder", [](SortingGroup& g, const int& o) { g.SetSortingOrder(o); });
    ComponentTypes::Register<Camera>("Camera")
        .Property<bool>("orthographic", [](Camera& c, const bool& on) { c.SetOrthographic(on); })
        .Property<float>("orthographicSize", [](Camera& c, const float& s) { c.SetOrthographicSize(s); })
        .Property<float>("depth", [](Camera& c, const float& d) { c.SetDepth(d); })
        .Property<uint32_t>("cullingMask", [](Camera& c, const uint32_t& m) { c.SetCullingMask(m); })
        .Enum<CameraClearFlags>(
            "clearFlags", {"Skybox", "SolidColor", "Depth", "Nothing"},
            [](Camera& c, CameraClearFlags f) { c.SetClearFlags(f); }, 1)
        .Property<Color>("backgroundColor", [](Camera& c, const Color& col) { c.SetBackgroundColor(col); })
        .Property<float>("nearClipPlane", [](Camera& c, const float& d) { c.SetNearClipPlane(d); })
        .Property<float>("farClipPlane", [](Camera& c, const float& d) { c.SetFarClipPlane(d); })
        .Enum<CameraRenderType>("renderType", {"Base", "Overlay"},
                                [](Camera& c, CameraRenderType t) { c.SetRenderType(t); })
        .Property<bool>("useOcclusionCulling",
                        [](Camera& c, const bool& on) { c.SetUseOcclusionCulling(on); })
        .Property<bool>("allowHDR", [](Camera& c, const bool& on) { c.SetAllowHDR(on); })
        .Property<bool>("allowMSAA", [](Camera& c, const bool& on) { c.SetAllowMSAA(on); })
        .Property<bool>("allowDynamicResolution",
                        [](Camera& c, const bool& on) { c.SetAllowDynamicResolution(on); })
        .LinkList<Camera>("stack", [](Camera& c, const std::vector<Ref<Camera>>& cameras) {
            for (auto& other : cameras)
                if (other) c.Stack().Add(other);
        });
    ComponentTypes::Register<BoxCollider2D>("BoxCollider2D")
        .Property<Vector2>("size", [](BoxCollider2D& b, const Vector2& s) { b.SetSize(s); })
        .Property<Vector2>("offset", [](BoxCollider2D& b, const Vector2& o) { b.SetOffset(o); });
}

void RegisterCanvas() {
    auto rect = ComponentTypes::Register<RectTransform>("RectTransform");
    TransformFields(rect);
    rect.Property<Vector2>("anchorMin", [](RectTransform& r, const Vector2& v) { r.SetAnchorMin(v); })
        .Property<Vector2>("anchorMax", [](RectTransform& r, const Vector2& v) { r.SetAnchorMax(v); })
        .Property<Vector2>("pivot", [](RectTransform& r, const Vector2& v) { r.SetPivot(v); })
        .Property<Vector2>("sizeDelta", [](RectTransform& r, const Vector2& v) { r.SetSizeDelta(v); })
        .Property<Vector2>("anchoredPosition",
                           [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); });
    ComponentTypes::Register<Canvas>("Canvas")
        .Enum<RenderMode>("renderMode", {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"},
                          [](Canvas& c, RenderMode m) { c.SetRenderMode(m); })
        .Link<Camera>("worldCamera", [](Canvas& c, const Ref<Camera>& cam) { c.SetWorldCamera(cam); })
        .Property<float>("planeDistance", [](Canvas& c, const float& d) { c.SetPlaneDistance(d); })
        .Property<bool>("overrideSorting", [](Canvas& c, const bool& on) { c.SetOverrideSorting(on); })
        .Property<int>("sortingOrder", [](Canvas& c, const int& o) { c.SetSortingOrder(o); })
        .Property<bool>("pixelPerfect", [](Canvas& c, const bool& on) { c.SetPixelPerfect(on); })
        .Property<float>("referencePixelsPerUnit",
                         [](Canvas& c, const float& v) { c.SetReferencePixelsPerUnit(v); });
    ComponentTypes::Register<CanvasScaler>("CanvasScaler")
        .Enum<ScaleMode>("uiScaleMode", {"ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"},
                         [](CanvasScaler& s, ScaleMode m) { s.SetUiScaleMode(m); })
        .Property<Vector2>("referenceResolution",
                           [](CanvasScaler& s, const Vector2& r) { s.SetReferenceResolution(r); })
        .Enum<ScreenMatchMode>("screenMatchMode", {"MatchWidthOrHeight", "Expand", "Shrink"},
                               [](CanvasScaler& s, ScreenMatchMode m) { s.SetScreenMatchMode(m); })
        .Property<float>("matchWidthOrHeight",
                         [](CanvasScaler& s, const float& v) { s.SetMatchWidthOrHeight(v); })
        .Property<float>("referencePixelsPerUnit",
                         [](CanvasScaler& s, const float& v) { s.SetReferencePixelsPerUnit(v); })
        .Property<float>("scaleFactor", [](CanvasScaler& s, const float& v) { s.SetScaleFactor(v); });
    ComponentTypes::Register<CanvasGroup>("CanvasGroup")
        .Property<float>("alpha", [](CanvasGroup& g, const float& a) { g.SetAlpha(a); })
        .Property<bool>("interactable", [](CanvasGroup& g, const bool& on) { g.SetInteractable(on); })
        .Property<bool>("blocksRaycasts", [](CanvasGroup& g, const bool& on) { g.SetBlocksRaycasts(on); })
        .Property<bool>("ignoreParentGroups",
                        [](CanvasGroup& g, const bool& on) { g.SetIgnoreParentGroups(on); });
    ComponentTypes::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentTypes::Register<EventSystem>("EventSystem")
        .Property<int>("pixelDragThreshold",
                       [](EventSystem& e, const int& p) { e.SetPixelDragThreshold(p); });
    ComponentTypes::Register<EventTrigger>("EventTrigger");
    ComponentTypes::Register<RectMask>("RectMask");
}

void RegisterGraphics() {
    auto image = ComponentTypes::Register<Image>("Image");
    GraphicFields(image);
    image
        .Enum<Image::Type>("imageType", {"Simple", "Sliced", "Filled"},
                           [](Image& i, Image::Type t) { i.SetType(t); })
        .Property<bool>("preserveAspect", [](Image& i, const bool& on) { i.SetPreserveAspect(on); })
        .Property<bool>("fillCenter", [](Image& i, const bool& on) { i.SetFillCenter(on); })
        .Enum<Image::FillMethod>("fillMethod",
                                 {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"},
                                 [](Image& i, Image::FillMethod m) { i.SetFillMethod(m); })
        .Property<float>("fillAmount", [](Image& i, const float& a) { i.SetFillAmount(a); })
        .Property<bool>("fillClockwise", [](Image& i, const bool& on) { i.SetFillClockwise(on); })
        .Property<int>("fillOrigin", [](Image& i, const int& o) { i.SetFillOrigin(o); })
        .Property<float>("pixelsPerUnitMultiplier",
                         [](Image& i, const float& v) { i.SetPixelsPerUnitMultiplier(v); });

    auto text = ComponentTypes::Register<Text>("Text");
    GraphicFields(text);
    text.Property<std::string>("text", [](Text& t, const std::string& s) { t.SetText(s); })
        // An installed font by name; the registry's default font when it is not found.
        .Property<std::string>(
            "font",
            [](Text& t, const std::string& name) { t.SetFont(FontRegistry::Global().FindFontByName(name)); })
        .Property<int>("fontSize", [](Text& t, const int& s) { t.SetFontSize(s); })
        .Enum<FontStyle>("fontStyle", {"Normal", "Bold", "Italic", "BoldAndItalic"},
                         [](Text& t, FontStyle s) { t.SetFontStyle(s); })
        .Enum<TextAnchor>("alignment", kAnchors, [](Text& t, TextAnchor a) { t.SetAlignment(a); })
        .Property<float>("lineSpacing", [](Text& t, const float& s) { t.SetLineSpacing(s); })
        .Property<bool>("supportRichText", [](Text& t, const bool& on) { t.SetSupportRichText(on); })
        .Enum<HorizontalWrapMode>("horizontalOverflow", {"Wrap", "Overflow"},
                                  [](Text& t, HorizontalWrapMode m) { t.SetHorizontalOverflow(m); })
        .Enum<VerticalWrapMode>("verticalOverflow", {"Truncate", "Overflow"},
                                [](Text& t, VerticalWrapMode m) { t.SetVerticalOverflow(m); });
}

void RegisterControls() {
    auto button = ComponentTypes::Register<Button>("Button");
    SelectableFields(button);

    auto toggle = ComponentTypes::Register<Toggle>("Toggle");
    SelectableFields(toggle);
    toggle.Link<ToggleGroup>("group", [](Toggle& t, const Ref<ToggleGroup>& g) { t.SetGroup(g); })
        .Link<Graphic>("graphic", [](Toggle& t, const Ref<Graphic>& g) { t.SetGraphic(g); })
        .Enum<ToggleTransition>("toggleTransition", {"None", "Fade"},
                                [](Toggle& t, ToggleTransition m) { t.SetToggleTransition(m); })
        .Property<bool>("isOn", [](Toggle& t, const bool& on) { t.SetIsOnWithoutNotify(on); });
    ComponentTypes::Register<ToggleGroup>("ToggleGroup")
        .Property<bool>("allowSwitchOff", [](ToggleGroup& g, const bool& on) { g.SetAllowSwitchOff(on); });

    auto slider = ComponentTypes::Register<Slider>("Slider");
    SelectableFields(slider);
    slider.Link<RectTransform>("fillRect", [](Slider& s, const Ref<RectTransform>& r) { s.SetFillRect(r); })
        .Link<RectTransform>("handleRect", [](Slider& s, const Ref<RectTransform>& r) { s.SetHandleRect(r); })
        .Enum<Slider::Direction>("direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"},
                                 [](Slider& s, Slider::Direction d) { s.SetDirection(d); })
        .Property<float>("minValue", [](Slider& s, const float& v) { s.SetMinValue(v); })
        .Property<float>("maxValue", [](Slider& s, const float& v) { s.SetMaxValue(v); })
        .Property<bool>("wholeNumbers", [](Slider& s, const bool& on) { s.SetWholeNumbers(on); })
        .Property<float>("value", [](Slider& s, const float& v) { s.SetValueWithoutNotify(v); });

    ComponentTypes::Register<ScrollRect>("ScrollRect")
        .Link<RectTransform>("content", [](ScrollRect& s, const Ref<RectTransform>& r) { s.SetContent(r); })
        .Link<RectTransform>("viewport", [](ScrollRect& s, const Ref<RectTransform>& r) { s.SetViewport(r); })
        .Property<bool>("horizontal", [](ScrollRect& s, const bool& on) { s.SetHorizontal(on); })
        .Property<bool>("vertical", [](ScrollRect& s, const bool& on) { s.SetVertical(on); })
        .Enum<ScrollRect::MovementType>(
            "movementType", {"Unrestricted", "Elastic", "Clamped"},
            [](ScrollRect& s, ScrollRect::MovementType m) { s.SetMovementType(m); })
        .Property<float>("elasticity", [](ScrollRect& s, const float& v) { s.SetElasticity(v); })
        .Property<bool>("inertia", [](ScrollRect& s, const bool& on) { s.SetInertia(on); })
        .Property<float>("decelerationRate", [](ScrollRect& s, const float& v) { s.SetDecelerationRate(v); })
        .Property<float>("scrollSensitivity",
                         [](ScrollRect& s, const float& v) { s.SetScrollSensitivity(v); });
}

void RegisterLayout() {
    auto horizontal = ComponentTypes::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    LinearLayoutFields(horizontal);
    auto vertical = ComponentTypes::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    LinearLayoutFields(vertical);
    auto grid = ComponentTypes::Register<GridLayoutGroup>("GridLayoutGroup");
    LayoutGroupFields(grid);
    grid.Property<Vector2>("cellSize", [](GridLayoutGroup& g, const Vector2& v) { g.SetCellSize(v); })
        .Property<Vector2>("spacing", [](GridLayoutGroup& g, const Vector2& v) { g.SetSpacing(v); })
        .Enum<GridLayoutGroup::Corner>(
            "startCorner", {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"},
            [](GridLayoutGroup& g, GridLayoutGroup::Corner c) { g.SetStartCorner(c); })
        .Enum<GridLayoutGroup::Axis>("startAxis", {"Horizontal", "Vertical"},
                                     [](GridLayoutGroup& g, GridLayoutGroup::Axis a) { g.SetStartAxis(a); })
        .Enum<GridLayoutGroup::Constraint>(
            "constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"},
            [](GridLayoutGroup& g, GridLayoutGroup::Constraint c) { g.SetConstraint(c); })
        .Property<int>("constraintCount", [](GridLayoutGroup& g, const int& n) { g.SetConstraintCount(n); });
    const std::vector<std::string> fits = {"Unconstrained", "MinSize", "PreferredSize"};
    ComponentTypes::Register<ContentSizeFitter>("ContentSizeFitter")
        .Enum<ContentSizeFitter::FitMode>(
            "horizontalFit", fits,
            [](ContentSizeFitter& f, ContentSizeFitter::FitMode m) { f.SetHorizontalFit(m); })
        .Enum<ContentSizeFitter::FitMode>(
            "verticalFit", fits,
            [](ContentSizeFitter& f, ContentSizeFitter::FitMode m) { f.SetVerticalFit(m); });
    ComponentTypes::Register<LayoutElement>("LayoutElement")
        .Property<bool>("ignoreLayout", [](LayoutElement& e, const bool& on) { e.SetIgnoreLayout(on); })
        .Property<float>("minWidth", [](LayoutElement& e, const float& v) { e.SetMinWidth(v); })
        .Property<float>("minHeight", [](LayoutElement& e, const float& v) { e.SetMinHeight(v); })
        .Property<float>("preferredWidth", [](LayoutElement& e, const float& v) { e.SetPreferredWidth(v); })
        .Property<float>("preferredHeight", [](LayoutElement& e, const float& v) { e.SetPreferredHeight(v); })
        .Property<float>("flexibleWidth", [](LayoutElement& e, const float& v) { e.SetFlexibleWidth(v); })
        .Property<float>("flexibleHeight", [](LayoutElement& e, const float& v) { e.SetFlexibleHeight(v); })
        .Property<int>("layoutPriority", [](LayoutElement& e, const int& p) { e.SetLayoutPriority(p); });
}

}  // namespace

void RegisterPresentationTypes() {
    AssetTypes::Register("font", &FontAsset::ReadFont);
    AssetTypes::Register("fontmaterial", &FontAsset::ReadMaterial);
    RegisterRenderAndPhysics();
    RegisterCanvas();
    RegisterGraphics();
    RegisterControls();
    RegisterLayout();
}

}  // namespace engine
