// ZUIModule: the module through which every panel is opened and closed. It keeps the registered panels by
// type, queues open requests until each panel has loaded and opens them in request order, keeps the open
// panels in two depth lists (dynamic depth in open order, fixed depth ascending), runs the opened and closed
// steps once a panel's clip is done, and calls the callers back: only from its update or from the request
// itself. It also sorts the panel cameras in the entry object's camera stack and switches off the panels
// hidden under a full-screen one.
//
// The game's UI module derives it and registers its panels with AddLogic in its constructor; this module
// itself, used as it is, registers the framework's launch panel.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/z_module.h"
#include "framework/objects/z_event.h"
#include "framework/ui/z_panel.h"

namespace Zanvo {

class ZUIModule : public ZModule {
public:
    using PanelCallback = std::function<void(const ZPanel::Ptr&)>;

    // The address of the launch panel that this module registers when it is used as it is.
    static constexpr const char* kLaunchPanelAddress = "ZLaunchPanel";

    // Takes the template canvas of the entry object, its scaler, world camera and clips.
    ZUIModule();

    ZEvent<const ZPanel::Ptr&, EPanelState> onPanelStateChange;

    const engine::Ref<engine::Camera>& templetCamera() const { return _templetCamera; }
    const engine::Ref<engine::Canvas>& templetCanvas() const { return _templetCanvas; }
    const engine::Ref<engine::CanvasScaler>& templetCanvasScale() const { return _templetCanvasScale; }
    virtual const engine::Ref<engine::Animation>& templetAnimation() const { return _templetAnimation; }

    // Registers a logic object; a panel's state changes are followed from then on.
    bool AddLogic(const ZLogicPtr& logic) override;

    // The registered panel of type T, or else of the first registered type derived from T.
    template <class T>
    std::shared_ptr<T> GetPanel() const {
        return std::dynamic_pointer_cast<T>(GetPanel(ZType::Of<T>()));
    }
    ZPanel::Ptr GetPanel(const ZType& t) const;

    // Asks to open a panel; callBack runs once it is Opened. False when the panel is not registered, or is
    // open or queued already (the callback is still answered with the earlier ones).
    template <class T>
    bool OpenPanel(bool direct = false, PanelCallback callBack = nullptr, ZPanelArgs args = {}) {
        return OpenPanel(ZType::Of<T>(), direct, std::move(callBack), std::move(args));
    }
    bool OpenPanel(const ZType& panelType, bool direct = false, PanelCallback callBack = nullptr,
                   ZPanelArgs args = {});
    bool OpenPanel(const ZPanel::Ptr& panel, bool direct = false, PanelCallback callBack = nullptr,
                   ZPanelArgs args = {});

    // Closes an open panel (callback once Closed) or drops a queued one (no callback is ever called then).
    // releaseAtlasWhenClosed changes nothing: every completed close releases the panel's atlases.
    template <class T>
    void ClosePanel(bool direct = false, PanelCallback callback = nullptr,
                    bool releaseAtlasWhenClosed = true) {
        ClosePanel(ZType::Of<T>(), direct, std::move(callback), releaseAtlasWhenClosed);
    }
    void ClosePanel(const ZType& panelType, bool direct = false, PanelCallback callback = nullptr,
                    bool releaseAtlasWhenClosed = true);
    void ClosePanel(const ZPanel::Ptr& panel, bool direct = false, PanelCallback callback = nullptr,
                    bool releaseAtlasWhenClosed = true);

    // Moves an open dynamic-depth panel above the others.
    template <class T>
    void FocusPanel() {
        FocusPanel(GetPanel<T>());
    }
    void FocusPanel(const ZPanel::Ptr& target);

    // The top panel; queued panels count above open ones. Excluded panels are skipped.
    ZPanel::Ptr GetTopPanel(bool containFixDepth, const std::vector<ZPanel::Ptr>& excludes = {}) const;
    bool IsPanelOnTop(const ZPanel::Ptr& target, bool containFixDepth, bool requestOpened,
                      const std::vector<ZPanel::Ptr>& excludes = {}) const;

    // Places, stacks and numbers the cameras of the panels in the render lists.
    void SortUICameras();
    // Switches off the panels below the top full-screen one.
    void OptionUICameras();

    void ZUpdate() override;
    // Closes every open and queued panel, then destroys the registered panels.
    void ZDestroy() override;

    const std::vector<ZPanel::Ptr>& dynamicDepthPanelList() const { return _dynamicDepthPanelList; }
    const std::vector<ZPanel::Ptr>& fixDepthPanelList() const { return _fixDepthPanelList; }
    const std::vector<ZPanel::Ptr>& waitOpenList() const { return _waitOpenList; }

protected:
    void Constructed() override;

private:
    // A per-panel table that walks its entries in insertion order.
    template <class V>
    class PanelTable {
    public:
        V* Find(const ZPanel::Ptr& panel) {
            auto it = Where(panel);
            return it == entries_.end() ? nullptr : &it->second;
        }
        V& Emplace(const ZPanel::Ptr& panel) {
            if (V* v = Find(panel)) return *v;
            entries_.emplace_back(panel, V{});
            return entries_.back().second;
        }
        // Takes the entry out; false when there was none.
        bool Take(const ZPanel::Ptr& panel, V& out) {
            auto it = Where(panel);
            if (it == entries_.end()) return false;
            out = std::move(it->second);
            entries_.erase(it);
            return true;
        }
        void Erase(const ZPanel::Ptr& panel) {
            if (auto it = Where(panel); it != entries_.end()) entries_.erase(it);
        }
        bool empty() const { return entries_.empty(); }
        std::vector<ZPanel::Ptr> Keys() const {
            std::vector<ZPanel::Ptr> keys;
            for (const auto& e : entries_)
                keys.push_back(e.first);
            return keys;
        }

    private:
        auto Where(const ZPanel::Ptr& panel) {
            return std::find_if(entries_.begin(), entries_.end(),
                                [&](const auto& e) { return e.first == panel; });
        }
        std::vector<std::pair<ZPanel::Ptr, V>> entries_;
    };

    void Subscribe(const ZPanel::Ptr& panel);
    void OnPanelStateChange(const ZPanel::Ptr& panel, EPanelState state);
    void OnPreload(const ZPanel::Ptr& panel);
    ZPanel::LoadCallback PreloadCallback();
    bool IsOpen(const ZPanel::Ptr& panel) const;
    bool IsQueued(const ZPanel::Ptr& panel) const;
    void DropQueued(const ZPanel::Ptr& panel);
    void CallBack(PanelTable<std::vector<PanelCallback>>& table, const ZPanel::Ptr& panel);
    static void InsertByFixDepth(std::vector<ZPanel::Ptr>& list, const ZPanel::Ptr& panel);

    engine::Ref<engine::Camera> _templetCamera;
    engine::Ref<engine::Canvas> _templetCanvas;
    engine::Ref<engine::CanvasScaler> _templetCanvasScale;
    engine::Ref<engine::Animation> _templetAnimation;
    std::vector<ZPanel::Ptr> _waitOpenList;
    PanelTable<bool> _waitOpen2PreloadStateDict;
    PanelTable<bool> _waitOpenDirectDict;
    PanelTable<ZPanelArgs> _waitOpenArgsDict;
    PanelTable<std::vector<PanelCallback>> _waitOpenCallBackListDict;
    PanelTable<std::vector<PanelCallback>> _waitClosedCallBackListDict;
    std::vector<ZPanel::Ptr> _dynamicDepthPanelList;
    std::vector<ZPanel::Ptr> _fixDepthPanelList;
    std::vector<ZPanel::Ptr> _dynamicDepthRenderPanelList;
    std::vector<ZPanel::Ptr> _fixDepthRenderPanelList;
};

}  // namespace Zanvo
