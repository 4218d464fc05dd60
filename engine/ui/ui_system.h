// UISystem: the App service that runs the UI toolkit inside the frame:
//   events phase: the current EventSystem turns this frame's pointer input into UI events;
//   tweens phase: the graphics' colour cross-fades advance;
//   layout phase: selectables refresh their states, root canvases are scaled and placed for the screen and
//                 their cameras, and the layout pass runs when a size that layouts read changed;
//   draw phase:   as a draw source of the RenderSystem, each canvas is drawn by its camera, in tree order.
// It also answers pointer hit tests across the whole camera stack.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class App;
class Canvas;
class Graphic;
class Selectable;

class UISystem : public DrawSource {
public:
    explicit UISystem(App& app);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem* Current();

    // Registration, by the components themselves.
    static void Register(const Ref<Canvas>& canvas);
    static void Register(const Ref<Graphic>& graphic);
    static void Register(const Ref<Selectable>& selectable);
    static void StartFade(const Ref<Graphic>& graphic);
    // A size that layouts read changed; the layout pass runs at the next layout phase.
    static void MarkLayoutDirty();
    // Canvas groups or interactable flags changed; selectables re-evaluate their states.
    static void MarkSelectablesDirty();

    // The layout phase; also run at once by LayoutRebuilder::ForceRebuildLayoutImmediate.
    void Layout(bool forceLayoutPass = false);

    // Every graphic under the screen point, top-most first, across the camera stack.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
    // The screen point at the centre of an object: a UI element through its canvas, anything else through the
    // last camera in drawing order that sees its layer.
    std::optional<Vector2> ScreenPointOf(const GameObject& go) const;

    // DrawSource
    bool Changed() override;
    void Collect(const Camera* camera, std::vector<SortedItem>& out) override;

    // Drawing of one canvas unit (the canvas and what lies below it down to nested sorting canvases).
    void DrawCanvas(Canvas& canvas, DrawContext& ctx);

private:
    struct CanvasUnit {
        Canvas* canvas;
        SortKey key;
    };
    void CollectUnits(const Camera* camera, std::vector<CanvasUnit>& out) const;
    void PlaceRootCanvases();
    void RunLayoutPass();
    void ProcessEvents();
    void StepFades();
    void RefreshSelectables();

    App& app_;
    std::vector<int> systems_;
    int fontListener_ = 0;
    int frameSource_ = 0;
    uint64_t seen_ = 0, raycastSeen_ = 0;
};

}  // namespace engine
