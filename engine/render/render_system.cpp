/*
 * Keeps the screen up to date while redrawing as little as it can. DrawFrame first compares change
 * stamps and, if one moved, lets Watch hash what is visible; on a change Compose records every
 * camera's commands, Damage compares per-tile hashes with the last frame, and Rasterize repaints
 * the differing rectangles. With an RGBA32 software target, upright commands are written straight
 * to its pixels, the others go through SDL. Stretched or tinted pictures are kept as ready-made
 * copies in cache_, which TrimCache may shrink after rasterizing, since the memo of a pass points
 * into it.
 */
#include "engine/render/render_system.h"
#include "engine/core/internal/hash.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/internal/draw_context.h"
#include "engine/render/internal/software_blit.h"
#include "engine/render/sorting_group.h"

namespace engine {
namespace {

constexpr int kTile = 32;
// 128 MiB, measured by the bytes each entry books in Prepared, where a copy counts twice.
constexpr size_t kCacheBudget = 128u << 20;
// How often the cache is swept, and how long a copy may stay unused (frames).
constexpr int64_t kSweepFrames = 30;
constexpr int64_t kUnusedFrames = 120;

std::atomic<uint64_t> gVisualVersion{1};  // textures may go on loader threads

// The cameras and renderers of one app (an app service).
struct Registry {
    std::vector<Ref<Camera>> cameras;
    // Watch takes out entries that are gone or inactive, so a renderer has to register again when
    // it comes back.
    std::vector<Ref<Renderer>> renderers;
};
Registry& Reg(App& app) {
    return app.Service<Registry>();
}

// The comparisons are strict: rectangles that just share an edge do not intersect.
bool Intersects(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Pixels of src (RGBA32) stretched to w x h, mirrored and tinted.
SDL_Surface* PreparePixels(SDL_Surface* src, SDL_Rect from, int w, int h, bool flipX, bool flipY, uint8_t cr,
                           uint8_t cg, uint8_t cb, uint8_t ca) {
    // The caller receives a new surface, or null when it cannot be created.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_Rect to{0, 0, w, h};
    if (from.w == w && from.h == h) {
        // With blending off the alpha channel is copied as it is instead of being mixed into the
        // empty target.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(src, &from, out, &to);
    } else if (SDL_SoftStretchLinear(src, &from, out, &to) != 0) {
        // Reached when the linear stretch refuses the surfaces; the plain stretch is coarser but
        // still fills the target.
        SDL_SoftStretch(src, &from, out, &to);
    }
    auto* px = static_cast<uint8_t*>(out->pixels);
    if (flipX)
        for (int y = 0; y < h; ++y) {
            // Reversed as whole 32-bit pixels, which keeps the channels within each pixel in
            // order.
            auto* row = reinterpret_cast<uint32_t*>(px + y * out->pitch);
            std::reverse(row, row + w);
        }
    if (flipY)
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(px + y * out->pitch, px + y * out->pitch + w * 4, px + (h - 1 - y) * out->pitch);
    // The bitwise AND is 255 just when all four values are, so an untinted picture skips the loop.
    if ((cr & cg & cb & ca) != 255)
        for (int y = 0; y < h; ++y) {
            uint8_t* p = px + y * out->pitch;
            for (int x = 0; x < w; ++x, p += 4) {
                // Adding 127 rounds to the nearest value: 200 tinted by 128 gives 25727 / 255 =
                // 100.
                p[0] = static_cast<uint8_t>((p[0] * cr + 127) / 255);
                p[1] = static_cast<uint8_t>((p[1] * cg + 127) / 255);
                p[2] = static_cast<uint8_t>((p[2] * cb + 127) / 255);
                p[3] = static_cast<uint8_t>((p[3] * ca + 127) / 255);
            }
        }
    return out;
}

// Reads the fourth byte of each pixel as alpha, so the surface must be RGBA32 and r must lie
// inside it.
bool SurfaceOpaque(SDL_Surface* s, SDL_Rect r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = r.x; x < r.x + r.w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

}  // namespace

size_t RenderSystem::CacheKeyHash::operator()(const CacheKey& k) const {
    uint64_t h = HashMix(k.serial, k.version);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, k.flips})
        h = HashMix(h, static_cast<uint64_t>(v));
    h = HashMix(h, k.rgba);
    // The combined value keeps small keys close together; spread it over the buckets.
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return static_cast<size_t>(h ^ (h >> 31));
}

RenderSystem::RenderSystem(App& app) : app_(app) {
    drawSystem_ = app_.AddSystem(Phase::Draw, [this] { DrawFrame(); });
    listener_ = app_.AddEventListener([this](const PlatformEvent& e) {
        if (e.type == PlatformEvent::Type::Exposed) exposed_ = true;
    });
    shotPending_ = !app_.Config().screenshot.empty();
    // TakeConfiguredScreenshot waits for a frame number, so frames have to keep coming even when
    // nothing on screen changes. Once it has fired, this source asks for none.
    frameSource_ = app_.AddFrameSource([this] { return shotPending_ ? 0.0 : App::kNoFrame; });
}

// The three registrations hold lambdas that capture this, so they are taken back before the
// members go.
RenderSystem::~RenderSystem() {
    app_.RemoveSystem(drawSystem_);
    app_.RemoveEventListener(listener_);
    app_.RemoveFrameSource(frameSource_);
    cache_.clear();
    white_.reset();
}

void RenderSystem::Register(const Ref<Camera>& camera) {
    if (auto* reg = App::CurrentService<Registry>()) {
        auto& list = reg->cameras;
        // Cameras that are gone are weeded out here, when another one registers; CameraOrder and
        // Watch skip them meanwhile.
        std::erase_if(list, [](const Ref<Camera>& c) { return !c; });
        if (std::find(list.begin(), list.end(), camera) == list.end()) list.push_back(camera);
    }
    Invalidate();
}

void RenderSystem::Register(const Ref<Renderer>& renderer) {
    Renderer* r = renderer.Get();
    auto* reg = App::CurrentService<Registry>();
    if (!r) return;
    // The flag on the renderer replaces a search through the list. It must be true exactly while
    // the renderer is listed, which is why Watch clears it on removal.
    if (reg && !r->registered_) {
        r->registered_ = true;
        reg->renderers.push_back(renderer);
    }
    Invalidate();
}

void RenderSystem::Invalidate() {
    // DrawFrame compares this counter with the last one it saw, so several calls between two
    // frames cost one recomposition.
    ++gVisualVersion;
}

uint64_t RenderSystem::VisualVersion() {
    return gVisualVersion;
}

void RenderSystem::AddSource(DrawSource* source) {
    // The list holds plain pointers and ignores duplicates. A source must be removed before it is
    // destroyed.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
    Invalidate();
}

void RenderSystem::RemoveSource(DrawSource* source) {
    std::erase(sources_, source);
    Invalidate();
}

std::vector<Ref<Camera>> RenderSystem::CameraOrder() const {
    std::vector<Ref<Camera>> bases;
    for (auto& c : Reg(app_).cameras)
        if (c && c->IsActiveAndEnabled() && c->RenderType() == CameraRenderType::Base) bases.push_back(c);
    // Stable, so bases of equal depth stay in registration order. With A at depth 1 carrying
    // overlay O, and B at depth 0, the result is B, A, O.
    std::stable_sort(bases.begin(), bases.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->Depth() < b->Depth(); });
    std::vector<Ref<Camera>> out;
    for (auto& base : bases) {
        out.push_back(base);
        for (auto& overlay : base->Stack().Cameras())
            if (overlay && overlay->IsActiveAndEnabled() &&
                overlay->RenderType() == CameraRenderType::Overlay)
                out.push_back(overlay);
    }
    return out;
}

// Folds everything the frame depends on that has no invalidation of its own: transforms, layers, activity.
bool RenderSystem::Watch() {
    // Width and height share one value, 32 bits each, so a resize changes the hash.
    uint64_t h =
        HashMix(gVisualVersion.load(), static_cast<uint64_t>(width_) << 32 | static_cast<uint32_t>(height_));
    auto& renderers = Reg(app_).renderers;
    size_t keep = 0;
    for (size_t i = 0; i < renderers.size(); ++i) {
        auto r = renderers[i].Lock();
        auto go = r ? r->GetGameObject().Lock() : nullptr;
        if (!go || !go->ActiveInHierarchy() || !r->EnabledSelf()) {
            // Without this, a renderer enabled again would look listed to Register and would not
            // be drawn.
            if (r) r->registered_ = false;
            h = HashMix(h, 0xDEADull);  // one left: the frame changes
            continue;
        }
        // Packs the list in place; keep does not pass i, so no unread entry is overwritten.
        renderers[keep++] = renderers[i];
        h = HashMix(
            HashMix(HashMix(h, static_cast<uint64_t>(r->GetInstanceID())), go->TransformRef().Version()),
            r->Version() << 6 | static_cast<uint64_t>(go->Layer()));
    }
    if (keep != renderers.size()) {
        renderers.resize(keep);
        // Tells others who compare VisualVersion that the set of renderers shrank. DrawFrame reads
        // the counter again after Watch for this reason.
        ++gVisualVersion;
    }
    for (auto& c : Reg(app_).cameras)
        if (Camera* cam = c.Get(); cam && cam->IsActiveAndEnabled()) {
            auto t = cam->GetTransform();
            h = HashMix(HashMix(HashMix(h, static_cast<uint64_t>(cam->GetInstanceID())), cam->Version()),
                        t ? t->Version() : 0);
        }
    bool changed = h != seenWatch_;
    seenWatch_ = h;
    // Each source is asked even when a change is already known, because Changed stands on the left
    // of the or. With the operands swapped, later sources would be skipped.
    for (auto* s : sources_)
        changed = s->Changed() || changed;
    return changed;
}

void RenderSystem::ForgetRendererObjects() {
    // The renderer that owned them is gone; SDL freed them with it.
    cache_.clear();
    cacheBytes_ = 0;
    // Empty tiles make DrawFrame treat the next frame as a full one.
    tiles_.clear();
}

void RenderSystem::DrawFrame() {
    SDL_Renderer* r = app_.GetBackend().Renderer();
    if (!r) return;
    ++frame_;
    bool full = false;
    // A new renderer can get the address of the old one, so the pointer alone would not reveal the
    // exchange.
    if (r != renderer_ || generation_ != RendererGeneration()) {
        ForgetRendererObjects();
        renderer_ = r;
        generation_ = RendererGeneration();
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        full = true;
    }
    // At least one pixel each way, so tile counts and the camera's aspect ratio do not meet a
    // zero.
    int w = std::max(1, app_.ScreenWidth()), h = std::max(1, app_.ScreenHeight());
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        full = true;
    }
    SDL_Surface* direct = app_.GetBackend().SoftwareTarget();
    // Null for any other pixel format; Rasterize then sends everything through SDL.
    direct_ = direct && direct->format->format == SDL_PIXELFORMAT_RGBA32 ? direct : nullptr;
    if (tiles_.empty()) full = true;
    // Nothing moved and nothing was invalidated: the last frame stands.
    uint64_t stamp = Transform::ChangeStamp(), version = gVisualVersion.load();
    uint64_t hierarchy = Transform::HierarchyStamp();
    // Watch is the costly part and runs just when one of these stamps moved. The sources' Changed
    // is asked inside it, so a source that changes by itself has to call Invalidate to be noticed
    // on an otherwise still frame.
    bool quiet = !full && stamp == seenStamp_ && version == seenVersion_ && hierarchy == seenHierarchy_;
    bool changed = !quiet && Watch();
    // Order among siblings and layers leave no trace in the watched versions: such a change always
    // recomposes.
    if (hierarchy != seenHierarchy_) changed = true;
    seenStamp_ = stamp;
    seenHierarchy_ = hierarchy;
    // Stays empty when nothing is recomposed or no tile differs. Present is then skipped unless
    // the window was exposed, because an empty list passed to it stands for the whole window.
    std::vector<SDL_Rect> damage;
    if (full || changed || seenVersion_ != gVisualVersion.load()) {
        // Taken after Watch, so an increase made there is covered by this frame and does not cause
        // another one.
        seenVersion_ = gVisualVersion.load();
        Compose();
        damage = Damage(full);
        if (!damage.empty()) Rasterize(damage);
        commands_.clear();  // they must not keep textures alive: a texture that goes is a change to draw
        TrimCache();
    }
    // Only what changed is shown again; a window that lost its picture is shown whole.
    if (exposed_ || full)
        app_.GetBackend().Present({});
    else if (!damage.empty())
        app_.GetBackend().Present(damage);
    exposed_ = false;
    TakeConfiguredScreenshot();
}

void RenderSystem::TakeConfiguredScreenshot() {
    if (!shotPending_) return;
    const auto& cfg = app_.Config();
    // The current frame is not counted yet: with screenshotAtFrame at 1, the shot is taken while
    // FramesRun is 0.
    if (app_.FramesRun() + 1 == cfg.screenshotAtFrame) {
        shotPending_ = false;
        if (SaveScreenshot(cfg.screenshot)) return;
    } else if (app_.QuitRequested()) {
        shotPending_ = false;
        Log::Error("Screenshot " + cfg.screenshot + " was not written: the run ended before frame " +
                   std::to_string(cfg.screenshotAtFrame));
    } else {
        return;
    }
    // Reached by both failures, a file that could not be written and a run that ended too early. A
    // successful shot has returned above.
    app_.SetExitCode(1);
    app_.Quit();
}

void RenderSystem::Compose() {
    ++stats_.framesComposed;
    composedOnce_ = true;
    commands_.clear();
    DrawCommand base;
    base.dst = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    base.clip = base.bounds = {0, 0, width_, height_};
    // An opaque black layer under everything, so every tile has defined pixels even without a
    // camera. Its hash is constant and causes no damage by itself.
    base.r = base.g = base.b = 0;
    base.hash = 0x5EEDull;
    commands_.push_back(base);
    auto cameras = CameraOrder();
    for (auto& c : cameras)
        DrawCamera(c.Get(), c->RenderType() == CameraRenderType::Base);
    // The screen overlay pass comes last and so lies on top. Without a camera just the sources
    // contribute items.
    DrawCamera(nullptr, false);
    stats_.commands = static_cast<int>(commands_.size());
}

void RenderSystem::DrawCamera(const Camera* camera, bool base) {
    // Overlay cameras skip the clear, since it would wipe out the base they are stacked on.
    if (camera && base &&
        (camera->ClearFlags() == CameraClearFlags::SolidColor ||
         camera->ClearFlags() == CameraClearFlags::Skybox)) {
        Color bg = camera->BackgroundColor();
        DrawCommand clear;
        clear.dst = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
        clear.clip = clear.bounds = {0, 0, width_, height_};
        auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        // Alpha is forced to 255, which lets Rasterize skip everything beneath the clear.
        clear.r = byte(bg.r), clear.g = byte(bg.g), clear.b = byte(bg.b), clear.a = 255;
        clear.hash = HashMix(HashMix(0xC1EAull, static_cast<uint64_t>(camera->GetInstanceID())),
                             uint64_t(clear.r) << 16 | uint64_t(clear.g) << 8 | clear.b);
        commands_.push_back(clear);
    }
    items_.clear();
    if (camera) {
        auto ct = camera->GetTransform();
        for (auto& ref : Reg(app_).renderers) {
            Renderer* r = ref.Get();
            if (!r || !r->IsActiveAndEnabled() || !camera->LayerVisible(r->Layer())) continue;
            float d = camera->DistanceAlongView(r->SortPosition());
            // Phrased as a negated range so that a NaN distance is culled as well.
            if (!(d >= camera->NearClipPlane() && d <= camera->FarClipPlane())) continue;
            SortedItem item{{}, r};
            // A chain holds at most three groups, which leaves the fourth level of the key for the
            // renderer itself.
            const GroupChain& chain = GroupsAbove(*r);
            int n = 0;
            for (int k = 0; k < chain.count; ++k) {
                SortingGroup* g = chain.groups[static_cast<size_t>(k)].Get();
                // n does not advance for a group that is gone, so the key has no gaps.
                if (!g) continue;
                item.key.levels[n++] = {g->SortingOrder(),
                                        camera->DistanceAlongView(g->GetTransform()->Position()),
                                        static_cast<uint64_t>(g->GetInstanceID())};
            }
            // The group's order outranks the renderer's own: order 5 inside a group of order 1 is
            // drawn before an ungrouped renderer of order 2.
            item.key.levels[n] = {r->SortingOrder(), d, static_cast<uint64_t>(r->GetInstanceID())};
            item.key.count = n + 1;
            items_.push_back(item);
        }
    }
    for (auto* s : sources_)
        s->Collect(camera, items_);
    // Stable, so items with equal keys keep the order in which they were collected.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const SortedItem& a, const SortedItem& b) { return a.key < b.key; });
    DrawContext ctx(renderer_, camera, width_, height_, commands_);
    for (auto& item : items_)
        Guard([&] { return "Drawing " + item.item->DrawName(); }, [&] { item.item->Draw(ctx); });
}

// The walk up the parents is done once per renderer and remembered by instance id. A change of the
// hierarchy or group stamp drops every chain, so a returned reference must not be held beyond
// that.
const RenderSystem::GroupChain& RenderSystem::GroupsAbove(const Renderer& renderer) {
    if (chainsHierarchy_ != Transform::HierarchyStamp() || chainsGroups_ != SortingGroup::Stamp()) {
        groupChains_.clear();
        chainsHierarchy_ = Transform::HierarchyStamp();
        chainsGroups_ = SortingGroup::Stamp();
    }
    auto [it, fresh] = groupChains_.try_emplace(renderer.GetInstanceID());
    // An empty chain is remembered too, so renderers without groups are not walked again.
    if (!fresh) return it->second;
    groupWalk_.clear();
    for (auto go = renderer.GetGameObject(); go; go = go->Parent())
        if (auto g = go->GetComponent<SortingGroup>(); g && g->IsActiveAndEnabled()) groupWalk_.push_back(g);
    GroupChain& chain = it->second;
    // The walk found the innermost group first; reading it backwards puts the outermost first.
    // With five groups the two innermost are left out.
    for (auto g = groupWalk_.rbegin(); g != groupWalk_.rend() && chain.count < 3; ++g)
        chain.groups[static_cast<size_t>(chain.count++)] = *g;
    return chain;
}

std::vector<SDL_Rect> RenderSystem::Damage(bool full) {
    // Rounded up so that partial tiles count: 1280 x 720 gives 40 by 23, the last row half off
    // screen.
    int tx = (width_ + kTile - 1) / kTile, ty = (height_ + kTile - 1) / kTile;
    newTiles_.assign(static_cast<size_t>(tx * ty), 0x9E37ull);
    for (auto& cmd : commands_) {
        const SDL_Rect& b = cmd.bounds;
        if (b.w <= 0 || b.h <= 0) continue;
        // The last pixel decides the last tile: x = 32 with width 32 ends at pixel 63 and touches
        // tile 1 alone.
        int x0 = std::max(0, b.x / kTile), x1 = std::min(tx - 1, (b.x + b.w - 1) / kTile);
        int y0 = std::max(0, b.y / kTile), y1 = std::min(ty - 1, (b.y + b.h - 1) / kTile);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                uint64_t& t = newTiles_[static_cast<size_t>(y * tx + x)];
                // A tile gathers, in draw order, the commands whose bounds touch it. A quad that
                // moves therefore changes both the tiles it left and those it reached.
                t = HashMix(t, cmd.hash);
            }
    }
    if (tiles_.size() != newTiles_.size()) full = true;
    std::vector<uint8_t> dirty(newTiles_.size(), full ? 1 : 0);
    if (!full)
        for (size_t i = 0; i < newTiles_.size(); ++i)
            dirty[i] = newTiles_[i] != tiles_[i];
    // From here on the new hashes count as what is on screen, so the caller has to draw the
    // returned rectangles or the change is lost.
    tiles_.swap(newTiles_);
    // Runs of dirty tiles per row, merged with the same run of the row above.
    std::vector<SDL_Rect> rects;
    std::vector<size_t> open;  // rects that ended on the previous row
    for (int y = 0; y < ty; ++y) {
        std::vector<size_t> now;
        for (int x = 0; x < tx;) {
            if (!dirty[static_cast<size_t>(y * tx + x)]) {
                ++x;
                continue;
            }
            int start = x;
            while (x < tx && dirty[static_cast<size_t>(y * tx + x)])
                ++x;
            SDL_Rect run{start * kTile, y * kTile, (x - start) * kTile, kTile};
            // A run joins a rectangle just when position and width match. Tiles 2 to 4 dirty on
            // rows 0 and 1 give one rectangle at (64, 0) of 96 x 64.
            auto it = std::find_if(open.begin(), open.end(),
                                   [&](size_t i) { return rects[i].x == run.x && rects[i].w == run.w; });
            if (it != open.end()) {
                rects[*it].h += kTile;
                now.push_back(*it);
            } else {
                rects.push_back(run);
                now.push_back(rects.size() - 1);
            }
        }
        open.swap(now);
    }
    SDL_Rect screen{0, 0, width_, height_};
    for (auto& r : rects)
        SDL_IntersectRect(&r, &screen, &r);
    return rects;
}

void RenderSystem::Rasterize(const std::vector<SDL_Rect>& damage) {
    ++stats_.framesDrawn;
    stats_.pixelsRedrawn = 0;
    auto contains = [](const SDL_Rect& outer, const SDL_Rect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    };
    // Areas share these answers, so a command touching several of them is examined and prepared
    // once. The list is sized to commands_, which must not change during the pass.
    memo_.assign(commands_.size(), CommandMemo{});
    for (const SDL_Rect& area : damage) {
        stats_.pixelsRedrawn += static_cast<int64_t>(area.w) * area.h;
        // Whatever lies under the last opaque command covering the whole area is not drawn.
        size_t first = 0;
        // Searches from the top down for the first cover. If none is found, first stays 0 and
        // everything is drawn.
        for (size_t i = commands_.size(); i-- > 0;) {
            const DrawCommand& cmd = commands_[i];
            // A rotated quad leaves the corners of its bounds open, so it does not qualify. The
            // containment test goes first because CommandOpaque may have to scan or build a
            // picture.
            if (cmd.angle != 0 || !contains(cmd.bounds, area)) continue;
            if (CommandOpaque(i)) {
                first = i;
                break;
            }
        }
        for (size_t i = first; i < commands_.size(); ++i) {
            const DrawCommand& cmd = commands_[i];
            if (!Intersects(cmd.bounds, area)) continue;
            SDL_Rect clip;
            // Narrowing the clip to the area keeps a command from painting over neighbouring
            // pixels that are not being rebuilt.
            if (!SDL_IntersectRect(&cmd.clip, &area, &clip)) continue;
            if (direct_ && cmd.angle == 0) {
                DrawDirect(i, clip);
                continue;
            }
            SDL_RenderSetClipRect(renderer_, &clip);
            DrawCommandNow(cmd);
            if (direct_) SDL_RenderFlush(renderer_);  // before the next direct write
        }
    }
    // The clip belongs to the shared renderer and would otherwise limit whoever draws next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool RenderSystem::CommandOpaque(size_t index) {
    const DrawCommand& cmd = commands_[index];
    if (cmd.a != 255) return false;
    if (!cmd.texture) return true;
    bool plain = !cmd.flipX && !cmd.flipY && (cmd.r & cmd.g & cmd.b) == 255 &&
                 static_cast<int>(cmd.dst.w) == cmd.src.w && static_cast<int>(cmd.dst.h) == cmd.src.h;
    // These commands draw the texture's own pixels, so the source region decides. The software
    // path draws a prepared copy for the rest and has to ask that copy.
    if (plain || !software_) return RegionOpaqueAt(index);
    CacheEntry* e = PreparedAt(index);
    return e && e->opaque;
}

RenderSystem::CacheEntry* RenderSystem::PreparedAt(size_t index) {
    CommandMemo& m = memo_[index];
    // Separate from the pointer so that a failed preparation, a null result, is remembered too.
    // The pointer stays valid for the pass because entries leave cache_ before Compose or after
    // Rasterize, and additions do not move the existing ones.
    if (!m.preparedKnown) {
        m.prepared = Prepared(commands_[index]);
        m.preparedKnown = true;
    }
    return m.prepared;
}

bool RenderSystem::RegionOpaqueAt(size_t index) {
    CommandMemo& m = memo_[index];
    // A negative value means not asked yet.
    if (m.regionOpaque < 0) m.regionOpaque = RegionOpaque(commands_[index]) ? 1 : 0;
    return m.regionOpaque == 1;
}

bool RenderSystem::RegionOpaque(const DrawCommand& cmd) {
    Texture& t = *cmd.texture;
    // For the whole picture the texture answers itself; just partial regions are scanned and
    // remembered here.
    if (cmd.src.x == 0 && cmd.src.y == 0 && cmd.src.w == t.Width() && cmd.src.h == t.Height())
        return t.IsOpaque();
    CacheKey key{t.Serial(), t.PixelsVersion(), cmd.src.x, cmd.src.y, cmd.src.w, cmd.src.h, 0, 0, 0, 0};
    auto it = opaqueRegions_.find(key);
    if (it != opaqueRegions_.end()) return it->second;
    // Bounds the memory used by regions of textures that are long gone. Dropping the lot costs a
    // new scan per region still in use.
    if (opaqueRegions_.size() > 20000) opaqueRegions_.clear();
    // Without a surface the pixels cannot be checked, so the region counts as translucent and is
    // blended.
    bool opaque = t.Surface() && SurfaceOpaque(t.Surface(), cmd.src);
    opaqueRegions_.emplace(key, opaque);
    return opaque;
}

RenderSystem::CacheEntry* RenderSystem::Prepared(const DrawCommand& cmd) {
    Texture& t = *cmd.texture;
    if (!t.Surface()) return nullptr;
    int dw = static_cast<int>(cmd.dst.w), dh = static_cast<int>(cmd.dst.h);
    // Sizes outside 1 to 8192 get no copy; the caller has to handle the null.
    if (dw <= 0 || dh <= 0 || dw > 8192 || dh > 8192) return nullptr;
    // The alpha byte is fixed at 255, so a picture fading from 200 to 100 keeps hitting one entry.
    // The pixel version makes edited textures miss; the outdated copy then ages out in TrimCache.
    CacheKey key{t.Serial(),
                 t.PixelsVersion(),
                 cmd.src.x,
                 cmd.src.y,
                 cmd.src.w,
                 cmd.src.h,
                 dw,
                 dh,
                 uint32_t(cmd.r) << 24 | uint32_t(cmd.g) << 16 | uint32_t(cmd.b) << 8 | 255u,
                 (cmd.flipX ? 1 : 0) | (cmd.flipY ? 2 : 0)};
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        SDL_Surface* s =
            PreparePixels(t.Surface(), cmd.src, dw, dh, cmd.flipX, cmd.flipY, cmd.r, cmd.g, cmd.b, 255);
        if (!s) return nullptr;
        CacheEntry e;
        // Does not keep the picture alive: TrimCache tests it with expired() to find copies whose
        // original is gone.
        e.source = cmd.texture;
        e.opaque = SurfaceOpaque(s, {0, 0, dw, dh});
        e.bytes = static_cast<size_t>(dw) * dh * 4 * 2;  // the pixels and the renderer's copy
        e.texture = Texture::FromSurface(s, t.Name() + "#prepared");
        if (!e.texture) return nullptr;
        cacheBytes_ += e.bytes;
        it = cache_.emplace(key, std::move(e)).first;
    }
    // Marks the entry as used in this frame, which protects it from both kinds of removal in
    // TrimCache.
    it->second.lastUsed = frame_;
    return &it->second;
}

void RenderSystem::DrawDirect(size_t index, const SDL_Rect& clip) {
    namespace blit = software_blit;
    const DrawCommand& cmd = commands_[index];
    // Upright commands have whole-pixel destinations, rounded in Place and DrawPixels, so the
    // casts lose nothing.
    SDL_Rect dst{static_cast<int>(cmd.dst.x), static_cast<int>(cmd.dst.y), static_cast<int>(cmd.dst.w),
                 static_cast<int>(cmd.dst.h)};
    if (!cmd.texture) {
        blit::Fill(direct_, dst, cmd.r, cmd.g, cmd.b, cmd.a, clip);
        return;
    }
    // A fade (alpha below 255) is applied while blending, so faded pictures need no copies of their own.
    bool plain = !cmd.flipX && !cmd.flipY && (cmd.r & cmd.g & cmd.b) == 255 && dst.w == cmd.src.w &&
                 dst.h == cmd.src.h;
    if (plain) {
        SDL_Surface* s = cmd.texture->Surface();
        if (!s) return;
        // Opaque pixels at full alpha are copied without blending, which gives the same picture
        // for less work.
        if (cmd.a == 255 && RegionOpaqueAt(index))
            blit::Copy(s, cmd.src, direct_, dst.x, dst.y, clip);
        else
            blit::Over(s, cmd.src, direct_, dst.x, dst.y, clip, cmd.a);
        return;
    }
    // Flips, tint and stretching are already in the prepared pixels, which leaves position and
    // fade for the blit.
    CacheEntry* e = PreparedAt(index);
    if (!e) return;
    SDL_Surface* s = e->texture->Surface();
    SDL_Rect all{0, 0, s->w, s->h};
    if (e->opaque && cmd.a == 255)
        blit::Copy(s, all, direct_, dst.x, dst.y, clip);
    else
        blit::Over(s, all, direct_, dst.x, dst.y, clip, cmd.a);
}

void RenderSystem::DrawCommandNow(const DrawCommand& cmd) {
    SDL_Renderer* r = renderer_;
    if (!cmd.texture) {
        if (cmd.angle == 0) {
            SDL_SetRenderDrawBlendMode(r, cmd.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, cmd.r, cmd.g, cmd.b, cmd.a);
            SDL_RenderFillRectF(r, &cmd.dst);
            return;
        }
        // The fill call takes no angle, so a rotated fill is drawn as one white pixel, stretched
        // over dst and tinted by the colour.
        if (!white_) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
            if (s) SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
            white_ = Texture::FromSurface(s, "white");
        }
        DrawCommand copy = cmd;
        copy.texture = white_;
        copy.src = {0, 0, 1, 1};
        DrawCommandNow(copy);
        return;
    }
    bool plain = !cmd.flipX && !cmd.flipY && (cmd.r & cmd.g & cmd.b & cmd.a) == 255 &&
                 static_cast<int>(cmd.dst.w) == cmd.src.w && static_cast<int>(cmd.dst.h) == cmd.src.h;
    // The software renderer gets a copy already at its final size and can draw it unscaled. If
    // none can be made, the general path below takes over.
    if (software_ && cmd.angle == 0 && !plain) {
        if (CacheEntry* e = Prepared(cmd)) {
            SDL_Texture* t = e->texture->ForRenderer(r);
            if (!t) return;
            // Just the alpha is set, because the colour was multiplied into the copy.
            SDL_SetTextureAlphaMod(t, cmd.a);
            SDL_SetTextureBlendMode(t, e->opaque && cmd.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_FRect dst = cmd.dst;
            SDL_RenderCopyF(r, t, nullptr, &dst);
            return;
        }
    }
    SDL_Texture* t = cmd.texture->ForRenderer(r);
    if (!t) return;
    // SDL keeps these settings on the texture between calls, so each command sets them anew;
    // otherwise the tint or fade of the previous user would remain.
    SDL_SetTextureColorMod(t, cmd.r, cmd.g, cmd.b);
    SDL_SetTextureAlphaMod(t, cmd.a);
    SDL_SetTextureBlendMode(t, cmd.a == 255 && RegionOpaque(cmd) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!software_) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    int flip = (cmd.flipX ? SDL_FLIP_HORIZONTAL : 0) | (cmd.flipY ? SDL_FLIP_VERTICAL : 0);
    // The extended call is needed just for a turn or a flip; its null centre makes dst turn about
    // its own middle, as DrawCommand expects.
    if (cmd.angle == 0 && flip == 0)
        SDL_RenderCopyF(r, t, &cmd.src, &cmd.dst);
    else
        SDL_RenderCopyExF(r, t, &cmd.src, &cmd.dst, cmd.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void RenderSystem::TrimCache() {
    // Every so often: copies of pictures that are gone can never be drawn again, and copies unused for a
    // while were made for passing draws (a particle's size and colour of one frame). Sweeping every frame
    // would cost as much as the drawing when many such copies are made.
    if (frame_ - lastSweep_ >= kSweepFrames) {
        lastSweep_ = frame_;
        std::erase_if(cache_, [this](const auto& entry) {
            // An entry stays while its picture lives and it was used within the last 119 frames.
            if (!entry.second.source.expired() && frame_ - entry.second.lastUsed < kUnusedFrames)
                return false;
            cacheBytes_ -= entry.second.bytes;
            return true;
        });
    }
    if (cacheBytes_ <= kCacheBudget) return;
    std::vector<std::pair<int64_t, CacheKey>> byAge;
    // Entries used in this frame are not candidates, even if the cache then stays above its
    // budget: the next frame probably needs them again.
    for (auto& [k, e] : cache_)
        if (e.lastUsed < frame_) byAge.emplace_back(e.lastUsed, k);
    std::sort(byAge.begin(), byAge.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [age, key] : byAge) {
        // Goes down to 96 MiB rather than just below 128, so that the sorting is not repeated on
        // the next few additions.
        if (cacheBytes_ <= kCacheBudget * 3 / 4) break;
        auto it = cache_.find(key);
        cacheBytes_ -= it->second.bytes;
        cache_.erase(it);
    }
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
    SDL_Renderer* r = app_.GetBackend().Renderer();
    if (!r) {
        Log::Error("Screenshot " + file.string() + ": there is no renderer");
        return false;
    }
    // The size and renderer_ are set by DrawFrame, so it has to run first when nothing was
    // composed yet or the renderer was exchanged.
    if (!composedOnce_ || r != renderer_) DrawFrame();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok =
        s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (ok) {
        std::error_code ec;
        // The error code is left unread: if the folder cannot be made, saving the picture fails
        // and is reported below.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        ok = IMG_SavePNG(s, file.c_str()) == 0;
    }
    if (!ok) Log::Error("Screenshot " + file.string() + " cannot be written: " + SDL_GetError());
    // The surface may exist even when reading or saving failed, so it is freed on both outcomes.
    if (s) SDL_FreeSurface(s);
    return ok;
}

bool SaveScreenshot(App& app, const std::filesystem::path& file) {
    return app.Service<RenderSystem>().SaveScreenshot(file);
}

}  // namespace engine
