// Selectable: the base of the UI controls (button, toggle, slider). Its visual state follows the pointer and
// the selection: Normal, Highlighted (pointer over it), Pressed, Selected, Disabled (not interactable itself
// or under a canvas group that is not). A state change runs the transition: a colour tint cross-faded on the
// target graphic, or a sprite swap on the target image.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint, SpriteSwap };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
    Color For(SelectionState state) const;
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    std::shared_ptr<Sprite> For(SelectionState state) const;
};

class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    Selectable() = default;
    Selectable(const Selectable& other) : Behaviour(other) { CopyListedFields(*this, other); }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable itself and allowed by every canvas group above.
    bool IsInteractable() const;

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& GetSpriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& state);
    // The graphic the transitions act on; by default the first graphic on this object.
    Ref<Graphic> TargetGraphic() const;
    void SetTargetGraphic(const Ref<Graphic>& graphic);
    Ref<Image> GetImage() const;

    SelectionState CurrentSelectionState() const { return state_; }
    // Re-evaluates the state (after canvas groups changed) and transitions when it differs.
    void RefreshState();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(PointerEventData& e) override;
    void OnDeselect(PointerEventData& e) override;

    // Points the listed references into a cloned tree at their copies; here rather than by the list alone,
    // so that a subclass with a field list of its own keeps it.
    void OnCloned(const CloneMap& map) override { RemapListedFields<Selectable>(*this, map); }

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        visit("interactable", &Selectable::interactable_, &Selectable::SetInteractable);
        visit(kCopyOnly, &Selectable::transition_);  // registered by name
        visit(kCopyOnly, &Selectable::colors_);      // registered as a record
        visit(kCopyOnly, &Selectable::spriteState_);
        visit("targetGraphic", &Selectable::target_, &Selectable::SetTargetGraphic);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Shows a state: the tint or the sprite. Subclasses may add to it.
    virtual void DoStateTransition(SelectionState state, bool instant);
    bool IsPressed() const { return pointerDown_; }

private:
    friend class UISystem;
    SelectionState Evaluate() const;
    void UpdateState(bool instant);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    Ref<Graphic> target_;
    bool pointerInside_ = false, pointerDown_ = false, hasSelection_ = false;
    SelectionState state_ = SelectionState::Normal;
    bool listed_ = false;
};

}  // namespace engine
