// CanvasGroup: alpha and input switches for everything below its object. Alphas multiply down the tree; a
// group that is not interactable makes the selectables below it not react; one that does not block raycasts
// lets pointer hits through to what lies under its graphics. ignoreParentGroups starts a fresh chain.
#pragma once

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
