// ZPanel: one screen of the interface. Its object is loaded by address (or taken from a pre-placed child of
// its canvas) into a canvas of its own, drawn by an overlay camera of its own, and moved through Closed,
// Opening, Opened and Closing by a ZPanelMachine while its "opening" or "closing" clip plays. Panels are
// registered once on the UI module, which alone runs their state steps (_Open, _Opened, _Close, _Closed);
// subclasses fill the screen in the hooks Open, Opened, Close and Closed. Every completed close gives the
// panel's sprite atlases back, and every load takes them again.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/objects/z_async_game_object.h"
#include "framework/objects/z_event.h"

namespace engine {
class Animation;
class Camera;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class GraphicRaycaster;
}  // namespace engine

namespace Zanvo {

class ZPanelMachine;
class ZUIModule;

enum class EPanelState : int32_t { Closed = 0, Opening = 1, Opened = 2, Closing = 3 };

// The arguments of an open request, handed to the Open hook.
using ZPanelArgs = std::vector<std::any>;

class ZPanel : public ZASyncGameObject {
public:
    using Ptr = std::shared_ptr<ZPanel>;
    using LoadCallback = std::function<void(const Ptr&)>;
    // The fixed depth of a panel that sorts by open order.
    static constexpr int32_t kDynamicDepth = std::numeric_limits<int32_t>::min();

    explicit ZPanel(std::string templateAddress, bool isFullScreenOverlap = false,
                    int32_t fixDepth = kDynamicDepth);

    ZEvent<const Ptr&, EPanelState> onPanelStateChange;

    const engine::Ref<engine::Canvas>& canvas() const { return _canvas; }
    const engine::Ref<engine::CanvasScaler>& canvasScale() const { return _canvasScale; }
    const engine::Ref<engine::Camera>& camera() const { return _camera; }
    const engine::Ref<engine::GraphicRaycaster>& graphicRaycaster() const { return _graphicRaycaster; }
    const engine::Ref<engine::Animation>& animation() const { return _animation; }
    const engine::Ref<engine::CanvasGroup>& canvasGroup() const { return _canvasGroup; }
    const std::shared_ptr<ZPanelMachine>& machine() const { return _machine; }
    bool requestOpened() const { return _requestOpened; }
    bool requestClosed() const { return _requestClosed; }
    bool isOpening() const { return _requestOpened; }
    bool isOpened() const;
    bool isClosed() const;
    int32_t fixDepth() const { return _fixDepth; }
    bool isFullScreenOverlap() const { return _isFullScreenOverlap; }
    const std::string& templateName() const { return _templateName; }
    const std::string& templateAddress() const { return _templateAddress; }

    // Loads the panel's object (the first time) and its atlases, then calls the callbacks of every Load
    // asked for meanwhile, in order. When the object cannot be made, the error names the panel and its
    // address, the callbacks are called with the panel still without object, and a later Load tries again.
    void Load(LoadCallback callback, const ZPanelArgs& args = {});

    // The state steps; the UI module runs them.
    void _Open(bool direct, const ZPanelArgs& args);
    void _Opened();
    void _Close(bool direct);
    void _Closed();

    // The panel's place k in the camera order (from 1), given at every camera sort.
    virtual void UpdateLevels(int index) { (void)index; }
    // Hooks, empty here, called by the steps in this order.
    virtual void Open(bool direct, const ZPanelArgs& args) {
        (void)direct;
        (void)args;
    }
    virtual void Opened() {}
    virtual void Close(bool direct) { (void)direct; }
    virtual void Closed() {}

    // Prepares the attached object: layer, full-stretch placement, canvas group, clips.
    void ZStart() override;
    void ZDestroy() override;

protected:
    void Constructed() override;
    bool AttachesBeforeAtlases() const override { return true; }

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasScaler> _canvasScale;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
    engine::Ref<engine::Animation> _animation;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::shared_ptr<ZPanelMachine> _machine;
    bool _requestOpened = false;
    bool _requestClosed = false;
    std::string _templateName;
    std::string _templateAddress;
    int32_t _fixDepth;
    bool _isFullScreenOverlap;
    std::weak_ptr<ZUIModule> _uiModule;
    bool _inLocking = false;
    std::vector<LoadCallback> _loadCallBackList;
    bool _isAddressInstance = false;
    std::vector<ZAtlasHandle> _loadingAtlasHandles;

private:
    void SetUpCanvas();
    void LoadAtlases();
    void OnAtlasLoaded(const ZAtlasHandle& handle);
    void FinishLoad();
    void FailLoad();
    // Without the opening clip's run, as a direct open has it.
    void ShowOpenedPose();
    void Raise(EPanelState state);
    template <class F>
    void Hook(const char* name, F&& call);
};

}  // namespace Zanvo
