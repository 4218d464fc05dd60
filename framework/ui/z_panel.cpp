/*
 * Gives one screen its own canvas and camera, brings in its object and carries out its open and
 * close steps. Load queues the callback, sets up the canvas, finds or instantiates the object,
 * waits for the atlases and ends in FinishLoad; _inLocking keeps this to one run at a time. Each
 * state step adjusts the components, then the machine, then calls the subclass hook and raises the
 * event last. Asynchronous callbacks hold the panel weakly and check _isDestroyed, since it may be
 * gone when they arrive.
 */
#include "framework/ui/z_panel.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/animation.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "framework/ui/z_panel_machine.h"
#include "framework/ui/z_ui_module.h"

namespace Zanvo {
namespace {

const engine::Vector3 kDown{0, -1, 0};
const engine::Vector3 kForward{0, 0, 1};
// Serves both as the depth at which a closed camera is parked and as the canvas's distance in
// front of it. The open far plane of 200 therefore takes in a canvas at 100.
constexpr float kRestDistance = 100;
constexpr float kOpenFarClip = 200;

// "Zanvo::ShopPanel" has its last "::" at 5, so the text from 7 on, "ShopPanel", is returned; a
// name without "::" comes back whole.
std::string ShortTypeName(const ZType& type) {
    std::string name = type.FullName();
    auto cut = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace

ZPanel::ZPanel(std::string templateAddress, bool isFullScreenOverlap, int32_t fixDepth)
    : _templateAddress(std::move(templateAddress)),
      _fixDepth(fixDepth),
      _isFullScreenOverlap(isFullScreenOverlap) {}

void ZPanel::Constructed() {
    ZASyncGameObject::Constructed();
    // An address such as "ui/shop.prefab" gives "shop". The name is also the key for finding a
    // pre-placed canvas ("shop_canvas") and the panel object inside it.
    _templateName = _templateAddress.empty() ? ShortTypeName(GetZType())
                                             : std::filesystem::path(_templateAddress).stem().string();
    // The machine gets a weak pointer because the panel owns the machine; a shared one would keep
    // both alive forever.
    _machine = Make<ZPanelMachine>(std::weak_ptr<ZPanel>(SharedSelf<ZPanel>()));
    AddToDirveList(_machine);
}

bool ZPanel::isOpened() const {
    if (!_machine || !_machine->trunkState()) return false;
    return _machine->trunkState()->GetZType() == ZType::Of<ZPanelOpenedState>();
}

bool ZPanel::isClosed() const {
    // No machine, before construction and after ZDestroy, or no state yet counts as closed, while
    // isOpened answers false for the same cases.
    if (!_machine || !_machine->trunkState()) return true;
    return _machine->trunkState()->GetZType() == ZType::Of<ZPanelClosedState>();
}

template <class F>
void ZPanel::Hook(const char* name, F&& call) {
    // The label reads like "Open of Zanvo::ShopPanel", so a message from the guard can name the
    // hook and the panel class.
    engine::Guard([&] { return std::string(name) + " of " + GetZType().FullName(); }, call);
}

void ZPanel::Raise(EPanelState state) {
    onPanelStateChange.Invoke("onPanelStateChange", SharedSelf<ZPanel>(), state);
}

void ZPanel::SetUpCanvas() {
    // Canvas and camera are made once and kept through later closes and loads.
    if (_canvas) return;
    auto ui = Z::UIModule();
    _uiModule = ui;
    engine::Ref<engine::Canvas> templateCanvas = ui ? ui->templetCanvas() : nullptr;
    engine::Ref<engine::CanvasScaler> templateScaler = ui ? ui->templetCanvasScale() : nullptr;
    engine::Ref<engine::Camera> templateCamera = ui ? ui->templetCamera() : nullptr;
    if (!templateCanvas)
        Z::LogError(
            GetZType().FullName() +
            ": the UI module has no template canvas; the panel's canvas and camera keep their defaults");

    engine::Ref<engine::GameObject> parent =
        templateCanvas ? templateCanvas->GetGameObject()->Parent() : nullptr;
    std::string canvasName = _templateName + "_canvas";
    engine::Ref<engine::GameObject> canvasObject;
    // A canvas already in place under the expected name is reused, which is how a panel laid out
    // in the scene beforehand is picked up. Without a template canvas the search covers the active
    // scene.
    if (parent)
        canvasObject = parent->Find(canvasName);
    else if (auto* scene = engine::Scene::Active())
        canvasObject = scene->Find(canvasName);
    if (!canvasObject) {
        canvasObject = engine::GameObject::Create(canvasName, parent);
        canvasObject->AddComponent<engine::RectTransform>();
    }
    _canvas = canvasObject->GetOrAddComponent<engine::Canvas>();
    if (templateCanvas) {
        ZTools::SetLayer(canvasObject, templateCanvas->GetGameObject()->Layer(), true);
        _canvas->SetRenderMode(templateCanvas->GetRenderMode());
        _canvas->SetPixelPerfect(templateCanvas->PixelPerfect());
    }
    // Canvas and camera stay off until _Open, so a loaded but unopened panel draws nothing.
    _canvas->SetEnabled(false);

    auto cameraObject = engine::GameObject::Create(_templateName + "_camera", canvasObject->Parent());
    _camera = cameraObject->AddComponent<engine::Camera>();
    _camera->SetRenderType(engine::CameraRenderType::Overlay);
    // The camera has to be placed before the canvas, whose position is computed from it: an
    // unrotated camera at (0, -100, 0) puts the canvas at (0, -100, 100).
    cameraObject->TransformRef().SetPosition(kDown * kRestDistance);
    if (templateCamera) {
        _camera->SetClearFlags(templateCamera->ClearFlags());
        _camera->SetCullingMask(templateCamera->CullingMask());
        _camera->SetOrthographic(templateCamera->Orthographic());
        _camera->SetOrthographicSize(templateCamera->OrthographicSize());
        _camera->SetUseOcclusionCulling(templateCamera->UseOcclusionCulling());
        _camera->SetAllowHDR(templateCamera->AllowHDR());
        _camera->SetAllowMSAA(templateCamera->AllowMSAA());
        _camera->SetAllowDynamicResolution(templateCamera->AllowDynamicResolution());
    }
    _camera->SetFarClipPlane(kOpenFarClip);
    _camera->SetEnabled(false);

    _canvas->SetWorldCamera(_camera);
    auto& cameraTransform = cameraObject->TransformRef();
    canvasObject->TransformRef().SetPosition(cameraTransform.Position() +
                                             cameraTransform.Forward() * kRestDistance);

    _canvasScale = canvasObject->GetOrAddComponent<engine::CanvasScaler>();
    if (templateScaler) {
        _canvasScale->SetUiScaleMode(templateScaler->UiScaleMode());
        _canvasScale->SetReferenceResolution(templateScaler->ReferenceResolution());
        _canvasScale->SetMatchWidthOrHeight(templateScaler->MatchWidthOrHeight());
        _canvasScale->SetReferencePixelsPerUnit(templateScaler->ReferencePixelsPerUnit());
    }
    _graphicRaycaster = canvasObject->GetOrAddComponent<engine::GraphicRaycaster>();
}

void ZPanel::Load(LoadCallback callback, const ZPanelArgs&) {
    // Queued before the lock is tested, so a Load during a running one is answered by that run.
    _loadCallBackList.push_back(std::move(callback));
    if (_inLocking) return;
    _inLocking = true;
    // The object survives a close but its atlases do not, so a repeated load only takes those
    // again.
    if (_gameobject) {
        LoadAtlases();
        return;
    }
    SetUpCanvas();
    auto canvasObject = _canvas->GetGameObject();
    if (auto placed = canvasObject->Find(_templateName)) {
        // Marks the object as not ours to release; ZDestroy leaves a pre-placed one alone.
        _isAddressInstance = false;
        FindAtlasCollecter(placed);
        AttachGameObject(placed);
        // Attaching can run code that destroys the panel, and a destroyed one must not take
        // atlases.
        if (!_isDestroyed) LoadAtlases();
        return;
    }
    _isAddressInstance = true;
    auto handle = LoadInstanceAsync(_templateAddress, canvasObject->GetTransform());
    if (!handle.Operation()) {
        FailLoad();
        return;
    }
    std::weak_ptr<ZLogic> weak = weak_from_this();
    handle.Completed([weak](const engine::InstanceHandle&) {
        auto self = std::static_pointer_cast<ZPanel>(weak.lock());
        if (!self || self->_isDestroyed) return;
        // The callback's own handle is ignored: an attached object is the sign of success.
        if (self->_gameobject)
            self->LoadAtlases();
        else
            self->FailLoad();
    });
}

void ZPanel::LoadAtlases() {
    std::weak_ptr<ZLogic> weak = weak_from_this();
    for (const auto& handle : RecoverAtlas()) {
        // Finished atlases need no wait. If none is pending, FinishLoad runs inside this call, so
        // Load may call back before it returns.
        if (!handle.IsValid() || handle.IsDone()) continue;
        handle.Completed([weak](const ZAtlasHandle& done) {
            if (auto self = std::static_pointer_cast<ZPanel>(weak.lock()))
                self->OnAtlasLoaded(done);
            else if (done.Operation())
                done.Operation()->Release();
        });
        _loadingAtlasHandles.push_back(handle);
    }
    if (_loadingAtlasHandles.empty()) FinishLoad();
}

void ZPanel::OnAtlasLoaded(const ZAtlasHandle& handle) {
    auto it = std::find(_loadingAtlasHandles.begin(), _loadingAtlasHandles.end(), handle);
    // A result that arrives after destruction, or that is no longer waited for, is released here
    // because nothing else will use it.
    if (_isDestroyed || it == _loadingAtlasHandles.end()) {
        if (handle.Operation()) handle.Operation()->Release();
        return;
    }
    _loadingAtlasHandles.erase(it);
    if (_loadingAtlasHandles.empty()) FinishLoad();
}

void ZPanel::FinishLoad() {
    if (!_loadingAtlasHandles.empty()) return;
    // The lock is opened and the list moved out before any callback runs. A callback that calls
    // Load again then starts a new run with a fresh list and does not alter the one being walked.
    _inLocking = false;
    auto callbacks = std::move(_loadCallBackList);
    _loadCallBackList.clear();
    auto self = SharedSelf<ZPanel>();
    for (auto& callback : callbacks)
        if (callback) engine::Guard("a load callback of a panel", [&] { callback(self); });
}

void ZPanel::FailLoad() {
    Z::LogError(GetZType().FullName() + ": the panel object cannot be made from \"" + _templateAddress +
                "\"");
    // Dropping the failed handle lets a later Load start from the beginning; the waiting callbacks
    // are still called.
    _asyncHandle.Release();
    _asyncHandle = {};
    FinishLoad();
}

void ZPanel::ZStart() {
    ZASyncGameObject::ZStart();
    auto go = _gameobject.Lock();
    if (!go) return;
    if (_canvas) ZTools::SetLayer(go, _canvas->GetGameObject()->Layer(), true);
    auto& placement = go->TransformRef();
    if (auto rect = _rectTransform.Lock()) {
        // Anchors at (0,0) and (1,1) with zero size delta make the panel exactly as large as its
        // canvas: 1920 by 1080 inside 1920 by 1080.
        rect->SetAnchoredPosition3D({0, 0, 0});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0.5f, 0.5f});
    } else {
        placement.SetLocalPosition({0, 0, 0});
    }
    placement.SetLocalRotation(engine::Quaternion::Identity());
    placement.SetLocalScale({1, 1, 1});
    go->SetActive(true);

    _canvasGroup = go->GetOrAddComponent<engine::CanvasGroup>();
    _canvasGroup->SetInteractable(false);
    _canvasGroup->SetBlocksRaycasts(false);

    _animation = go->GetComponent<engine::Animation>();
    // A panel with its own Animation keeps its clips; only one without gets the template's, and a
    // clip the template lacks is skipped.
    if (!_animation) {
        _animation = go->AddComponent<engine::Animation>();
        auto ui = _uiModule.lock();
        if (auto templateAnimation = ui ? ui->templetAnimation().Lock() : nullptr)
            for (const char* name : {"closing", "opening"})
                if (auto clip = templateAnimation->GetClip(name)) _animation->AddClip(clip, name);
    }
    // No default clip and no automatic play, so clips start only when the panel's state asks for
    // them.
    _animation->SetDefaultClip(nullptr);
    _animation->SetPlayAutomatically(false);
    _animation->SetEnabled(true);
}

void ZPanel::_Open(bool direct, const ZPanelArgs& args) {
    if (_isDestroyed) return;
    if (_camera) {
        _camera->SetFarClipPlane(kOpenFarClip);
        _camera->SetEnabled(true);
    }
    if (_canvas) _canvas->SetEnabled(true);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(true);
    // Touches are caught from the start of opening, so they don't reach what lies behind, but
    // controls react only after _Opened makes the group interactive.
    if (_canvasGroup) _canvasGroup->SetBlocksRaycasts(true);
    // Set before the machine moves, so code run by the state change already sees isOpening() as
    // true; _Opened resets it.
    _requestOpened = true;
    if (direct) {
        ShowOpenedPose();
        _machine->Enter(Make<ZPanelOpenedState>());
    } else {
        _machine->Enter(Make<ZPanelOpeningState>());
    }
    Hook("Open", [&] { Open(direct, args); });
    Raise(EPanelState::Opening);
}

void ZPanel::ShowOpenedPose() {
    auto animation = _animation.Lock();
    if (!animation) return;
    // A closing clip may still run, or have left its last pose: the end of the opening clip is the pose of
    // an open panel. Its events do not run.
    animation->Stop();
    // The clip has to be playing before it can jump to its end. Without an opening clip the object
    // keeps the pose it had when stopped.
    if (animation->HasClip("opening") && animation->Play("opening")) animation->JumpToEnd();
}

void ZPanel::_Opened() {
    if (_isDestroyed) return;
    if (_canvasGroup) _canvasGroup->SetInteractable(true);
    _requestOpened = false;
    // After a direct open the machine is already in this state and must not enter it twice; the
    // hook and event still run.
    if (!isOpened()) _machine->Enter(Make<ZPanelOpenedState>());
    Hook("Opened", [&] { Opened(); });
    Raise(EPanelState::Opened);
}

void ZPanel::_Close(bool direct) {
    if (_isDestroyed) return;
    // Input stops at once, while canvas and camera stay on so that the closing clip can be seen;
    // _Closed switches them off.
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(false);
    if (_canvasGroup) {
        _canvasGroup->SetInteractable(false);
        _canvasGroup->SetBlocksRaycasts(false);
    }
    _requestClosed = true;
    if (direct)
        _machine->Enter(Make<ZPanelClosedState>());
    else
        _machine->Enter(Make<ZPanelClosingState>());
    Hook("Close", [&] { Close(direct); });
    Raise(EPanelState::Closing);
}

void ZPanel::_Closed() {
    if (_isDestroyed) return;
    _requestClosed = false;
    if (!isClosed()) _machine->Enter(Make<ZPanelClosedState>());
    if (auto cam = _camera.Lock()) {
        cam->SetEnabled(false);
        cam->SetDepth(0);
        auto& cameraTransform = cam->GetGameObject()->TransformRef();
        // Camera first, canvas second, as in SetUpCanvas: both return to their resting places
        // wherever they were while open.
        cameraTransform.SetPosition(kDown * kRestDistance);
        if (auto canvas = _canvas.Lock()) {
            canvas->SetEnabled(false);
            canvas->GetGameObject()->TransformRef().SetPosition(cameraTransform.Position() +
                                                                cameraTransform.Forward() * kRestDistance);
        }
        // Shrinks the view to a thin slice, for example 0.3 to 0.4, which leaves out the canvas
        // 100 away. _Open sets the far plane back to 200.
        cam->SetFarClipPlane(cam->NearClipPlane() + 0.1f);
    } else if (auto canvas = _canvas.Lock()) {
        canvas->SetEnabled(false);
    }
    auto ui = _uiModule.lock();
    // Falls back to the current module when the one remembered by SetUpCanvas is gone.
    if (!ui) ui = Z::UIModule();
    if (ui) ui->RemoveFromDirveList({SharedSelf<ZLogic>()});
    Z::RemoveCamera(_camera);
    // Given back before the Closed hook runs, so the hook can't count on the atlases; the next
    // Load takes them again.
    ReleaseAtlas();
    Hook("Closed", [&] { Closed(); });
    Raise(EPanelState::Closed);
}

void ZPanel::ZDestroy() {
    if (_isDestroyed) return;
    ReleaseAtlas();
    onPanelStateChange.Clear();
    _machine.reset();
    // The loader is asked first to release an instance made by address; if it refuses, the object
    // is destroyed directly.
    if (_gameobject && _isAddressInstance && !engine::AssetLoader::Get().ReleaseInstance(_gameobject))
        engine::Destroy(_gameobject);
    _animation.Reset();
    _canvasGroup.Reset();
    // The base teardown comes last because the release above still needs _gameobject.
    ZASyncGameObject::ZDestroy();
}

}  // namespace Zanvo
