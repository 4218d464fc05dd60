// Renderer: the base of everything the cameras draw in world space (sprites, particles).
//
// A renderer is drawn by every enabled camera whose culling mask holds its object's layer, when its sort
// position lies between the camera's near and far planes. Within a camera, renderers (and canvases) are drawn
// in SortKey order: sorting order, then farther first, then older first; the renderers under a SortingGroup
// are sorted as one unit by the group's order, and among themselves inside it.
//
// A subclass implements Draw, recording quads through the DrawContext (SDL renderer, camera transform), and
// calls MarkChanged whenever something it draws changes other than its transform, its layer or its active
// state, which the render system watches by itself. Subclasses overriding OnEnable/OnDisable call the base.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_item.h"

namespace engine {

class Renderer : public Behaviour, public DrawItem {
public:
    Renderer() = default;
    Renderer(const Renderer& other) : Behaviour(other) { CopyListedFields(*this, other); }

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    // The object's layer: cameras draw the renderer when their culling mask holds it.
    int Layer() const;

    // Records what this renderer shows to one camera.
    void Draw(DrawContext& ctx) override = 0;
    std::string DrawName() const override;
    // The point that orders renderers of equal sorting order and is tested against the clip planes.
    virtual Vector3 SortPosition() const;

    uint64_t Version() const { return version_; }

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        visit("sortingOrder", &Renderer::sortingOrder_, &Renderer::SetSortingOrder);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void MarkChanged();

private:
    friend class RenderSystem;
    int sortingOrder_ = 0;
    uint64_t version_ = 0;
    bool registered_ = false;
};

}  // namespace engine
