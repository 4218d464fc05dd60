/*
 * Reduces pointer, selection and interactability flags to one visual state and shows it on the
 * target graphic. The event handlers each set a flag and call UpdateState, which ranks the flags
 * and starts a transition if the state differs or an instant one is asked for. OnEnable and
 * OnDisable go around that path: the first works out the state afresh and shows it at once, the
 * second clears the flags and takes the tint or sprite off again.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {

Color ColorBlock::For(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Selected:
            return selectedColor;
        case SelectionState::Disabled:
            return disabledColor;
        case SelectionState::Normal:
            break;
    }
    return normalColor;
}

// Null for Normal, which DoStateTransition passes on as the override, just as OnDisable does to
// remove it.
std::shared_ptr<Sprite> SpriteState::For(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return highlightedSprite;
        case SelectionState::Pressed:
            return pressedSprite;
        case SelectionState::Selected:
            return selectedSprite;
        case SelectionState::Disabled:
            return disabledSprite;
        case SelectionState::Normal:
            break;
    }
    return nullptr;
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // The walk starts at this object itself, and disabled groups have no say.
    for (auto go = GetGameObject(); go; go = go->Parent())
        if (auto g = go->GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled()) {
            if (!g->Interactable()) return false;
            // Tested after the group's own flag: such a group can still block the control, but it
            // shields it from the groups above.
            if (g->IgnoreParentGroups()) break;
        }
    return true;
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Forgets the press, so that switching back on does not show Pressed. Hover and selection are
    // kept and can show again.
    if (!on) pointerDown_ = false;
    UpdateState(false);
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    // The state itself has not changed, so only an instant update gets past the early return and
    // shows the new setting. The other setters of the look rely on this too.
    UpdateState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    UpdateState(true);
}

void Selectable::SetSpriteState(const SpriteState& state) {
    spriteState_ = state;
    UpdateState(true);
}

Ref<Graphic> Selectable::TargetGraphic() const {
    if (target_) return target_;
    auto go = GetGameObject();
    // Looked up on each call and not stored, so a graphic added later is found.
    return go ? go->GetComponent<Graphic>() : Ref<Graphic>();
}

void Selectable::SetTargetGraphic(const Ref<Graphic>& graphic) {
    target_ = graphic;
    UpdateState(true);
}

Ref<Image> Selectable::GetImage() const {
    return TargetGraphic().As<Image>();
}

// The order is the priority: a selected control under the pointer is Selected, and while held down
// it is Pressed.
SelectionState Selectable::Evaluate() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateState(bool instant) {
    SelectionState next = Evaluate();
    if (next == state_ && !instant) return;
    state_ = next;
    // While inactive, the state is recorded but not shown; OnEnable evaluates and shows it.
    if (IsActiveAndEnabled()) DoStateTransition(state_, instant);
}

void Selectable::RefreshState() {
    UpdateState(false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    switch (transition_) {
        case Transition::ColorTint:
            if (auto g = TargetGraphic()) {
                // The multiplier scales alpha as well: at 0.5 the default disabled alpha of 0.502
                // becomes 0.251.
                Color c = colors_.For(state) * Color{colors_.colorMultiplier, colors_.colorMultiplier,
                                                     colors_.colorMultiplier, colors_.colorMultiplier};
                g->CrossFadeColor(c, instant ? 0 : colors_.fadeDuration, true, true);
            }
            break;
        case Transition::SpriteSwap:
            if (auto image = GetImage()) image->SetOverrideSprite(spriteState_.For(state));
            break;
        case Transition::None:
            break;
    }
}

void Selectable::OnEnable() {
    UISystem::Register(SelfRef<Selectable>());
    auto es = EventSystem::Current();
    // OnDisable cleared the flag and the selection may have moved since, so it is read back from
    // the event system.
    hasSelection_ = es && es->CurrentSelectedGameObject() == GetGameObject();
    pointerDown_ = false;
    state_ = Evaluate();
    DoStateTransition(state_, true);
}

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    // Set directly because UpdateState would not show anything on an inactive control; the look is
    // undone by hand below.
    state_ = SelectionState::Normal;
    if (transition_ == Transition::ColorTint) {
        if (auto g = TargetGraphic()) g->CrossFadeColor(Color::White(), 0, true, true);
    } else if (transition_ == Transition::SpriteSwap) {
        if (auto image = GetImage()) image->SetOverrideSprite(nullptr);
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0) return;
    pointerDown_ = true;
    UpdateState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != 0) return;
    pointerDown_ = false;
    UpdateState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateState(false);
}

void Selectable::OnSelect(PointerEventData&) {
    hasSelection_ = true;
    UpdateState(false);
}

void Selectable::OnDeselect(PointerEventData&) {
    hasSelection_ = false;
    UpdateState(false);
}

}  // namespace engine
