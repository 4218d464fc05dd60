// The tween kinds: each function makes a running tween of one property of a target and returns it.
//
//   tween::Move(card->GetTransform(), slot, 0.2f)->SetEase(Ease::Linear).OnComplete([=] { ... });
//   auto seq = tween::NewSequence();
//   seq->Insert(0, tween::Scale(icon, 1.2f, 0.3f)).Insert(0.2f, tween::Scale(icon, 1.0f, 0.2f));
//
// Targets are held by engine::Ref, so a destroyed target stops its tweens silently. The UI kinds work with
// any component type that offers the accessors their concept names. A non-finite duration or end value is
// refused with a warning: the tween then changes nothing and completes at once.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"
#include "engine/tween/targets.h"
#include "engine/tween/tween.h"

namespace engine::tween {

// What the characters of a typed text not yet reached show.
enum class Scramble { None, Numerals };

namespace detail {

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Color Lerp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
inline float Add(float a, float b) {
    return a + b;
}
inline Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline bool Finite(float v) {
    return IsFinite(v);
}
inline bool Finite(Vector2 v) {
    return IsFinite(v);
}
inline bool Finite(Vector3 v) {
    return IsFinite(v);
}
inline bool Finite(Color c) {
    return IsFinite(c.r) && IsFinite(c.g) && IsFinite(c.b) && IsFinite(c.a);
}

// Hands a new tween to the current app's manager (an error without an app: the tween never runs).
void Launch(const std::shared_ptr<Tween>& tween);

// A tween of a value read and written through two accessors of the target.
template <class T, class V, class Get, class Set>
class PropertyTweener final : public Tweener {
public:
    PropertyTweener(const Ref<T>& target, V end, float duration, Get get, Set set)
        : target_(target), end_(end), get_(std::move(get)), set_(std::move(set)) {
        Init(target.Get(), duration, Finite(end));
    }

protected:
    bool Capture() override {
        T* t = target_.Get();
        if (!t) return false;
        from_ = get_(*t);
        to_ = relative_ ? Add(from_, end_) : end_;
        return true;
    }
    bool Apply(float e) override {
        T* t = target_.Get();
        if (!t) return false;
        V v = Lerp(from_, to_, e);
        if (Finite(v)) set_(*t, v);
        return true;
    }

private:
    Ref<T> target_;
    V end_, from_{}, to_{};
    Get get_;
    Set set_;
};

template <class T, class V, class Get, class Set>
std::shared_ptr<Tweener> Make(const Ref<T>& target, V end, float duration, Get get, Set set) {
    auto t = std::make_shared<PropertyTweener<T, V, Get, Set>>(target, end, duration, std::move(get),
                                                               std::move(set));
    Launch(t);
    return t;
}

// A text split into characters (UTF-8 sequences) and, with rich text, whole tags that are never cut.
class TypedText {
public:
    TypedText(std::string text, bool richText);
    int Visible() const { return visible_; }
    // The first n visible characters (with the tags before them); scrambled, the rest as random numerals.
    std::string Shown(int n, Scramble scramble) const;

private:
    struct Unit {
        size_t begin, end;
        bool tag;
    };
    std::string text_;
    std::vector<Unit> units_;
    int visible_ = 0;
};

template <class T>
class TextTweener final : public Tweener {
public:
    TextTweener(const Ref<T>& target, std::string text, float duration, bool richText, Scramble scramble)
        : target_(target), text_(std::move(text), richText), scramble_(scramble) {
        Init(target.Get(), duration, true);
    }

protected:
    bool Capture() override { return target_.Get() != nullptr; }
    bool Apply(float e) override {
        T* t = target_.Get();
        if (!t) return false;
        int n = static_cast<int>(std::lround(Clamp01(e) * text_.Visible()));
        if (n != shownCount_ || (scramble_ != Scramble::None && n < text_.Visible())) {
            shownCount_ = n;
            t->SetText(text_.Shown(n, scramble_));
        }
        return true;
    }

private:
    Ref<T> target_;
    TypedText text_;
    Scramble scramble_;
    int shownCount_ = -1;
};

// The whole number a text shows (its digits, with a leading minus), 0 when it shows none.
int64_t NumberIn(const std::string& text);

template <class T>
class CountTweener final : public Tweener {
public:
    CountTweener(const Ref<T>& target, int64_t value, float duration) : target_(target), to_(value) {
        Init(target.Get(), duration, true);
    }

protected:
    bool Capture() override {
        T* t = target_.Get();
        if (!t) return false;
        from_ = NumberIn(t->GetText());
        if (relative_) to_ += from_;
        return true;
    }
    bool Apply(float e) override {
        T* t = target_.Get();
        if (!t) return false;
        auto v = static_cast<int64_t>(std::llround(from_ + (static_cast<double>(to_) - from_) * e));
        if (v != shown_ || !shownOnce_) {
            shown_ = v;
            shownOnce_ = true;
            t->SetText(std::to_string(v));
        }
        return true;
    }

private:
    Ref<T> target_;
    int64_t from_ = 0, to_ = 0, shown_ = 0;
    bool shownOnce_ = false;
};

}  // namespace detail

// World position, and its x or y alone (the other coordinates are left as they are each frame).
template <PositionTarget T>
std::shared_ptr<Tweener> Move(const Ref<T>& target, Vector3 to, float duration) {
    return detail::Make(
        target, to, duration, [](T& t) -> Vector3 { return t.Position(); },
        [](T& t, Vector3 v) { t.SetPosition(v); });
}
template <PositionTarget T>
std::shared_ptr<Tweener> MoveX(const Ref<T>& target, float x, float duration) {
    return detail::Make(
        target, x, duration, [](T& t) -> float { return Vector3(t.Position()).x; },
        [](T& t, float v) {
            Vector3 p = t.Position();
            p.x = v;
            t.SetPosition(p);
        });
}
template <PositionTarget T>
std::shared_ptr<Tweener> MoveY(const Ref<T>& target, float y, float duration) {
    return detail::Make(
        target, y, duration, [](T& t) -> float { return Vector3(t.Position()).y; },
        [](T& t, float v) {
            Vector3 p = t.Position();
            p.y = v;
            t.SetPosition(p);
        });
}
template <LocalPositionTarget T>
std::shared_ptr<Tweener> LocalMove(const Ref<T>& target, Vector3 to, float duration) {
    return detail::Make(
        target, to, duration, [](T& t) -> Vector3 { return t.LocalPosition(); },
        [](T& t, Vector3 v) { t.SetLocalPosition(v); });
}
template <AnchoredTarget T>
std::shared_ptr<Tweener> AnchorPos(const Ref<T>& target, Vector2 to, float duration) {
    return detail::Make(
        target, to, duration, [](T& t) -> Vector2 { return t.AnchoredPosition(); },
        [](T& t, Vector2 v) { t.SetAnchoredPosition(v); });
}
template <AnchoredTarget T>
std::shared_ptr<Tweener> AnchorPosX(const Ref<T>& target, float x, float duration) {
    return detail::Make(
        target, x, duration, [](T& t) -> float { return Vector2(t.AnchoredPosition()).x; },
        [](T& t, float v) {
            Vector2 p = t.AnchoredPosition();
            p.x = v;
            t.SetAnchoredPosition(p);
        });
}

// Local scale, per axis or uniform.
template <ScaleTarget T>
std::shared_ptr<Tweener> Scale(const Ref<T>& target, Vector3 to, float duration) {
    return detail::Make(
        target, to, duration, [](T& t) -> Vector3 { return t.LocalScale(); },
        [](T& t, Vector3 v) { t.SetLocalScale(v); });
}
template <ScaleTarget T>
std::shared_ptr<Tweener> Scale(const Ref<T>& target, float to, float duration) {
    return Scale(target, Vector3{to, to, to}, duration);
}

// Local rotation as Euler angles in degrees, each angle interpolated on its own.
template <RotationTarget T>
std::shared_ptr<Tweener> Rotate(const Ref<T>& target, Vector3 degrees, float duration) {
    return detail::Make(
        target, degrees, duration, [](T& t) -> Vector3 { return t.LocalEulerAngles(); },
        [](T& t, Vector3 v) { t.SetLocalEulerAngles(v); });
}

// Alpha of a graphic (its colour's a) or of a canvas group.
template <class T>
requires ColorTarget<T> || GroupAlphaTarget<T> std::shared_ptr<Tweener> Fade(const Ref<T>& target,
                                                                             float alpha, float duration) {
    return detail::Make(
        target, alpha, duration, [](T& t) -> float { return GetAlpha(t); },
        [](T& t, float a) { SetAlpha(t, a); });
}
template <ColorTarget T>
std::shared_ptr<Tweener> ColorTo(const Ref<T>& target, Color to, float duration) {
    return detail::Make(
        target, to, duration, [](T& t) -> Color { return t.GetColor(); },
        [](T& t, Color c) { t.SetColor(c); });
}

// A slider's value.
template <ValueTarget T>
std::shared_ptr<Tweener> Value(const Ref<T>& target, float to, float duration) {
    return detail::Make(
        target, to, duration, [](T& t) -> float { return t.Value(); }, [](T& t, float v) { t.SetValue(v); });
}

// A scroll view's normalized position, both axes or one.
template <ScrollTarget T>
std::shared_ptr<Tweener> ScrollPos(const Ref<T>& target, Vector2 to, float duration) {
    return detail::Make(
        target, to, duration, [](T& t) -> Vector2 { return t.NormalizedPosition(); },
        [](T& t, Vector2 v) { t.SetNormalizedPosition(v); });
}
template <ScrollTarget T>
std::shared_ptr<Tweener> ScrollPosX(const Ref<T>& target, float to, float duration) {
    return detail::Make(
        target, to, duration, [](T& t) -> float { return t.HorizontalNormalizedPosition(); },
        [](T& t, float v) { t.SetHorizontalNormalizedPosition(v); });
}
template <ScrollTarget T>
std::shared_ptr<Tweener> ScrollPosY(const Ref<T>& target, float to, float duration) {
    return detail::Make(
        target, to, duration, [](T& t) -> float { return t.VerticalNormalizedPosition(); },
        [](T& t, float v) { t.SetVerticalNormalizedPosition(v); });
}

// Types text out: the first characters of it appear one by one, replacing what the target showed.
template <TextTarget T>
std::shared_ptr<Tweener> TypeText(const Ref<T>& target, std::string text, float duration,
                                  bool richText = true, Scramble scramble = Scramble::None) {
    auto t = std::make_shared<detail::TextTweener<T>>(target, std::move(text), duration, richText, scramble);
    detail::Launch(t);
    return t;
}

// Counts the number the text shows up or down to a value.
template <TextTarget T>
std::shared_ptr<Tweener> CountText(const Ref<T>& target, int64_t value, float duration) {
    auto t = std::make_shared<detail::CountTweener<T>>(target, value, duration);
    detail::Launch(t);
    return t;
}

// A float through a getter and a setter; with a target, it stops when the target is destroyed and can be
// killed through it.
std::shared_ptr<Tweener> To(std::function<float()> getter, std::function<void(float)> setter, float to,
                            float duration, const Ref<Object>& target = nullptr);

std::shared_ptr<Sequence> NewSequence();

// Kills every tween of the target (the kind functions' first argument), inside sequences too. The count.
int Kill(const Object& target, bool complete = false);
template <TweenTarget T>
int Kill(const Ref<T>& target, bool complete = false) {
    T* t = target.Get();
    return t ? Kill(static_cast<const Object&>(*t), complete) : 0;
}

}  // namespace engine::tween
