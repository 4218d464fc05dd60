/*
 * Runs the load as a chain of callbacks. LoadInstanceAsync starts the instance, and
 * OnInstiateAsyncComplete places it and collects its atlas addresses. RecoverAtlas then starts the
 * atlas loads, and OnGetAtlasCompleted attaches the object once none is still running. The
 * callbacks hold only weak references, so a pending load does not keep the wrapper alive.
 */
#include "framework/objects/z_async_game_object.h"

#include "engine/assets/asset_loader.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"

namespace Zanvo {

ZASyncGameObject::ZASyncGameObject(std::string address, const engine::Ref<engine::Transform>& parent)
    : ZGameObject(std::string(), nullptr), startAddress_(std::move(address)), startParent_(parent) {}

// Loading starts here and not in the constructor because LoadInstanceAsync needs weak_from_this,
// which is empty until a shared_ptr owns the object.
void ZASyncGameObject::Constructed() {
    ZGameObject::Constructed();
    auto address = std::move(startAddress_);
    auto parent = startParent_;
    startParent_.Reset();
    if (!address.empty()) LoadInstanceAsync(address, parent);
}

engine::InstanceHandle ZASyncGameObject::LoadInstanceAsync(const std::string& address,
                                                           const engine::Ref<engine::Transform>& parent) {
    if (address.empty()) {
        Z::LogError("无效的Address……");
        return {};
    }
    if (_asyncHandle.Operation()) {
        Z::LogError("无法多次调用加载实例……");
        return _asyncHandle;
    }
    engine::Ref<engine::GameObject> parentObject = parent ? parent->GetGameObject() : nullptr;
    // Stored before Completed is registered, because the callback compares its handle with
    // _asyncHandle and gives back one that differs.
    _asyncHandle = engine::AssetLoader::Get().InstantiateAsync(address, parentObject);
    std::weak_ptr<ZLogic> weak = weak_from_this();
    _asyncHandle.Completed([weak](const engine::InstanceHandle& done) {
        if (auto self = std::static_pointer_cast<ZASyncGameObject>(weak.lock()))
            self->OnInstiateAsyncComplete(done);
        else
            done.Operation()->Release();
    });
    return _asyncHandle;
}

void ZASyncGameObject::OnInstiateAsyncComplete(const engine::InstanceHandle& handle) {
    if (_isDestroyed || !(handle == _asyncHandle)) {
        if (handle.Operation()) handle.Operation()->Release();
        return;
    }
    auto instance = handle.Result();
    if (!instance) return;
    if (auto parent = instance->Parent()) ZTools::SetLayer(instance, parent->Layer(), true);
    auto& placement = instance->TransformRef();
    placement.SetLocalPosition({0, 0, 0});
    placement.SetLocalRotation(engine::Quaternion::Identity());
    placement.SetLocalScale({1, 1, 1});
    FindAtlasCollecter(instance);
    // With atlases pending, attaching is left to OnGetAtlasCompleted. An object that attaches
    // first skips RecoverAtlas here, and AttachGameObject does not call it either, since this
    // class leaves _address empty.
    if (!AttachesBeforeAtlases() && !RecoverAtlas().empty()) return;
    AttachGameObject(instance);
    onInstanced.Invoke("onInstanced", SharedSelf<ZASyncGameObject>());
}

std::vector<ZAtlasHandle> ZASyncGameObject::RecoverAtlas() {
    if (_address2CollectorsDict.empty() || _isDestroyed || !_atlasHandles.empty()) return _atlasHandles;
    auto& loader = engine::AssetLoader::Get();
    std::weak_ptr<ZLogic> weak = weak_from_this();
    for (const auto& entry : _address2CollectorsDict) {
        auto handle = loader.LoadAssetAsync<engine::SpriteAtlas>(entry.first);
        handle.Completed([weak](const ZAtlasHandle& done) {
            if (auto self = std::static_pointer_cast<ZASyncGameObject>(weak.lock()))
                self->OnGetAtlasCompleted(done);
            else if (done.Operation())
                done.Operation()->Release();
        });
        _atlasHandles.push_back(handle);
    }
    return _atlasHandles;
}

void ZASyncGameObject::OnGetAtlasCompleted(const ZAtlasHandle& handle) {
    if (_isDestroyed) {
        if (handle.Operation()) handle.Operation()->Release();
        return;
    }
    // Called for each atlas: while one of three is still running the call returns, and a call that
    // finds none running goes on to attach and restore.
    for (const auto& held : _atlasHandles)
        if (held.IsValid() && !held.IsDone()) return;
    // An object that attached before its atlases already has _gameobject, so it only gets its
    // sprites here and no second onInstanced.
    if (!_gameobject) {
        auto instance = _asyncHandle.Result();
        if (!instance) return;
        AttachGameObject(instance);
        onInstanced.Invoke("onInstanced", SharedSelf<ZASyncGameObject>());
    }
    // Copied after the event: if a handler destroyed the wrapper, ReleaseAtlas has emptied the
    // list and nothing is applied.
    auto handles = _atlasHandles;
    for (const auto& held : handles)
        ApplyAtlas(held.Result(), false);
}

void ZASyncGameObject::ZDestroy() {
    // The base releases an instance only when _address is set, so this one has to be released
    // here.
    if (!_isDestroyed && _asyncHandle.IsValid()) _asyncHandle.Release();
    ZGameObject::ZDestroy();
}

}  // namespace Zanvo
