/*
 * Answers size questions about a rectangle by polling the layout components on its object. Each
 * size query scans the components afresh through Property, so nothing is cached between calls. The
 * rebuild requests go to UISystem, either as a dirty mark or as an immediate pass.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// The sources compete per property, so width and height may come from different components. A
// value of 40 at priority 0 loses to 25 at priority 1; at equal priority 40 wins.
template <class Get>
float Property(const RectTransform& rect, Get get, float fallback) {
    auto go = rect.GetGameObject();
    if (!go) return fallback;
    float value = fallback;
    int best = -1 << 30;
    for (auto& c : go->Components()) {
        auto* source = dynamic_cast<LayoutSource*>(c.get());
        if (!source || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        float v = get(*source);
        // Written as a negation so that NaN is rejected along with negative values. Zero counts as
        // an opinion.
        if (!(v >= 0)) continue;
        int priority = source->LayoutPriority();
        if (priority > best) {
            best = priority;
            value = v;
        } else if (priority == best && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const LayoutSource& s) { return s.MinWidth(); }, 0)
                     : Property(
                           rect, [](const LayoutSource& s) { return s.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float pref = axis == 0 ? Property(
                                 rect, [](const LayoutSource& s) { return s.PreferredWidth(); }, 0)
                           : Property(
                                 rect, [](const LayoutSource& s) { return s.PreferredHeight(); }, 0);
    // Minimum and preferred may come from different sources, so the preferred size is raised where
    // it falls short.
    return std::max(pref, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const LayoutSource& s) { return s.FlexibleWidth(); }, 0)
                     : Property(
                           rect, [](const LayoutSource& s) { return s.FlexibleHeight(); }, 0);
}

// One active ignorer that says yes is enough; priority plays no part. A rectangle without an
// object counts as ignored.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    auto go = rect.GetGameObject();
    if (!go) return true;
    for (auto& c : go->Components())
        if (auto* ig = dynamic_cast<LayoutIgnorer*>(c.get());
            ig && c->IsActiveAndEnabled() && ig->IgnoreLayout())
            return true;
    return false;
}

void LayoutRebuilder::MarkLayoutForRebuild(const Ref<RectTransform>&) {
    UISystem::MarkLayoutDirty();
}

// Without a current UISystem this does nothing.
void LayoutRebuilder::ForceRebuildLayoutImmediate(const Ref<RectTransform>&) {
    if (auto* ui = UISystem::Current()) ui->Layout(true);
}

}  // namespace engine
