// RenderSystem: the App service that draws the frame at the draw phase.
//
// Cameras draw in this order: every enabled base camera by depth, each followed by the enabled cameras of its
// overlay stack; last comes the screen overlay pass (canvases without a camera). A base camera that clears
// fills the screen with its background colour first. Each camera draws the world renderers it sees and the
// items of the draw sources (the UI's canvases) in SortKey order.
//
// Frames are drawn in memory, into the backend's software target. A frame whose inputs did not change draws
// and shows nothing. Otherwise the commands are recorded again and only the screen tiles whose commands
// differ from the last frame are redrawn and shown. Every stretched, tinted or mirrored quad is first made
// into a texture of its on-screen size, so a frame is plain copies; a fade is applied while blending.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/draw_item.h"
#include "engine/render/renderer.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class App;
struct DrawCommand;
class SortingGroup;
class Texture;

struct SortedItem {
    SortKey key;
    DrawItem* item;  // valid while the frame is drawn
};

// Something besides the world renderers that the cameras draw.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    // Polled once a frame: true when something it draws changed since the last poll.
    virtual bool Changed() = 0;
    // The items one camera draws; camera null: the screen overlay pass.
    virtual void Collect(const Camera* camera, std::vector<SortedItem>& out) = 0;
};

class RenderSystem {
public:
    explicit RenderSystem(App& app);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Cameras and renderers register themselves when enabled.
    static void Register(const Ref<Camera>& camera);
    static void Register(const Ref<Renderer>& renderer);
    // Something drawn changed in a way the system cannot see from transforms (colour, sprite, order, ...).
    static void Invalidate();
    // Bumped by every Invalidate.
    static uint64_t VisualVersion();

    void AddSource(DrawSource* source);
    void RemoveSource(DrawSource* source);

    // Enabled cameras in drawing order.
    std::vector<Ref<Camera>> CameraOrder() const;

    // The draw phase: composes the frame when something changed.
    void DrawFrame();
    // Writes the composed frame as a PNG. False (and an error logged) when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file);
    // The --screenshot of the app's configuration at its frame; a picture that cannot be written, or a run
    // that ends before its frame, fails the run.
    void TakeConfiguredScreenshot();

    struct Stats {
        int64_t framesComposed = 0;  // frames that recorded commands
        int64_t framesDrawn = 0;     // frames that redrew pixels
        int commands = 0;            // commands of the last composed frame
        int64_t pixelsRedrawn = 0;   // area redrawn by the last frame that drew
    };
    const Stats& GetStats() const { return stats_; }

private:
    struct CacheKey {
        uint64_t serial, version;
        int sx, sy, sw, sh, dw, dh;
        uint32_t rgba;
        int flips;
        bool operator==(const CacheKey&) const = default;
    };
    struct CacheKeyHash {
        size_t operator()(const CacheKey& k) const;
    };
    struct CacheEntry {
        std::shared_ptr<Texture> texture;
        std::weak_ptr<const Texture> source;  // the picture it was made from
        bool opaque = false;
        int64_t lastUsed = 0;
        size_t bytes = 0;
    };

    bool Watch();
    void Compose();
    void DrawCamera(const Camera* camera, bool base);
    // The enabled sorting groups above a renderer, outermost first (at most the three that count).
    struct GroupChain {
        std::array<Ref<SortingGroup>, 3> groups;
        int count = 0;
    };
    const GroupChain& GroupsAbove(const Renderer& renderer);
    std::vector<SDL_Rect> Damage(bool full);
    void Rasterize(const std::vector<SDL_Rect>& damage);
    void DrawCommandNow(const DrawCommand& cmd);
    void DrawDirect(size_t index, const SDL_Rect& clip);
    CacheEntry* Prepared(const DrawCommand& cmd);
    // Prepared and RegionOpaque of commands_[index], looked up once a frame.
    CacheEntry* PreparedAt(size_t index);
    bool RegionOpaqueAt(size_t index);
    bool RegionOpaque(const DrawCommand& cmd);
    bool CommandOpaque(size_t index);
    void TrimCache();
    void ForgetRendererObjects();

    App& app_;
    int drawSystem_ = 0;
    int listener_ = 0;
    int frameSource_ = 0;
    bool exposed_ = false;      // the window lost its picture
    bool shotPending_ = false;  // the configured screenshot is still to come
    std::vector<DrawSource*> sources_;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    uint64_t generation_ = 0;
    SDL_Surface* direct_ = nullptr;  // the software renderer's surface, drawn into directly
    int width_ = 0, height_ = 0;
    uint64_t seenVersion_ = ~0ull, seenWatch_ = 0, seenStamp_ = 0, seenHierarchy_ = 0;
    bool composedOnce_ = false;
    std::vector<DrawCommand> commands_;
    std::vector<SortedItem> items_;
    // Sorting-group chains by renderer id, kept while no object changes its parent and no group its state.
    std::unordered_map<int, GroupChain> groupChains_;
    uint64_t chainsHierarchy_ = 0, chainsGroups_ = 0;
    std::vector<Ref<SortingGroup>> groupWalk_;
    // Per command of the frame being rasterized: its prepared copy and whether its region is opaque.
    struct CommandMemo {
        CacheEntry* prepared = nullptr;
        bool preparedKnown = false;
        int8_t regionOpaque = -1;  // -1: not looked up yet
    };
    std::vector<CommandMemo> memo_;
    std::vector<uint64_t> tiles_, newTiles_;
    std::unordered_map<CacheKey, CacheEntry, CacheKeyHash> cache_;
    std::unordered_map<CacheKey, bool, CacheKeyHash> opaqueRegions_;
    size_t cacheBytes_ = 0;
    int64_t frame_ = 0;
    int64_t lastSweep_ = 0;
    std::shared_ptr<Texture> white_;
    Stats stats_;
};

// Writes the app's composed frame as a PNG (the render service's SaveScreenshot).
bool SaveScreenshot(App& app, const std::filesystem::path& file);

}  // namespace engine
