/*
 * Rescales an element to a share of its parent's current size. OnEnable starts a routine that
 * waits for the layout and then calls Fit, which can also be called directly.
 */
#include "app/ui/adapte_ui.h"

#include "engine/assets/component_types.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "framework/entry/z.h"

namespace solitaire {
namespace {

engine::Routine FitAfterLayout(engine::Ref<AdapteUI> self) {
    co_await engine::WaitEndOfFrame{};
    co_await engine::WaitEndOfFrame{};
    // The element may have been destroyed during the wait.
    if (self) self->Fit();
}

}  // namespace

void AdapteUI::OnEnable() {
    StartRoutine(FitAfterLayout(SelfRef<AdapteUI>()));
}

void AdapteUI::Fit() {
    auto parent = GetGameObject()->Parent();
    auto parentRect = parent ? parent->GetTransform().As<engine::RectTransform>() : nullptr;
    if (!parentRect) return;
    // Both sizes are divisors below, so a zero on either axis leaves the scale unchanged.
    if (parentSize.x == 0 || parentSize.y == 0) {
        Zanvo::Z::LogError("AdapteUI on " + GetGameObject()->Path() + " has no parentSize");
        return;
    }
    const engine::Rect rect = parentRect->GetRect();
    // A parent of 1000 by 2000 with parentSize 1300 by 650 gives 0.5 and 2; the axes scale
    // independently.
    GetTransform()->SetLocalScale(
        {rect.width * kShare / parentSize.x, rect.height * kShare / parentSize.y, 0});
}

void AdapteUI::RegisterType() {
    engine::ComponentTypes::Register<AdapteUI>("AdapteUI");
}

}  // namespace solitaire
