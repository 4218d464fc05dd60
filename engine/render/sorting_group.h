// SortingGroup: the renderers below this object are sorted as one unit by the group's order, and among
// themselves inside the group.
#pragma once

#include "engine/core/component.h"

namespace engine {

class SortingGroup : public Behaviour {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    // Bumped whenever a group starts or stops counting (enabled, disabled, destroyed).
    static uint64_t Stamp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
};

}  // namespace engine
