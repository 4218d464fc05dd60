/*
 * Carries each panel from request to open and back. OpenPanel queues a panel with its arguments
 * and callbacks, OnPreload marks it loaded, and ZUpdate opens loaded panels from the front of the
 * queue, then answers the callbacks of those that have finished opening or closing. ClosePanel
 * takes a panel out of the open lists at once, while the separate render lists keep its camera in
 * place until a sort finds it closed. SortUICameras hands out the depths that OptionUICameras
 * later compares, so the sort has to come first.
 */
#include "framework/ui/z_ui_module.h"

#include "engine/anim/animation.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "framework/launch/z_base_loading_panel.h"

namespace Zanvo {
namespace {

constexpr float kTemplateFarClip = 200;
// Equal to the template camera's far clip, so a camera with that reach looking along z ends where
// the neighbouring camera stands.
constexpr float kCameraSpacing = 200;
constexpr float kCameraDrop = 100;

bool Contains(const std::vector<ZPanel::Ptr>& list, const ZPanel::Ptr& panel) {
    return std::find(list.begin(), list.end(), panel) != list.end();
}

bool Remove(std::vector<ZPanel::Ptr>& list, const ZPanel::Ptr& panel) {
    auto it = std::find(list.begin(), list.end(), panel);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

bool Excluded(const std::vector<ZPanel::Ptr>& excludes, const ZPanel::Ptr& panel) {
    return Contains(excludes, panel);
}

}  // namespace

ZUIModule::ZUIModule() {
    // Without an entry object or canvas the template references simply stay empty.
    if (auto entry = ZEntry::instance()) _templetCanvas = entry->uiTempleteCanvas();
    if (auto canvas = _templetCanvas.Lock()) {
        _templetCanvasScale = canvas->GetComponent<engine::CanvasScaler>();
        _templetCamera = canvas->WorldCamera();
        _templetAnimation = canvas->GetComponent<engine::Animation>();
    }
    if (auto camera = _templetCamera.Lock()) {
        camera->SetRenderType(engine::CameraRenderType::Overlay);
        camera->SetFarClipPlane(kTemplateFarClip);
    }
}

void ZUIModule::Constructed() {
    ZModule::Constructed();
    // Panels registered while the module was being built.
    for (const auto& logic : _allLogicList)
        if (auto panel = std::dynamic_pointer_cast<ZPanel>(logic)) Subscribe(panel);
    // A derived module registers its own panels, its launch panel among them.
    if (GetZType() == ZType::Of<ZUIModule>()) AddLogic(Make<ZLaunchPanel>(kLaunchPanelAddress));
}

bool ZUIModule::AddLogic(const ZLogicPtr& logic) {
    // A logic object the base refuses is not subscribed either.
    if (!ZModule::AddLogic(logic)) return false;
    if (auto panel = std::dynamic_pointer_cast<ZPanel>(logic)) Subscribe(panel);
    return true;
}

void ZUIModule::Subscribe(const ZPanel::Ptr& panel) {
    if (weak_from_this().expired()) return;  // still under construction: Constructed subscribes it
    panel->onPanelStateChange.Add(SharedSelf<ZUIModule>(), &ZUIModule::OnPanelStateChange);
}

ZPanel::Ptr ZUIModule::GetPanel(const ZType& t) const {
    return std::dynamic_pointer_cast<ZPanel>(GetLogic(t, false));
}

// A panel counts as open from the moment ZUpdate takes it off the queue until ClosePanel is
// called, so one still playing its opening clip is open and one playing its closing clip is not.
bool ZUIModule::IsOpen(const ZPanel::Ptr& panel) const {
    return Contains(_dynamicDepthPanelList, panel) || Contains(_fixDepthPanelList, panel);
}

bool ZUIModule::IsQueued(const ZPanel::Ptr& panel) const {
    return Contains(_waitOpenList, panel);
}

void ZUIModule::CallBack(PanelTable<std::vector<PanelCallback>>& table, const ZPanel::Ptr& panel) {
    std::vector<PanelCallback> callbacks;
    // The entry is taken out before the calls, so a callback that opens or closes the same panel
    // again starts a new entry instead of changing the list being walked.
    if (!table.Take(panel, callbacks)) return;
    for (auto& callback : callbacks)
        if (callback) engine::Guard("a panel callback", [&] { callback(panel); });
}

ZPanel::LoadCallback ZUIModule::PreloadCallback() {
    // Held weakly, so a pending load does not keep the module alive, and one that ends after the
    // module is gone does nothing.
    std::weak_ptr<ZLogic> weak = weak_from_this();
    return [weak](const ZPanel::Ptr& panel) {
        if (auto self = std::static_pointer_cast<ZUIModule>(weak.lock())) self->OnPreload(panel);
    };
}

void ZUIModule::OnPreload(const ZPanel::Ptr& panel) {
    bool* loaded = _waitOpen2PreloadStateDict.Find(panel);
    // A load can end after ClosePanel has dropped the panel from the queue; that result is
    // ignored.
    if (!IsQueued(panel) || !loaded) return;
    // A panel whose object could not be made leaves the queue, so the panels behind it go on.
    if (!panel->gameobject()) {
        DropQueued(panel);
        return;
    }
    *loaded = true;
}

// The queue and its four tables must be cleared together: an open callback left behind would be
// called at some later opening of the panel.
void ZUIModule::DropQueued(const ZPanel::Ptr& panel) {
    Remove(_waitOpenList, panel);
    _waitOpen2PreloadStateDict.Erase(panel);
    _waitOpenCallBackListDict.Erase(panel);
    _waitOpenArgsDict.Erase(panel);
    _waitOpenDirectDict.Erase(panel);
}

bool ZUIModule::OpenPanel(const ZType& panelType, bool direct, PanelCallback callBack, ZPanelArgs args) {
    auto panel = GetPanel(panelType);
    if (!panel) {
        Z::LogWarning(panelType.FullName() + ",未注册，无法打开!");
        return false;
    }
    return OpenPanel(panel, direct, std::move(callBack), std::move(args));
}

bool ZUIModule::OpenPanel(const ZPanel::Ptr& panel, bool direct, PanelCallback callBack, ZPanelArgs args) {
    if (!panel) return false;
    // A close still under way is finished and its callers answered first, so the new opening does
    // not leave them waiting.
    if (panel->requestClosed()) panel->_Closed();
    CallBack(_waitClosedCallBackListDict, panel);
    // A null callback is stored as well, because ZUpdate runs the opened step only for panels that
    // have an entry in this table.
    _waitOpenCallBackListDict.Emplace(panel).push_back(std::move(callBack));
    // Checked after the close callbacks, since one of them may have queued the panel already. A
    // repeated request ends here, so a queued panel keeps the direct flag and arguments of its
    // first request.
    if (IsOpen(panel) || IsQueued(panel)) return false;
    _waitOpenList.push_back(panel);
    _waitOpen2PreloadStateDict.Emplace(panel) = false;
    _waitOpenDirectDict.Emplace(panel) = direct;
    _waitOpenArgsDict.Emplace(panel) = args;
    // A panel in any other state is loaded from OnPanelStateChange, which finds the preload mark
    // still false.
    if (panel->isClosed()) panel->Load(PreloadCallback(), args);
    return true;
}

void ZUIModule::ClosePanel(const ZType& panelType, bool direct, PanelCallback callback,
                           bool releaseAtlasWhenClosed) {
    auto panel = GetPanel(panelType);
    if (!panel) {
        Z::LogWarning("关闭一个未注册的界面," + panelType.FullName());
        return;
    }
    ClosePanel(panel, direct, std::move(callback), releaseAtlasWhenClosed);
}

void ZUIModule::ClosePanel(const ZPanel::Ptr& panel, bool direct, PanelCallback callback, bool) {
    if (!panel) return;
    // The second list is searched only when the first did not hold the panel. A panel in neither
    // is at most queued, so closing one that is already on its way out has no effect and its
    // callback is discarded.
    if (!Remove(_dynamicDepthPanelList, panel) && !Remove(_fixDepthPanelList, panel)) {
        if (IsQueued(panel)) DropQueued(panel);
        return;
    }
    // The mirror of OpenPanel: an opening cut short still gets its opened step and its callbacks
    // before the close begins.
    if (panel->requestOpened()) panel->_Opened();
    CallBack(_waitOpenCallBackListDict, panel);
    // Stored even when null, since this entry is what makes ZUpdate run the closed step.
    _waitClosedCallBackListDict.Emplace(panel).push_back(std::move(callback));
    panel->_Close(direct);
}

void ZUIModule::FocusPanel(const ZPanel::Ptr& target) {
    auto it = std::find(_dynamicDepthPanelList.begin(), _dynamicDepthPanelList.end(), target);
    // An unknown panel, or one already last and so on top, needs no move.
    if (!target || it == _dynamicDepthPanelList.end() || it + 1 == _dynamicDepthPanelList.end()) return;
    _dynamicDepthPanelList.erase(it);
    _dynamicDepthPanelList.push_back(target);
    // Both lists have to move together: GetTopPanel reads the open list, while the cameras follow
    // the render list.
    Remove(_dynamicDepthRenderPanelList, target);
    _dynamicDepthRenderPanelList.push_back(target);
    SortUICameras();
}

// Looks first at queued fixed-depth panels, where the highest depth wins and the later request
// wins a tie, then at the latest queued dynamic one. An open fixed-depth panel replaces that
// candidate only with a strictly higher depth: with 3 and 5 queued, an open 5 loses to the queued
// 5, but an open 7 wins. Open dynamic panels count only when nothing else was found.
ZPanel::Ptr ZUIModule::GetTopPanel(bool containFixDepth, const std::vector<ZPanel::Ptr>& excludes) const {
    ZPanel::Ptr candidate;
    if (!_waitOpenList.empty()) {
        if (containFixDepth)
            for (const auto& p : _waitOpenList)
                if (p->fixDepth() != ZPanel::kDynamicDepth && !Excluded(excludes, p) &&
                    (!candidate || p->fixDepth() >= candidate->fixDepth()))
                    candidate = p;
        if (!candidate)
            for (auto it = _waitOpenList.rbegin(); it != _waitOpenList.rend(); ++it)
                if ((*it)->fixDepth() == ZPanel::kDynamicDepth && !Excluded(excludes, *it)) {
                    candidate = *it;
                    break;
                }
    }
    if (containFixDepth)
        for (auto it = _fixDepthPanelList.rbegin(); it != _fixDepthPanelList.rend(); ++it) {
            if (Excluded(excludes, *it)) continue;
            if (!candidate || (*it)->fixDepth() > candidate->fixDepth()) candidate = *it;
            // The list is ascending, so the first panel from the end that is not excluded is the
            // highest and the rest need no look.
            break;
        }
    if (candidate) return candidate;
    for (auto it = _dynamicDepthPanelList.rbegin(); it != _dynamicDepthPanelList.rend(); ++it)
        if (!Excluded(excludes, *it)) return *it;
    return nullptr;
}

bool ZUIModule::IsPanelOnTop(const ZPanel::Ptr& target, bool containFixDepth, bool requestOpened,
                             const std::vector<ZPanel::Ptr>& excludes) const {
    if (!target || GetTopPanel(containFixDepth, excludes) != target) return false;
    // The top panel may still be queued or playing its opening clip, so a caller that needs it
    // fully open sets requestOpened.
    return !requestOpened || target->isOpened();
}

void ZUIModule::InsertByFixDepth(std::vector<ZPanel::Ptr>& list, const ZPanel::Ptr& panel) {
    // Stops at the first strictly greater depth, so equals keep their order of arrival: a new 3 in
    // 1, 3, 7 goes between 3 and 7.
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const ZPanel::Ptr& p) { return p->fixDepth() > panel->fixDepth(); });
    list.insert(at, panel);
}

void ZUIModule::SortUICameras() {
    auto entry = ZEntry::instance();
    // All cameras leave the stack before the closed panels are dropped below; otherwise the camera
    // of a dropped panel would stay in it.
    for (auto* list : {&_dynamicDepthRenderPanelList, &_fixDepthRenderPanelList})
        for (const auto& panel : *list)
            if (auto camera = panel->camera().Lock()) {
                if (entry) entry->RemoveCamera(camera);
                camera->SetDepth(0);
            }
    // Counts through both lists, dynamic first, so fixed-depth panels get the higher numbers. The
    // first panel gets z -200 and depth 24, the second z -400 and depth 28. A panel without a
    // camera uses up a number too.
    int k = 0;
    for (auto* list : {&_dynamicDepthRenderPanelList, &_fixDepthRenderPanelList})
        for (auto it = list->begin(); it != list->end();) {
            ZPanel::Ptr panel = *it;
            if (panel->isDestroyed() || panel->isClosed()) {
                it = list->erase(it);
                continue;
            }
            ++it;
            ++k;
            auto camera = panel->camera().Lock();
            if (camera) {
                camera->GetGameObject()->TransformRef().SetPosition(
                    {0, -kCameraDrop, -kCameraSpacing * static_cast<float>(k)});
                if (entry) entry->AddCameraAtLast(camera);
            }
            engine::Guard([&] { return "UpdateLevels of " + panel->GetZType().FullName(); },
                          [&] { panel->UpdateLevels(k); });
            if (camera) camera->SetDepth(static_cast<float>(20 + 4 * k));
        }
}

void ZUIModule::OptionUICameras() {
    // Below zero means no full-screen panel has been met yet. Walking down dynamic depths 32, 28
    // and 24 with a full-screen panel at 28, the first two stay on and 24 goes off.
    float threshold = -1;
    auto walk = [&](const std::vector<ZPanel::Ptr>& list, bool withRaycaster) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const ZPanel::Ptr& panel = *it;
            auto camera = panel->camera().Lock();
            float depth = camera ? camera->Depth() : 0;
            bool shown = threshold < depth;
            if (camera) camera->SetEnabled(shown);
            if (auto canvas = panel->canvas().Lock()) canvas->SetEnabled(shown);
            if (withRaycaster)
                if (auto raycaster = panel->graphicRaycaster().Lock()) raycaster->SetEnabled(shown);
            // Set only after the panel's own state, so the full-screen panel itself stays visible.
            if (threshold < 0 && panel->isFullScreenOverlap()) threshold = depth;
        }
    };
    walk(_dynamicDepthPanelList, false);
    walk(_fixDepthPanelList, true);
}

void ZUIModule::OnPanelStateChange(const ZPanel::Ptr& panel, EPanelState state) {
    // ClosePanel removes the panel from the open lists before it starts the close, so at Closing
    // the panels beneath are switched on again while the clip plays.
    if ((state == EPanelState::Opened || state == EPanelState::Closing) && panel->isFullScreenOverlap())
        OptionUICameras();
    onPanelStateChange.Invoke("onPanelStateChange of the UI module", panel, state);
    // Looked up after the listeners have run, because they may open or close panels and so change
    // the table.
    bool* loaded = _waitOpen2PreloadStateDict.Find(panel);
    if (IsQueued(panel) && loaded && !*loaded) {
        ZPanelArgs* args = _waitOpenArgsDict.Find(panel);
        panel->Load(PreloadCallback(), args ? *args : ZPanelArgs{});
    }
}

void ZUIModule::ZUpdate() {
    ZModule::ZUpdate();

    while (!_waitOpenList.empty()) {
        ZPanel::Ptr head = _waitOpenList.front();
        bool* loaded = _waitOpen2PreloadStateDict.Find(head);
        // Strictly in request order: a head that is not ready holds back the panels behind it,
        // even loaded ones.
        if (!loaded || !*loaded || !head->started) break;
        if (head->requestClosed()) head->_Closed();
        CallBack(_waitClosedCallBackListDict, head);
        Remove(_waitOpenList, head);
        _waitOpen2PreloadStateDict.Erase(head);
        if (head->fixDepth() == ZPanel::kDynamicDepth) {
            _dynamicDepthPanelList.push_back(head);
            // A panel closed since the last sort may still hold its old place.
            Remove(_dynamicDepthRenderPanelList, head);
            _dynamicDepthRenderPanelList.push_back(head);
        } else {
            InsertByFixDepth(_fixDepthPanelList, head);
            Remove(_fixDepthRenderPanelList, head);
            InsertByFixDepth(_fixDepthRenderPanelList, head);
        }
        bool direct = false;
        ZPanelArgs args;
        // Taking the entries also clears them, so the next request for this panel starts with its
        // own values.
        _waitOpenDirectDict.Take(head, direct);
        _waitOpenArgsDict.Take(head, args);
        head->_Open(direct, args);
        AddToDirveList(head);
        // The render lists have just changed, so the camera places and depths are dealt out anew
        // for each opened panel.
        SortUICameras();
    }

    if (!_waitOpenCallBackListDict.empty()) {
        // The panels are collected first because a callback may open or close others and change
        // the table during the walk.
        std::vector<ZPanel::Ptr> opened;
        for (const auto& panel : _waitOpenCallBackListDict.Keys())
            if (panel->isOpened()) opened.push_back(panel);
        for (const auto& panel : opened) {
            std::vector<PanelCallback> callbacks;
            // An earlier callback in this loop may already have had this entry answered, for
            // instance by closing the panel.
            if (!_waitOpenCallBackListDict.Take(panel, callbacks)) continue;
            // The opened step comes before the callbacks, so they see a panel that has completed
            // it.
            if (panel->requestOpened()) panel->_Opened();
            for (auto& callback : callbacks)
                if (callback) engine::Guard("an open callback of a panel", [&] { callback(panel); });
        }
    }

    // Runs after the open callbacks, so a panel that one of them closed is answered in this same
    // update if it is already Closed.
    if (!_waitClosedCallBackListDict.empty()) {
        std::vector<ZPanel::Ptr> closed;
        for (const auto& panel : _waitClosedCallBackListDict.Keys())
            if (panel->isClosed()) closed.push_back(panel);
        for (const auto& panel : closed) {
            std::vector<PanelCallback> callbacks;
            if (!_waitClosedCallBackListDict.Take(panel, callbacks)) continue;
            if (panel->requestClosed()) panel->_Closed();
            for (auto& callback : callbacks)
                if (callback) engine::Guard("a close callback of a panel", [&] { callback(panel); });
        }
    }
}

void ZUIModule::ZDestroy() {
    // A repeated call skips the closing and goes straight to the base.
    if (!_isDestroyed) {
        for (auto* list : {&_fixDepthPanelList, &_dynamicDepthPanelList, &_waitOpenList}) {
            // A copy, since ClosePanel erases from the list itself. The queue is copied last, so
            // requests made by callbacks while the open panels close are dropped as well.
            auto panels = *list;
            for (const auto& panel : panels)
                ClosePanel(panel, false, nullptr);
        }
        // Cleared only after the closes, so listeners still hear of the state changes these cause.
        onPanelStateChange.Clear();
    }
    ZModule::ZDestroy();
}

}  // namespace Zanvo
