/*
 * Carries a cover through its looks: class colours at rest, a pulse in blue and white when chosen,
 * clear once unlocked. ZStart has to run first, as it finds the components and works out the two
 * class colours that ResetItem puts back. A toggle change and SetSelect both lead to OnSelect,
 * which reports the piece and starts the pulse.
 */
#include "features/puzzle/puzzle_lock_item.h"

#include <string>

#include <charconv>
#include "engine/tween/tweens.h"
#include "features/puzzle/puzzle_activity_module.h"

namespace solitaire {
namespace {

template <class T>
engine::Ref<T> ChildComponent(const engine::Ref<engine::GameObject>& go, const char* name) {
    auto child = go ? go->Find(name) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

// An HTML colour "#RRGGBB"; a text that does not parse keeps the image's present colour.
engine::Color ClassColor(std::string_view html, const engine::Ref<engine::Image>& image) {
    uint32_t rgb = 0;
    const char* digits = html.data() + 1;
    if (html.size() == 7 && html[0] == '#') {
        auto [end, error] = std::from_chars(digits, html.data() + html.size(), rgb, 16);
        // from_chars also succeeds on a valid beginning: "#12G456" gives 0x12 and stops at the G,
        // so only an end at the last character counts. "#FF8000" passes and splits into 255, 128
        // and 0.
        if (error == std::errc() && end == html.data() + html.size())
            return engine::Color::FromBytes(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                            static_cast<uint8_t>(rgb));
    }
    return image ? image->GetColor() : engine::Color::White();
}

}  // namespace

PuzzleLockItem::PuzzleLockItem(const engine::Ref<engine::GameObject>& cover, int32_t colorIdx,
                               std::function<void(int32_t)> onSelect)
    : ZGameObject(cover), _colorIdx(colorIdx), _selectCallback(std::move(onSelect)) {}

void PuzzleLockItem::ZStart() {
    ZGameObject::ZStart();
    auto go = gameobject();
    if (!go) return;
    _bgImage = ChildComponent<engine::Image>(go, "bg");
    _lockImage = ChildComponent<engine::Image>(go, "lock");
    _toggle = go->GetComponent<engine::Toggle>();
    _canvasGroup = go->GetComponent<engine::CanvasGroup>();
    if (_toggle) _toggle->onValueChanged.AddListener(SharedSelf<PuzzleLockItem>(), &PuzzleLockItem::OnClick);
    // A class outside 0 to 3 takes the last entry, so -1 and 7 both read index 3 and the lists are
    // never read out of range.
    const size_t c = static_cast<size_t>(_colorIdx < 0 || _colorIdx > 3 ? 3 : _colorIdx);
    // The images must be found by now, because their present colour is the fallback.
    _bgColor = ClassColor(PuzzleActivityModule::bgColorList[c], _bgImage);
    _lockColor = ClassColor(PuzzleActivityModule::lockColorList[c], _lockImage);
    SetColor(_bgColor, _lockColor);
}

void PuzzleLockItem::ZDestroy() {
    if (_isDestroyed) return;
    if (_toggle)
        _toggle->onValueChanged.RemoveListener(SharedSelf<PuzzleLockItem>(), &PuzzleLockItem::OnClick);
    // The pulse loops without end, so it has to be killed here.
    if (auto t = transform()) engine::tween::Kill(t);
    ZGameObject::ZDestroy();
}

void PuzzleLockItem::SetUnlock(bool unlocked) {
    _isUnlock = unlocked;
    if (_canvasGroup) _canvasGroup->SetAlpha(unlocked ? 0.0f : 1.0f);
    if (_toggle) _toggle->SetInteractable(!unlocked);
}

void PuzzleLockItem::SetColor(engine::Color bg, engine::Color lock) {
    if (_bgImage) _bgImage->SetColor(bg);
    if (_lockImage) _lockImage->SetColor(lock);
}

void PuzzleLockItem::SetSelect() {
    if (_isUnlock || !_toggle) return;
    // A toggle that is on already reports no change, so OnSelect is called directly; otherwise
    // SetIsOn reaches it through OnClick.
    if (_toggle->IsOn()) OnSelect();
    _toggle->SetIsOn(true);
}

void PuzzleLockItem::OnSelect() {
    // Ends an earlier pulse and returns the scale to 1, so choosing twice does not stack tweens.
    // It also restores the class colours, which is why the chosen colours are set last.
    ResetItem();
    auto t = transform();
    // The piece index is the cover's place among its siblings, so the order of the covers in the
    // scene matters.
    if (auto go = gameobject(); _selectCallback && go) _selectCallback(go->SiblingIndex());
    if (t) engine::tween::Scale(t, 1.1f, 0.5f)->SetLoops(-1, engine::LoopType::Yoyo);
    SetColor(kSelectBg, kSelectLock);
}

void PuzzleLockItem::OnClick(bool on) {
    if (on && !_isUnlock)
        OnSelect();
    else
        ResetItem();
}

void PuzzleLockItem::ResetItem() {
    if (auto t = transform()) {
        engine::tween::Kill(t);
        t->SetLocalScale({1, 1, 1});
    }
    SetColor(_bgColor, _lockColor);
}

}  // namespace solitaire
