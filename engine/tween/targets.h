// The accessors by which tweens and animation clips reach components they do not know: any type offering
// these names can be a target.
#pragma once

#include <concepts>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

template <class T>
concept TweenTarget = std::derived_from<T, Object>;
template <class T>
concept PositionTarget = TweenTarget<T> && requires(T& t, Vector3 v) {
    { t.Position() } -> std::convertible_to<Vector3>;
    t.SetPosition(v);
};
template <class T>
concept LocalPositionTarget = TweenTarget<T> && requires(T& t, Vector3 v) {
    { t.LocalPosition() } -> std::convertible_to<Vector3>;
    t.SetLocalPosition(v);
};
template <class T>
concept ScaleTarget = TweenTarget<T> && requires(T& t, Vector3 v) {
    { t.LocalScale() } -> std::convertible_to<Vector3>;
    t.SetLocalScale(v);
};
template <class T>
concept RotationTarget = TweenTarget<T> && requires(T& t, Vector3 v) {
    { t.LocalEulerAngles() } -> std::convertible_to<Vector3>;
    t.SetLocalEulerAngles(v);
};
// A rect transform.
template <class T>
concept AnchoredTarget = TweenTarget<T> && requires(T& t, Vector2 v) {
    { t.AnchoredPosition() } -> std::convertible_to<Vector2>;
    t.SetAnchoredPosition(v);
};
// A graphic (image, text): alpha is the colour's a.
template <class T>
concept ColorTarget = TweenTarget<T> && requires(T& t, Color c) {
    { t.GetColor() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
// A canvas group.
template <class T>
concept GroupAlphaTarget = TweenTarget<T> && requires(T& t, float a) {
    { t.Alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};
template <class T>
concept TextTarget = TweenTarget<T> && requires(T& t, std::string s) {
    { t.GetText() } -> std::convertible_to<std::string>;
    t.SetText(s);
};
// A slider.
template <class T>
concept ValueTarget = TweenTarget<T> && requires(T& t, float v) {
    { t.Value() } -> std::convertible_to<float>;
    t.SetValue(v);
};
// A scroll view.
template <class T>
concept ScrollTarget = TweenTarget<T> && requires(T& t, Vector2 v, float f) {
    { t.NormalizedPosition() } -> std::convertible_to<Vector2>;
    t.SetNormalizedPosition(v);
    { t.HorizontalNormalizedPosition() } -> std::convertible_to<float>;
    t.SetHorizontalNormalizedPosition(f);
    { t.VerticalNormalizedPosition() } -> std::convertible_to<float>;
    t.SetVerticalNormalizedPosition(f);
};

// Reads and writes the alpha of a graphic or a canvas group.
template <class T>
requires ColorTarget<T> || GroupAlphaTarget<T>
float GetAlpha(T& t) {
    if constexpr (GroupAlphaTarget<T>)
        return t.Alpha();
    else
        return Color(t.GetColor()).a;
}
template <class T>
requires ColorTarget<T> || GroupAlphaTarget<T>
void SetAlpha(T& t, float alpha) {
    if constexpr (GroupAlphaTarget<T>) {
        t.SetAlpha(alpha);
    } else {
        Color c = t.GetColor();
        c.a = alpha;
        t.SetColor(c);
    }
}

}  // namespace engine
