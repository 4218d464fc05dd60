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

// Enum gets only names and accessors, never the enumerators, so a name's place in the list is what
// ties it to a value: "MiddleCenter" is at index 4. Keep the order in step with TextAnchor. The
// list serves both Text's "alignment" and the layout groups' "childAlignment", so a change here
// reaches both.
const std::vector<std::string> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "LowerLeft",  "LowerCenter",  "LowerRight"};

// A colour block: {"normalColor": [r, g, b, a], ..., "colorMultiplier": 1, "fadeDuration": 0.1}.
struct ColorBlockRecord {
    // The order of declaration matters: ToRecord fills the record by position, and these five
    // share one type, so swapping two of them would still compile and silently exchange their
    // colours.
    Color normalColor, highlightedColor, pressedColor, selectedColor, disabledColor;
    float colorMultiplier = 1, fadeDuration = 0.1f;
    // A new member has to be named here, in ToRecord and in the setter inside SelectableFields;
    // left out of one of them, it would be lost in reading or in writing.
    ENGINE_RECORD(normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier,
                  fadeDuration)
};

// The reading half of "colors"; the setter in SelectableFields is the other half and copies by
// name. The values here must stand in the order in which ColorBlockRecord declares its members.
ColorBlockRecord ToRecord(const ColorBlock& c) {
    return {c.normalColor,   c.highlightedColor, c.pressedColor, c.selectedColor,
            c.disabledColor, c.colorMultiplier,  c.fadeDuration};
}

// The fields of a Selectable that its own field list leaves to the registration (an enumeration, a record).
template <class T>
void SelectableFields(ComponentTypeBuilder<T>& b) {
    // The builder's type depends on T, so each member template called on it needs the "template"
    // keyword; without it the "<" would be parsed as a comparison.
    b.template Enum<Transition>("transition", {"None", "ColorTint", "SpriteSwap"}, &T::GetTransition,
                                &T::SetTransition)
        .template Property<ColorBlockRecord>(
            "colors", [](const T& s) { return ToRecord(s.Colors()); },
            [](T& s, const ColorBlockRecord& r) {
                // The block starts from its defaults and not from s.Colors(), so a ColorBlock
                // member that is not copied below would go back to its default whenever "colors"
                // is set.
                ColorBlock c;
                c.normalColor = r.normalColor;
                c.highlightedColor = r.highlightedColor;
                c.pressedColor = r.pressedColor;
                c.selectedColor = r.selectedColor;
                c.disabledColor = r.disabledColor;
                c.colorMultiplier = r.colorMultiplier;
                c.fadeDuration = r.fadeDuration;
                // The whole block is handed over in one call, so the control is never given a
                // half-copied set of colours.
                s.SetColors(c);
            });
}

// The fields common to the three layout groups: the grid calls this directly, the horizontal and
// vertical groups through LinearLayoutFields. T must offer Padding, SetPadding, ChildAlignment and
// SetChildAlignment.
template <class T>
void LayoutGroupFields(ComponentTypeBuilder<T>& b) {
    // Padding is written as a list in the order left, right, top, bottom: [10, 20, 5, 6] gives
    // left 10, right 20, top 5 and bottom 6. The getter and the setter must agree on that order,
    // or a value read back and set again would change sides.
    b.template Property<std::vector<int>>(
         "padding",
         [](const T& g) {
             RectOffset o = g.Padding();
             return std::vector<int>{o.left, o.right, o.top, o.bottom};
         },
         [](T& g, const std::vector<int>& p) {
             RectOffset o;
             // Only a list of exactly four numbers is used. With another length o keeps its
             // default value, and that is what gets set, so [8] is not a short form for 8 on every
             // side. The braces fill RectOffset by position and so rely on the order of its
             // members.
             if (p.size() == 4) o = {p[0], p[1], p[2], p[3]};
             g.SetPadding(o);
         })
        .template Enum<TextAnchor>("childAlignment", kAnchors, &T::ChildAlignment, &T::SetChildAlignment);
}

// Adds what a row and a column have in common, on top of the padding and alignment. The grid
// cannot share it, because its "spacing" is a Vector2 while the one here is a single float.
template <class T>
void LinearLayoutFields(ComponentTypeBuilder<T>& b) {
    // Called first, so padding and alignment come before the fields below in the registration
    // order, which is also the order in which values are set on a component.
    LayoutGroupFields(b);
    b.template Property<float>("spacing", &T::Spacing, &T::SetSpacing)
        .template Property<bool>("childForceExpandWidth", &T::ChildForceExpandWidth,
                                 &T::SetChildForceExpandWidth)
        .template Property<bool>("childForceExpandHeight", &T::ChildForceExpandHeight,
                                 &T::SetChildForceExpandHeight)
        .template Property<bool>("childControlWidth", &T::ChildControlWidth, &T::SetChildControlWidth)
        .template Property<bool>("childControlHeight", &T::ChildControlHeight, &T::SetChildControlHeight);
}

// "drawMode" stands before "size" for the sprite renderer, so the size is applied after the mode
// even when the file lists it first. The names in these calls are the keys that templates use;
// renaming one makes templates that still use the old key fail to load.
void RegisterRenderAndPhysics() {
    ComponentTypes::Register<SpriteRenderer>("SpriteRenderer")
        .Property<Color>("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor)
        .Enum<SpriteDrawMode>("drawMode", {"Simple", "Sliced"}, &SpriteRenderer::DrawMode,
                              &SpriteRenderer::SetDrawMode)
        .Property<Vector2>("size", &SpriteRenderer::Size, &SpriteRenderer::SetSize)
        .Property<bool>("flipX", &SpriteRenderer::FlipX, &SpriteRenderer::SetFlipX)
        .Property<bool>("flipY", &SpriteRenderer::FlipY, &SpriteRenderer::SetFlipY);
    // Nothing is added to this type here, but the registration itself is needed: a template that
    // names a component type not registered fails to load.
    ComponentTypes::Register<ParticleRenderer>("ParticleRenderer");
    ComponentTypes::Register<SortingGroup>("SortingGroup")
        .Property<int>("sortingOrder", &SortingGroup::SortingOrder, &SortingGroup::SetSortingOrder);
    // The fields are plain values except "stack", which names other cameras and is therefore a
    // list of links, not a property. The stack is read and changed through the object that Stack()
    // returns.
    ComponentTypes::Register<Camera>("Camera")
        .Property<bool>("orthographic", &Camera::Orthographic, &Camera::SetOrthographic)
        .Property<float>("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize)
        .Property<float>("depth", &Camera::Depth, &Camera::SetDepth)
        .Property<uint32_t>("cullingMask", &Camera::CullingMask, &Camera::SetCullingMask)
        .Enum<CameraClearFlags>("clearFlags", {"Skybox", "SolidColor", "Depth", "Nothing"},
                                &Camera::ClearFlags, &Camera::SetClearFlags, 1)
        .Property<Color>("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor)
        .Property<float>("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane)
        .Property<float>("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane)
        .Enum<CameraRenderType>("renderType", {"Base", "Overlay"}, &Camera::RenderType,
                                &Camera::SetRenderType)
        .Property<bool>("useOcclusionCulling", &Camera::UseOcclusionCulling, &Camera::SetUseOcclusionCulling)
        .Property<bool>("allowHDR", &Camera::AllowHDR, &Camera::SetAllowHDR)
        .Property<bool>("allowMSAA", &Camera::AllowMSAA, &Camera::SetAllowMSAA)
        .Property<bool>("allowDynamicResolution", &Camera::AllowDynamicResolution,
                        &Camera::SetAllowDynamicResolution)
        .LinkList<Camera>(
            "stack", [](const Camera& c) { return c.Stack().Cameras(); },
            [](Camera& c, const std::vector<Ref<Camera>>& cameras) {
                // Cameras are added to what the stack already holds, in the order of the list;
                // nothing is removed first. Null entries are skipped, so [a, null, b] adds a and
                // then b.
                for (auto& other : cameras)
                    if (other) c.Stack().Add(other);
            });
    ComponentTypes::Register<BoxCollider2D>("BoxCollider2D")
        .Property<Vector2>("size", &BoxCollider2D::Size, &BoxCollider2D::SetSize)
        .Property<Vector2>("offset", &BoxCollider2D::Offset, &BoxCollider2D::SetOffset);
}

// The types that place a canvas, scale it and route input to it. Those registered without a
// chained call get no fields from this function, yet must be listed so that templates can name
// them.
void RegisterCanvas() {
    ComponentTypes::Register<RectTransform>("RectTransform")
        .Property<Vector3>("localEulerAngles", &RectTransform::LocalEulerAngles,
                           &RectTransform::SetLocalEulerAngles);
    // The mode is chosen by name, and the three names must stay in the order of RenderMode's
    // values, since no value is passed along with them.
    ComponentTypes::Register<Canvas>("Canvas").Enum<RenderMode>(
        "renderMode", {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"}, &Canvas::GetRenderMode,
        &Canvas::SetRenderMode);
    // The scale mode comes first and "scaleFactor" last, so an explicit factor is applied after
    // the mode, the reference resolution and the match settings, whatever the order in the file.
    ComponentTypes::Register<CanvasScaler>("CanvasScaler")
        .Enum<ScaleMode>("uiScaleMode", {"ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"},
                         &CanvasScaler::UiScaleMode, &CanvasScaler::SetUiScaleMode)
        .Property<Vector2>("referenceResolution", &CanvasScaler::ReferenceResolution,
                           &CanvasScaler::SetReferenceResolution)
        .Enum<ScreenMatchMode>("screenMatchMode", {"MatchWidthOrHeight", "Expand", "Shrink"},
                               &CanvasScaler::GetScreenMatchMode, &CanvasScaler::SetScreenMatchMode)
        .Property<float>("matchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight,
                         &CanvasScaler::SetMatchWidthOrHeight)
        .Property<float>("referencePixelsPerUnit", &CanvasScaler::ReferencePixelsPerUnit,
                         &CanvasScaler::SetReferencePixelsPerUnit)
        .Property<float>("scaleFactor", &CanvasScaler::ScaleFactor, &CanvasScaler::SetScaleFactor);
    ComponentTypes::Register<CanvasGroup>("CanvasGroup")
        .Property<float>("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Property<bool>("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable)
        .Property<bool>("blocksRaycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property<bool>("ignoreParentGroups", &CanvasGroup::IgnoreParentGroups,
                        &CanvasGroup::SetIgnoreParentGroups);
    ComponentTypes::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentTypes::Register<EventSystem>("EventSystem")
        .Property<int>("pixelDragThreshold", &EventSystem::PixelDragThreshold,
                       &EventSystem::SetPixelDragThreshold);
    ComponentTypes::Register<EventTrigger>("EventTrigger");
    ComponentTypes::Register<RectMask>("RectMask");
}

void RegisterGraphics() {
    // The key is "imageType" and not "type", because "type" already names the component in a
    // template node; a field of that name would clash with it.
    ComponentTypes::Register<Image>("Image")
        .Enum<Image::Type>("imageType", {"Simple", "Sliced", "Filled"}, &Image::GetType, &Image::SetType)
        .Enum<Image::FillMethod>("fillMethod",
                                 {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"},
                                 &Image::GetFillMethod, &Image::SetFillMethod);

    // The font name is looked up when the setter runs on a text, not at registration, so a font
    // has to be in the registry by the time the value is applied for its name to be found.
    ComponentTypes::Register<Text>("Text")
        // An installed font by name; the registry's default font when it is not found. It reads back as the
        // name of the font the text uses ("" for the default).
        .Property<std::string>(
            "font", [](const Text& t) { return t.GetFont() ? t.GetFont()->Name() : std::string(); },
            [](Text& t, const std::string& name) { t.SetFont(FontRegistry::Global().FindFontByName(name)); })
        .Enum<FontStyle>("fontStyle", {"Normal", "Bold", "Italic", "BoldAndItalic"}, &Text::GetFontStyle,
                         &Text::SetFontStyle)
        .Enum<TextAnchor>("alignment", kAnchors, &Text::Alignment, &Text::SetAlignment)
        .Enum<HorizontalWrapMode>("horizontalOverflow", {"Wrap", "Overflow"}, &Text::HorizontalOverflow,
                                  &Text::SetHorizontalOverflow)
        .Enum<VerticalWrapMode>("verticalOverflow", {"Truncate", "Overflow"}, &Text::VerticalOverflow,
                                &Text::SetVerticalOverflow);
}

void RegisterControls() {
    // SelectableFields takes the builder by non-const reference, so the builder is kept in a named
    // variable first. The toggle and the slider do the same and then chain their own fields after
    // the shared ones.
    auto button = ComponentTypes::Register<Button>("Button");
    SelectableFields(button);

    auto toggle = ComponentTypes::Register<Toggle>("Toggle");
    SelectableFields(toggle);
    // "isOn" goes through the setter without notification, so filling a toggle from a template is
    // not announced as a change of its state.
    toggle
        .Enum<ToggleTransition>("toggleTransition", {"None", "Fade"}, &Toggle::GetToggleTransition,
                                &Toggle::SetToggleTransition)
        .Property<bool>("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify);
    ComponentTypes::Register<ToggleGroup>("ToggleGroup")
        .Property<bool>("allowSwitchOff", &ToggleGroup::AllowSwitchOff, &ToggleGroup::SetAllowSwitchOff);

    auto slider = ComponentTypes::Register<Slider>("Slider");
    SelectableFields(slider);
    // The limits and "wholeNumbers" are registered before "value" and so are set before it. With
    // {"value": 50, "maxValue": 100} the maximum becomes 100 first and then the value 50;
    // registered the other way round, the value would meet the slider's earlier range. Like the
    // toggle's state, it is set without notification.
    slider
        .Enum<Slider::Direction>("direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"},
                                 &Slider::GetDirection, &Slider::SetDirection)
        .Property<float>("minValue", &Slider::MinValue, &Slider::SetMinValue)
        .Property<float>("maxValue", &Slider::MaxValue, &Slider::SetMaxValue)
        .Property<bool>("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers)
        .Property<float>("value", &Slider::Value, &Slider::SetValueWithoutNotify);

    ComponentTypes::Register<ScrollRect>("ScrollRect")
        .Enum<ScrollRect::MovementType>("movementType", {"Unrestricted", "Elastic", "Clamped"},
                                        &ScrollRect::GetMovementType, &ScrollRect::SetMovementType);
}

void RegisterLayout() {
    auto horizontal = ComponentTypes::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    LinearLayoutFields(horizontal);
    auto vertical = ComponentTypes::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    LinearLayoutFields(vertical);
    // Takes the shared padding and alignment only, and then registers its own two-dimensional
    // "spacing".
    auto grid = ComponentTypes::Register<GridLayoutGroup>("GridLayoutGroup");
    LayoutGroupFields(grid);
    // The corner list has four names and its own positions: "LowerLeft" is at index 2 here but at
    // 6 in kAnchors, so the two lists cannot stand in for each other. "constraint" comes before
    // "constraintCount", so the count is set once the kind of constraint is known.
    grid.Property<Vector2>("cellSize", &GridLayoutGroup::CellSize, &GridLayoutGroup::SetCellSize)
        .Property<Vector2>("spacing", &GridLayoutGroup::Spacing, &GridLayoutGroup::SetSpacing)
        .Enum<GridLayoutGroup::Corner>("startCorner", {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"},
                                       &GridLayoutGroup::StartCorner, &GridLayoutGroup::SetStartCorner)
        .Enum<GridLayoutGroup::Axis>("startAxis", {"Horizontal", "Vertical"}, &GridLayoutGroup::StartAxis,
                                     &GridLayoutGroup::SetStartAxis)
        .Enum<GridLayoutGroup::Constraint>("constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"},
                                           &GridLayoutGroup::GetConstraint, &GridLayoutGroup::SetConstraint)
        .Property<int>("constraintCount", &GridLayoutGroup::ConstraintCount,
                       &GridLayoutGroup::SetConstraintCount);
    // One list serves both axes, so the same fit names are accepted for width and height. Its
    // order must follow FitMode.
    const std::vector<std::string> fits = {"Unconstrained", "MinSize", "PreferredSize"};
    ComponentTypes::Register<ContentSizeFitter>("ContentSizeFitter")
        .Enum<ContentSizeFitter::FitMode>("horizontalFit", fits, &ContentSizeFitter::HorizontalFit,
                                          &ContentSizeFitter::SetHorizontalFit)
        .Enum<ContentSizeFitter::FitMode>("verticalFit", fits, &ContentSizeFitter::VerticalFit,
                                          &ContentSizeFitter::SetVerticalFit);
    ComponentTypes::Register<LayoutElement>("LayoutElement")
        .Property<bool>("ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout)
        .Property<float>("minWidth", &LayoutElement::MinWidth, &LayoutElement::SetMinWidth)
        .Property<float>("minHeight", &LayoutElement::MinHeight, &LayoutElement::SetMinHeight)
        .Property<float>("preferredWidth", &LayoutElement::PreferredWidth, &LayoutElement::SetPreferredWidth)
        .Property<float>("preferredHeight", &LayoutElement::PreferredHeight,
                         &LayoutElement::SetPreferredHeight)
        .Property<float>("flexibleWidth", &LayoutElement::FlexibleWidth, &LayoutElement::SetFlexibleWidth)
        .Property<float>("flexibleHeight", &LayoutElement::FlexibleHeight, &LayoutElement::SetFlexibleHeight)
        .Property<int>("layoutPriority", &LayoutElement::LayoutPriority, &LayoutElement::SetLayoutPriority);
}

}  // namespace

// The one function here that other files can call. It must run before a template using these
// components, or a font asset, is loaded. Do not call it from another file's static initializer:
// kAnchors is itself built during start-up and might still be empty then.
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
