/*
 * Recomputes a grid's horizontal spacing from the width of another rectangle: Fix finds the grid
 * and starts a routine, which calls Apply later.
 */
#include "app/ui/grid_fix.h"

#include "engine/assets/component_types.h"
#include "engine/core/routine.h"
#include "engine/ui/layout_utility.h"

namespace solitaire {
namespace {

engine::Routine ApplyAfterLayout(engine::Ref<GridFix> self, void (GridFix::*apply)()) {
    co_await engine::WaitEndOfFrame{};
    co_await engine::WaitEndOfFrame{};
    // The component may have been destroyed during the two waits, so it is checked again.
    if (self) ((*self).*apply)();
}

}  // namespace

float GridFix::Spacing(float followWidth, float cellWidth) {
    // Seven columns have six gaps: a width of 860 with cells of 90 gives (860 - 20 - 630) / 6 =
    // 35.
    return (followWidth - kMargin - kColumns * cellWidth) / (kColumns - 1);
}

void GridFix::Fix() {
    if (!_grid) _grid = GetComponent<engine::GridLayoutGroup>();
    if (!follow || !_grid) return;
    StartRoutine(ApplyAfterLayout(SelfRef<GridFix>(), &GridFix::Apply));
}

void GridFix::Apply() {
    if (!follow || !_grid) return;
    const engine::Vector2 spacing = _grid->Spacing();
    _grid->SetSpacing({Spacing(follow->GetRect().width, _grid->CellSize().x), spacing.y});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(GetTransform().As<engine::RectTransform>());
}

void GridFix::OnCloned(const engine::CloneMap&) {
    // Cleared so that Fix looks up the grid on the clone's own object.
    _grid = nullptr;
}

void GridFix::RegisterType() {
    engine::ComponentTypes::Register<GridFix>("GridFix");
}

}  // namespace solitaire
