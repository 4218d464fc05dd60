/*
 * Holds the parts of the tween kinds that need no template: handing tweens to the manager,
 * splitting and cutting typed text, reading a number out of a text, and a float tween over plain
 * functions. To and NewSequence build their tween and launch it at once, so the caller sets it up
 * while it is already listed. Kill goes through the same manager.
 */
#include "engine/tween/tweens.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {
namespace detail {

void Launch(const std::shared_ptr<Tween>& tween) {
    if (auto* manager = TweenManager::Current())
        manager->Add(tween);
    else
        Log::Error("A tween was made with no app running; it never plays");
}

TypedText::TypedText(std::string text, bool richText) : text_(std::move(text)) {
    for (size_t i = 0; i < text_.size();) {
        if (richText && text_[i] == '<') {
            size_t close = text_.find('>', i + 1);
            // A '<' is a tag only if a '>' comes before the next '<'. In "1 < 2 <b>x" the first is
            // a visible character and "<b>" is a tag.
            size_t reopen = text_.find('<', i + 1);
            if (close != std::string::npos && (reopen == std::string::npos || reopen > close)) {
                units_.push_back({i, close + 1, true});
                i = close + 1;
                continue;
            }
        }
        size_t end = i + 1;
        // UTF-8 continuation bytes have the top bits 10; they join the byte before them, so a
        // two-byte "é" is one unit and is never cut.
        while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
            ++end;
        units_.push_back({i, end, false});
        ++visible_;
        i = end;
    }
}

std::string TypedText::Shown(int n, Scramble scramble) const {
    if (n >= visible_) return text_;
    std::string out;
    int seen = 0;
    for (const Unit& u : units_) {
        // Stops at the next visible unit and not right after the nth, so tags between the two are
        // still written: with "H</b>i", one character shows "H</b>".
        if (!u.tag && seen == n) break;
        out.append(text_, u.begin, u.end - u.begin);
        if (!u.tag) ++seen;
    }
    if (scramble == Scramble::Numerals) {
        auto* manager = TweenManager::Current();
        static Random fallback;
        Random& rng = manager ? manager->Rng() : fallback;
        // One numeral stands in for each character not yet reached, drawn anew on every call.
        for (int i = n; i < visible_; ++i)
            out.push_back(static_cast<char>('0' + rng.Range(0, 10)));
    }
    return out;
}

int64_t NumberIn(const std::string& text) {
    // The first run of digits, with a minus just before it; tags are skipped.
    bool inTag = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '<') inTag = true;
        if (c == '>') inTag = false;
        if (inTag || c < '0' || c > '9') continue;
        // In "<size=20>-15 gold" the 20 is skipped as part of a tag and the result is -15. Parsing
        // stops at the first non-digit, so "1,250" gives 1.
        size_t begin = i > 0 && text[i - 1] == '-' ? i - 1 : i;
        int64_t value = 0;
        auto [end, ec] = std::from_chars(text.data() + begin, text.data() + text.size(), value);
        // A number too large for int64_t gives 0.
        return ec == std::errc() ? value : 0;
    }
    return 0;
}

namespace {

class FunctionTweener final : public Tweener {
public:
    FunctionTweener(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                    const Ref<Object>& target)
        : get_(std::move(get)), set_(std::move(set)), target_(target), end_(to), hasTarget_(target) {
        Init(target.Get(), duration, IsFinite(to));
    }

protected:
    bool Capture() override {
        if (!Alive()) return false;
        // Without a getter the tween starts from 0.
        from_ = get_ ? get_() : 0.0f;
        // Relative, a start of 3 and an end value of 2 lead to 5.
        to_ = relative_ ? from_ + end_ : end_;
        return true;
    }
    bool Apply(float e) override {
        if (!Alive()) return false;
        float v = from_ + (to_ - from_) * e;
        // A value that is not finite is skipped for this frame, but the tween runs on.
        if (set_ && IsFinite(v)) set_(v);
        return true;
    }

private:
    // hasTarget_ records whether a target was given at all: without one the tween is always alive,
    // with one it ends when the reference turns null.
    bool Alive() const { return !hasTarget_ || target_; }
    std::function<float()> get_;
    std::function<void(float)> set_;
    Ref<Object> target_;
    float end_, from_ = 0, to_ = 0;
    bool hasTarget_;
};

}  // namespace
}  // namespace detail

std::shared_ptr<Tweener> To(std::function<float()> getter, std::function<void(float)> setter, float to,
                            float duration, const Ref<Object>& target) {
    auto t =
        std::make_shared<detail::FunctionTweener>(std::move(getter), std::move(setter), to, duration, target);
    detail::Launch(t);
    return t;
}

std::shared_ptr<Sequence> NewSequence() {
    auto s = std::make_shared<Sequence>();
    detail::Launch(s);
    return s;
}

int Kill(const Object& target, bool complete) {
    auto* manager = TweenManager::Current();
    // Matches by instance id, so a To tween is reached as well if it was given this target.
    // Without an app the count is 0.
    return manager ? manager->KillTarget(target.GetInstanceID(), complete) : 0;
}

}  // namespace engine::tween
