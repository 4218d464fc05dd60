/*
 * Runs the UI of one app. Components register in per-app lists, and the phases added by the
 * constructor work through them: events bring placement and layout up to date before hits are
 * tested, then fades are stepped and layout is run. Drawing and raycasting both take their
 * canvases from CollectUnits, so hits come out in the reverse of the drawing order. Changed hashes
 * what is shown, and the event phase compares that hash with the one it saw last.
 */
#include "engine/ui/ui_system.h"
#include "engine/core/internal/hash.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/internal/draw_context.h"
#include "engine/text/font_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// The UI components of one app (an app service).
struct Registry {
    // For canvases, graphics and selectables, a listed_ flag on the component mirrors its place in
    // the list. Code that drops an entry must clear the flag, or the component could not be
    // registered again.
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<Graphic>> graphics;
    std::vector<Ref<Selectable>> selectables;
    std::vector<Ref<Graphic>> fading;
    // Both dirty flags start true so that the first frame does the work.
    bool layoutDirty = true;
    bool selectablesDirty = true;
    // Set while controllers run, so the rectangles they change do not ask for yet another pass.
    bool inLayout = false;
};
Registry& Reg(App& app) {
    return app.Service<Registry>();
}

// The tolerance is 0.0001 for values up to 1 and grows with larger ones: around 2000 it is 0.2.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-4f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}
bool Near(Vector3 a, Vector3 b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}

// The UI components of one object that the canvas walks look at, found in one pass.
struct NodeParts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
};
// Bits, so one component type can be several kinds at once.
enum Kind { kOther = 0, kGraphic = 1, kCanvas = 2, kGroup = 4, kMask = 8 };

// What a component is to the canvas walks, worked out once per dynamic type (casts are slow, and walks are
// hot).
int KindOf(Component& c) {
    static std::unordered_map<const void*, int> kinds;
    const void* type = &typeid(c);
    auto it = kinds.find(type);
    if (it != kinds.end()) return it->second;
    int kind = (dynamic_cast<Graphic*>(&c) ? kGraphic : 0) | (dynamic_cast<Canvas*>(&c) ? kCanvas : 0) |
               (dynamic_cast<CanvasGroup*>(&c) ? kGroup : 0) | (dynamic_cast<RectMask*>(&c) ? kMask : 0);
    kinds.emplace(type, kind);
    return kind;
}

// Destroyed components are skipped but disabled ones are returned, so callers test Enabled
// themselves. With several components of one kind, the last one wins.
NodeParts Parts(const GameObject& go) {
    NodeParts parts;
    for (auto& c : go.Components()) {
        Component* p = c.get();
        if (p->IsDestroyed()) continue;
        int kind = KindOf(*p);
        // The static casts are valid because KindOf has found the same type with a dynamic cast.
        if (kind & kCanvas) parts.canvas = static_cast<Canvas*>(p);
        if (kind & kGroup) parts.group = static_cast<CanvasGroup*>(p);
        if (kind & kMask) parts.mask = static_cast<RectMask*>(p);
    }
    return parts;
}

// A disabled canvas on the way up hides everything below it.
bool CanvasChainEnabled(const GameObject& go) {
    for (auto p = go.Parent(); p; p = p->Parent())
        if (auto c = p->GetComponent<Canvas>(); c && !c->Enabled()) return false;
    return true;
}

// The canvas-group alpha and blocking left by the ancestors of go (exclusive).
void InheritedGroups(const GameObject& go, float& alpha, bool& blocks) {
    alpha = 1;
    blocks = true;
    std::vector<CanvasGroup*> groups;
    for (auto p = go.Parent(); p; p = p->Parent())
        if (auto g = p->GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled()) {
            groups.push_back(g.Get());
            if (g->IgnoreParentGroups()) break;
        }
    for (auto* g : groups) {
        alpha *= g->Alpha();
        blocks = blocks && g->BlocksRaycasts();
    }
}

// Gives the box around the four corners, so a rotated mask clips to its enclosing upright
// rectangle.
SDL_Rect MaskPixels(const RectTransform& rt, DrawContext& ctx) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (auto& w : c) {
        Vector2 p = ctx.ToPixels(w);
        if (!IsFinite(p)) return {0, 0, 0, 0};
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Edges are rounded rather than the width, so masks that touch share the same pixel edge. From
    // 10.4 to 20.6 the box starts at 10 and is 11 wide.
    int x0 = static_cast<int>(std::lround(minX)), y0 = static_cast<int>(std::lround(minY));
    return {x0, y0, static_cast<int>(std::lround(maxX)) - x0, static_cast<int>(std::lround(maxY)) - y0};
}

// Tests in the mask's own plane, so a rotated mask is followed exactly here, unlike the box that
// MaskPixels gives for drawing.
bool InsideMask(const RectTransform& rt, Vector2 screen, const Camera* camera) {
    Vector2 local;
    return ScreenToLocalPoint(rt.LocalToWorld(), screen, camera, local) && rt.GetRect().Contains(local);
}

// The raycaster that serves a canvas unit: the nearest one on the canvases from it up to the root.
bool RaycasterEnabled(const Canvas& canvas) {
    // Canvases without a raycaster are passed over. The first one found decides, so a disabled
    // raycaster blocks hits even if a canvas higher up has an enabled one.
    for (auto go = canvas.GetGameObject(); go; go = go->Parent()) {
        if (!go->GetComponent<Canvas>()) continue;
        if (auto r = go->GetComponent<GraphicRaycaster>()) return r->IsActiveAndEnabled();
    }
    return false;
}

}  // namespace

// The ids returned here are kept because the destructor needs them to take the callbacks out
// again; the callbacks hold this object's pointer.
UISystem::UISystem(App& app) : app_(app) {
    app_.Service<RenderSystem>().AddSource(this);
    systems_.push_back(app_.AddSystem(Phase::Events, [this] { ProcessEvents(); }));
    systems_.push_back(app_.AddSystem(Phase::Tweens, [this] { StepFades(); }));
    systems_.push_back(app_.AddSystem(Phase::Layout, [this] { Layout(); }));
    fontListener_ = FontRegistry::Global().AddChangeListener([] { MarkLayoutDirty(); });
    // Colour fades and a layout still to do need the next frame.
    frameSource_ = app_.AddFrameSource([this] {
        auto& reg = Reg(app_);
        return reg.fading.empty() && !reg.layoutDirty ? App::kNoFrame : 0.0;
    });
    Reg(app_).layoutDirty = true;
}

UISystem::~UISystem() {
    FontRegistry::Global().RemoveChangeListener(fontListener_);
    for (int id : systems_)
        app_.RemoveSystem(id);
    app_.RemoveFrameSource(frameSource_);
    if (auto* r = app_.FindService<RenderSystem>()) r->RemoveSource(this);
}

UISystem* UISystem::Current() {
    App* app = App::Current();
    return app ? app->FindService<UISystem>() : nullptr;
}

// The flag makes a repeated registration cheap and keeps duplicates out without searching the
// list.
template <class T>
static void Add(std::vector<Ref<T>>& list, const Ref<T>& item, bool& listed) {
    if (listed || !item) return;
    listed = true;
    list.push_back(item);
}

// Goes to the registry of the current app; without one the canvas is not listed. A new canvas
// affects both placement and picture, so layout is marked and a redraw is asked for.
void UISystem::Register(const Ref<Canvas>& canvas) {
    auto* reg = App::CurrentService<Registry>();
    if (Canvas* c = canvas.Get(); c && reg) Add(reg->canvases, canvas, c->listed_);
    MarkLayoutDirty();
    RenderSystem::Invalidate();
}

void UISystem::Register(const Ref<Graphic>& graphic) {
    auto* reg = App::CurrentService<Registry>();
    if (Graphic* g = graphic.Get(); g && reg) Add(reg->graphics, graphic, g->listed_);
    RenderSystem::Invalidate();
}

void UISystem::Register(const Ref<Selectable>& selectable) {
    auto* reg = App::CurrentService<Registry>();
    if (Selectable* s = selectable.Get(); s && reg) Add(reg->selectables, selectable, s->listed_);
}

// A graphic is listed once, since StepFades advances it once for each entry.
void UISystem::StartFade(const Ref<Graphic>& graphic) {
    auto* reg = App::CurrentService<Registry>();
    if (!reg) return;
    auto& f = reg->fading;
    if (std::find(f.begin(), f.end(), graphic) == f.end()) f.push_back(graphic);
}

void UISystem::MarkLayoutDirty() {
    auto* reg = App::CurrentService<Registry>();
    if (reg && !reg->inLayout) reg->layoutDirty = true;
}

void UISystem::MarkSelectablesDirty() {
    if (auto* reg = App::CurrentService<Registry>()) reg->selectablesDirty = true;
}

// Does nothing without both an event system and an input service.
void UISystem::ProcessEvents() {
    auto es = EventSystem::Current();
    Input* input = app_.FindService<Input>();
    if (!es || !input) return;
    // Hits are tested against the placement of this moment, even for canvases made since the last layout.
    PlaceRootCanvases();
    if (Reg(app_).layoutDirty) RunLayoutPass();
    // True when the hash from Changed has moved since the last event phase, so the event system
    // learns that things may have shifted under a pointer that stayed still.
    bool changed = seen_ != raycastSeen_;
    raycastSeen_ = seen_;
    es->Process(*input, *this, changed);
}

void UISystem::StepFades() {
    auto& f = Reg(app_).fading;
    float dt = Time::DeltaTime(), udt = Time::UnscaledDeltaTime();
    // Steps a copy, because a fade step may start another fade and grow the list. Finished and
    // dead graphics are dropped afterwards.
    auto list = f;
    for (auto& g : list)
        if (Graphic* p = g.Get()) p->StepFade(dt, udt);
    std::erase_if(f, [](const Ref<Graphic>& g) { return !g || !g->Fading(); });
}

void UISystem::RefreshSelectables() {
    if (!Reg(app_).selectablesDirty) return;
    // Cleared before the work, so a change made while states are refreshed marks the list again
    // for the next round.
    Reg(app_).selectablesDirty = false;
    auto& list = Reg(app_).selectables;
    std::erase_if(list, [](const Ref<Selectable>& s) {
        if (s && s->IsActiveAndEnabled()) return false;
        if (Selectable* p = s.Get()) p->listed_ = false;
        return true;
    });
    // A copy again, since RefreshState may register more selectables.
    auto copy = list;
    for (auto& s : copy)
        if (Selectable* p = s.Get()) Guard("Selectable state", [&] { p->RefreshState(); });
}

// The order matters: selectables may alter what is laid out, and root canvases must have their
// size before the layout pass divides it among their children.
void UISystem::Layout(bool forceLayoutPass) {
    RefreshSelectables();
    PlaceRootCanvases();
    if (Reg(app_).layoutDirty || forceLayoutPass) RunLayoutPass();
}

void UISystem::PlaceRootCanvases() {
    auto& list = Reg(app_).canvases;
    std::erase_if(list, [](const Ref<Canvas>& c) {
        if (c && c->IsActiveAndEnabled()) return false;
        if (Canvas* p = c.Get()) p->listed_ = false;
        return true;
    });
    // At least 1, because H is a divisor below and a minimised window may report 0.
    float W = static_cast<float>(std::max(1, app_.ScreenWidth())),
          H = static_cast<float>(std::max(1, app_.ScreenHeight()));
    for (auto& ref : list) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->IsRootCanvas() || canvas->GetRenderMode() == RenderMode::WorldSpace) continue;
        auto rt = canvas->GetRectTransform();
        if (!rt) continue;
        auto go = canvas->GetGameObject();
        if (auto scaler = go->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) {
            canvas->SetScaleFactor(scaler->ComputeScaleFactor({W, H}));
            canvas->SetReferencePixelsPerUnit(scaler->ReferencePixelsPerUnit());
        }
        float s = canvas->ScaleFactor();
        if (!std::isfinite(s) || s <= 0) s = 1;
        // The size is in canvas units: a screen 1920 wide at scale 2 gives 960 units, which the
        // scale brings back to 1920 pixels.
        rt->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, rt->AnchoredPosition(), {W / s, H / s});
        // Without a camera a world unit is a pixel, so the canvas centre sits in the middle of the
        // screen.
        Vector3 position{W / 2, H / 2, 0};
        Quaternion rotation;
        float scale = s;
        // With a camera the canvas faces it at the plane distance and is scaled to fill its view.
        // The orthographic size is half the view's height: size 5, H = 1000 and s = 1 give 0.01,
        // so 1000 units span 10 world units.
        if (Camera* cam = canvas->DrawingCamera()) {
            auto ct = cam->GetTransform();
            position = ct->Position() + ct->Forward() * canvas->PlaneDistance();
            rotation = ct->Rotation();
            scale = 2 * cam->OrthographicSize() / H * s;
        }
        // Position, rotation and scale are written only when they differ noticeably, which leaves
        // the transform alone on frames where nothing moved.
        if (!Near(rt->Position(), position)) rt->SetPosition(position);
        Quaternion r = rt->Rotation();
        if (!Near(r.x, rotation.x) || !Near(r.y, rotation.y) || !Near(r.z, rotation.z) ||
            !Near(r.w, rotation.w))
            rt->SetRotation(rotation);
        // This is the rectangle's own world scale, parents included. Dividing by the local scale
        // gives the parents' share, and the wanted scale divided by that gives the new local one:
        // world 6 with local 2 means parents of 3, so a wanted 1.5 sets local 0.5. A zero divisor
        // leaves the number as it is.
        Vector3 parentScale = rt->LossyScale();
        Vector3 local = rt->LocalScale();
        Vector3 want{scale, scale, scale};
        if (!Near(parentScale, want)) {
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            Vector3 ps{div(parentScale.x, local.x), div(parentScale.y, local.y), div(parentScale.z, local.z)};
            rt->SetLocalScale({div(scale, ps.x), div(scale, ps.y), div(scale, ps.z)});
        }
    }
}

// Widths are gathered and applied before heights, because a height can depend on the width, as
// with wrapped text. Marks made during the pass are ignored through inLayout, and the dirty flag
// is cleared at the end.
void UISystem::RunLayoutPass() {
    auto& reg = Reg(app_);
    reg.inLayout = true;
    for (auto& ref : reg.canvases) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->IsRootCanvas()) continue;
        std::vector<GameObject*> order;  // pre-order, active objects with a rectangle
        std::vector<GameObject*> stack{canvas->GetGameObject().Get()};
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go || !go->ActiveInHierarchy()) continue;
            order.push_back(go);
            // Pushed last to first so that they are popped first to last, giving siblings in
            // hierarchy order.
            for (int i = go->ChildCount() - 1; i >= 0; --i)
                stack.push_back(go->Child(i).Get());
        }
        auto sources = [&](bool horizontal) {
            // The reverse of pre-order reaches children before their parent, so a parent can add
            // up sizes its children have already worked out.
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                // Held in a local list, because a callback may add or remove components.
                auto comps = (*it)->Components();
                for (auto& c : comps)
                    if (auto* s = dynamic_cast<LayoutSource*>(c.get()); s && c->IsActiveAndEnabled())
                        Guard("Layout input", [&] {
                            horizontal ? s->CalculateLayoutInputHorizontal()
                                       : s->CalculateLayoutInputVertical();
                        });
            }
        };
        // Runs parents before children, so a child works from the rectangle its parent has just
        // given it.
        auto controllers = [&](bool horizontal) {
            for (GameObject* go : order) {
                auto comps = go->Components();
                // Self controllers go first, so an object has its own size before its other
                // controllers arrange the children.
                for (int pass = 0; pass < 2; ++pass)
                    for (auto& c : comps) {
                        auto* ctl = dynamic_cast<LayoutController*>(c.get());
                        if (!ctl || !c->IsActiveAndEnabled()) continue;
                        bool self = dynamic_cast<LayoutSelfController*>(ctl) != nullptr;
                        if (self != (pass == 0)) continue;
                        Guard("Layout",
                              [&] { horizontal ? ctl->SetLayoutHorizontal() : ctl->SetLayoutVertical(); });
                    }
            }
        };
        sources(true);
        controllers(true);
        sources(false);
        controllers(false);
    }
    reg.layoutDirty = false;
    reg.inLayout = false;
}

// Hashes the identity, transform version and watch key of each shown graphic, packing the list in
// the same loop. Graphics that are gone, inactive or disabled are dropped and may register again
// later.
bool UISystem::Changed() {
    uint64_t h = 0x51;
    auto& graphics = Reg(app_).graphics;
    size_t keep = 0;
    for (size_t i = 0; i < graphics.size(); ++i) {
        auto g = graphics[i].Lock();
        auto go = g ? g->GetGameObject().Lock() : nullptr;
        if (!go || !go->ActiveInHierarchy() || !g->EnabledSelf()) {
            if (g) g->listed_ = false;
            // A dropped graphic leaves a marker in the hash, so its disappearance counts as a
            // change.
            h = HashMix(h, 0xDEAD);
            continue;
        }
        graphics[keep++] = graphics[i];
        h = HashMix(
            HashMix(HashMix(h, static_cast<uint64_t>(g->GetInstanceID())), go->TransformRef().Version()),
            g->WatchKey());
    }
    graphics.resize(keep);
    // Canvases are hashed too, since moving one or changing its layer can alter the picture
    // without touching a graphic.
    for (auto& c : Reg(app_).canvases)
        if (auto canvas = c.Lock())
            if (auto go = canvas->GetGameObject().Lock())
                h = HashMix(HashMix(h, go->TransformRef().Version()), static_cast<uint64_t>(go->Layer()));
    bool changed = h != seen_;
    seen_ = h;
    return changed;
}

// A unit is a root canvas or a nested one with its own sorting; other nested canvases are drawn as
// part of the unit around them. A null camera stands for the pass of canvases drawn straight to
// the screen.
void UISystem::CollectUnits(const Camera* camera, std::vector<CanvasUnit>& out) const {
    for (auto& ref : Reg(app_).canvases) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        bool root = canvas->IsRootCanvas();
        if (!root && !canvas->OverrideSorting()) continue;
        auto go = canvas->GetGameObject();
        // The walk of this unit starts at its own object and would not notice a disabled canvas
        // above it.
        if (!root && !CanvasChainEnabled(*go)) continue;
        auto rootCanvas = canvas->RootCanvas();
        if (!rootCanvas) continue;
        auto rootGo = rootCanvas->GetGameObject();
        float distance = 0;
        if (rootCanvas->GetRenderMode() == RenderMode::WorldSpace) {
            if (!camera || !camera->LayerVisible(rootGo->Layer())) continue;
            distance = camera->DistanceAlongView(rootGo->GetTransform()->Position());
            // Negated so that a NaN distance is rejected too.
            if (!(distance >= camera->NearClipPlane() && distance <= camera->FarClipPlane())) continue;
        } else {
            Camera* drawer = rootCanvas->DrawingCamera();
            // Ties a screen canvas to one pass: that of its drawing camera, or the null pass if it
            // has none.
            if (drawer != camera) continue;
            if (drawer) {
                if (!drawer->IsActiveAndEnabled() || !drawer->LayerVisible(rootGo->Layer())) continue;
                distance = rootCanvas->PlaneDistance();
                if (!(distance >= drawer->NearClipPlane() && distance <= drawer->FarClipPlane())) continue;
            }
        }
        CanvasUnit unit{canvas, {}};
        unit.key.levels[0] = {canvas->SortingOrder(), distance,
                              static_cast<uint64_t>(canvas->GetInstanceID())};
        out.push_back(unit);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const CanvasUnit& a, const CanvasUnit& b) { return a.key < b.key; });
}

void UISystem::Collect(const Camera* camera, std::vector<SortedItem>& out) {
    std::vector<CanvasUnit> units;
    CollectUnits(camera, units);
    for (auto& u : units)
        out.push_back({u.key, u.canvas});
}

void UISystem::DrawCanvas(Canvas& canvas, DrawContext& ctx) {
    auto root = canvas.GetGameObject();
    if (!root) return;
    float alpha = 1;
    bool blocks;
    int pushed = 0;
    // A nested unit is drawn apart from its ancestors, so their group alpha and masks have to be
    // gathered here. The climb ends at the root canvas.
    if (!canvas.IsRootCanvas()) {
        InheritedGroups(*root, alpha, blocks);
        for (auto p = root->Parent(); p; p = p->Parent()) {
            if (auto m = p->GetComponent<RectMask>(); m && m->IsActiveAndEnabled()) {
                if (auto rt = p->GetTransform().As<RectTransform>()) {
                    ctx.PushClip(MaskPixels(*rt, ctx));
                    ++pushed;
                }
            }
            if (p->GetComponent<Canvas>() && p->GetComponent<Canvas>()->IsRootCanvas()) break;
        }
    }
    struct Walker {
        DrawContext& ctx;
        GameObject* unitRoot;
        const Canvas& canvas;
        std::vector<Graphic*> graphics;
        // Goes depth first and draws an object's graphics before its children, so children and
        // later siblings cover what came before.
        void Visit(GameObject& go, float alpha) {
            if (!go.ActiveInHierarchy()) return;
            NodeParts parts = Parts(go);
            // Such a canvas is either hidden or drawn as a unit of its own. The unit's root is
            // exempt, since it may itself override sorting.
            if (parts.canvas && &go != unitRoot &&
                (!parts.canvas->Enabled() || parts.canvas->OverrideSorting()))
                return;
            // Alpha is multiplied on the way down: a group of 0.5 inside another of 0.5 draws at
            // 0.25, unless the inner one ignores its parents and starts again from 1.
            if (parts.group && parts.group->Enabled())
                alpha = (parts.group->IgnoreParentGroups() ? 1.0f : alpha) * parts.group->Alpha();
            if (!(alpha > 0.001f)) return;
            bool clipped = false;
            // Pushed before the object's own graphics are collected, so the mask clips these as
            // well as the children.
            if (parts.mask && parts.mask->Enabled())
                if (auto* rt = dynamic_cast<RectTransform*>(&go.TransformRef())) {
                    ctx.PushClip(MaskPixels(*rt, ctx));
                    clipped = true;
                }
            // One vector serves the whole walk as a stack: each visit uses the part from first
            // onwards and cuts it off before going to the children. Collecting first also keeps
            // the loop independent of components changed while drawing.
            size_t first = graphics.size();
            for (auto& c : go.Components())
                if (!c->IsDestroyed() && (KindOf(*c) & kGraphic))
                    if (auto* gr = static_cast<Graphic*>(c.get()); gr->Enabled()) graphics.push_back(gr);
            for (size_t i = first; i < graphics.size(); ++i) {
                Graphic* gr = graphics[i];
                // The guard keeps an exception in one graphic from ending the walk and skipping
                // the PopClip calls.
                Guard([&] { return "Drawing " + gr->TypeName() + " on " + go.Path(); },
                      [&] { gr->DrawGraphic(ctx, alpha, canvas); });
            }
            graphics.resize(first);
            for (int i = 0; i < go.ChildCount(); ++i)
                if (auto child = go.Child(i).Lock()) Visit(*child, alpha);
            if (clipped) ctx.PopClip();
        }
    };
    Walker{ctx, root.Get(), canvas, {}}.Visit(*root, alpha);
    while (pushed--)
        ctx.PopClip();
}

// Fills out from front to back, so the first result is the topmost graphic under the point.
// Passes, units and hits are each taken in reverse drawing order.
void UISystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    if (!IsFinite(screen)) return;
    auto* render = app_.FindService<RenderSystem>();
    std::vector<Ref<Camera>> cameras = render ? render->CameraOrder() : std::vector<Ref<Camera>>{};
    std::vector<const Camera*> passes;
    for (auto& c : cameras)
        passes.push_back(c.Get());
    // The null pass holds the canvases without a camera, which lie over the others; being last
    // here, it is tested first.
    passes.push_back(nullptr);
    // Falls by one with each hit, so nearer results have larger depths: 1048576, then 1048575.
    int depth = 1 << 20;
    for (auto pass = passes.rbegin(); pass != passes.rend(); ++pass) {
        const Camera* camera = *pass;
        std::vector<CanvasUnit> units;
        CollectUnits(camera, units);
        for (auto u = units.rbegin(); u != units.rend(); ++u) {
            Canvas& canvas = *u->canvas;
            if (!RaycasterEnabled(canvas)) continue;
            auto root = canvas.GetGameObject();
            float alpha;
            bool blocks = true;
            // As in drawing, a nested unit must honour the groups and masks above it. Group alpha
            // is not consulted, so a transparent group still takes hits if it blocks raycasts.
            if (!canvas.IsRootCanvas()) {
                InheritedGroups(*root, alpha, blocks);
                bool outside = false;
                for (auto p = root->Parent(); p && !outside; p = p->Parent())
                    if (auto m = p->GetComponent<RectMask>(); m && m->IsActiveAndEnabled())
                        if (auto rt = p->GetTransform().As<RectTransform>())
                            outside = !InsideMask(*rt, screen, camera);
                if (outside) continue;
            }
            std::vector<RaycastResult> hits;
            struct Walker {
                Vector2 screen;
                const Camera* camera;
                GameObject* unitRoot;
                std::vector<RaycastResult>& hits;
                void Visit(GameObject& go, bool blocks) {
                    if (!go.ActiveInHierarchy()) return;
                    if (&go != unitRoot)
                        if (auto c = go.GetComponent<Canvas>(); c && (!c->Enabled() || c->OverrideSorting()))
                            return;
                    // Once a group stops blocking, graphics below it are passed over until a group
                    // that ignores its parents and blocks raycasts turns hits on again.
                    if (auto g = go.GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled())
                        blocks = (g->IgnoreParentGroups() ? true : blocks) && g->BlocksRaycasts();
                    // A point outside the mask rules out the object and its whole subtree.
                    if (auto m = go.GetComponent<RectMask>(); m && m->IsActiveAndEnabled())
                        if (auto rt = go.GetTransform().As<RectTransform>())
                            if (!InsideMask(*rt, screen, camera)) return;
                    if (blocks)
                        for (auto& c : go.Components()) {
                            auto* gr = dynamic_cast<Graphic*>(c.get());
                            if (!gr || !c->IsActiveAndEnabled() || !gr->RaycastTarget()) continue;
                            Vector2 local;
                            if (!gr->HitTest(screen, camera, &local)) continue;
                            RaycastResult r;
                            r.gameObject = go.SelfRef<GameObject>();
                            r.graphic = gr->SelfRef<Graphic>();
                            r.screenPosition = screen;
                            r.worldPosition = go.TransformRef().TransformPoint({local.x, local.y, 0});
                            hits.push_back(r);
                        }
                    for (int i = 0; i < go.ChildCount(); ++i)
                        if (auto child = go.Child(i)) Visit(*child, blocks);
                }
            };
            Walker{screen, camera, root.Get(), hits}.Visit(*root, blocks);
            Ref<Camera> cameraRef;
            for (auto& c : cameras)
                if (c.Get() == camera) cameraRef = c;
            // Hits were gathered in drawing order, so reading them backwards puts the topmost
            // first.
            for (auto h = hits.rbegin(); h != hits.rend(); ++h) {
                h->camera = cameraRef;
                h->depth = depth--;
                out.push_back(*h);
            }
        }
    }
}

std::optional<Vector2> UISystem::ScreenPointOf(const GameObject& go) const {
    auto t = go.GetTransform();
    if (!t) return std::nullopt;
    if (auto rt = t.As<RectTransform>()) {
        auto canvas = go.GetComponentInParent<Canvas>();
        if (canvas) {
            auto root = canvas->RootCanvas();
            Rect r = rt->GetRect();
            // Uses the rectangle's centre, not its pivot, so the point falls in the middle of the
            // element wherever the pivot is.
            Vector3 w = rt->TransformPoint({r.center().x, r.center().y, 0});
            if (root && root->GetRenderMode() != RenderMode::WorldSpace) {
                if (Camera* cam = root->DrawingCamera()) {
                    Vector3 s = cam->WorldToScreenPoint(w);
                    return Vector2{s.x, s.y};
                }
                // Without a camera, world positions on the canvas are already pixels.
                return Vector2{w.x, w.y};
            }
        }
    }
    auto* render = app_.FindService<RenderSystem>();
    if (!render) return std::nullopt;
    auto cameras = render->CameraOrder();
    // Tries the cameras from the last in order, which draws on top, and takes the first that sees
    // the object's layer. If none does, there is no point to return.
    for (auto c = cameras.rbegin(); c != cameras.rend(); ++c)
        if ((*c)->LayerVisible(go.Layer())) {
            Vector3 s = (*c)->WorldToScreenPoint(t->Position());
            return Vector2{s.x, s.y};
        }
    return std::nullopt;
}

}  // namespace engine
