// LayoutElement: sizes set by hand for the layout (negative: no opinion), or leaving its object out of its
// parent's layout group altogether.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/layout_utility.h"

namespace engine {

// The setters go through Set, which stores a new value and asks for a layout pass, and the getters
// hand the stored fields to LayoutUtility. An object can hold this beside other sources and
// override just the sizes that are given here.
class LayoutElement : public Behaviour, public LayoutSource, public LayoutIgnorer {
public:
    bool IgnoreLayout() const override { return ignore_; }
    void SetIgnoreLayout(bool on) { Set(ignore_, on); }
    float MinWidth() const override { return minW_; }
    void SetMinWidth(float v) { Set(minW_, v); }
    float MinHeight() const override { return minH_; }
    void SetMinHeight(float v) { Set(minH_, v); }
    float PreferredWidth() const override { return prefW_; }
    void SetPreferredWidth(float v) { Set(prefW_, v); }
    float PreferredHeight() const override { return prefH_; }
    void SetPreferredHeight(float v) { Set(prefH_, v); }
    float FlexibleWidth() const override { return flexW_; }
    void SetFlexibleWidth(float v) { Set(flexW_, v); }
    float FlexibleHeight() const override { return flexH_; }
    void SetFlexibleHeight(float v) { Set(flexH_, v); }
    int LayoutPriority() const override { return priority_; }
    void SetLayoutPriority(int p) { Set(priority_, p); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Writing the value a field already holds returns early, so repeated setter calls request no
    // layout.
    template <class T>
    void Set(T& field, T v) {
        if (field == v) return;
        field = v;
        Changed();
    }
    void Changed();
    bool ignore_ = false;
    float minW_ = -1, minH_ = -1, prefW_ = -1, prefH_ = -1, flexW_ = -1, flexH_ = -1;
    // One above the LayoutSource default of 0, so a size set here wins over sources that keep that
    // default.
    int priority_ = 1;
};

}  // namespace engine
