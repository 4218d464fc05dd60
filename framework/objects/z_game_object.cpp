/*
 * Brings an object from address to running logic. Constructed makes the instance and hands it to
 * AttachGameObject, which collects, loads and restores the atlases before it calls ZStart.
 * FindAtlasCollecter fills the groups that RecoverAtlas reads, so it has to come first. A
 * non-empty _address marks an instance made here; without one, the atlas steps and the release of
 * the instance are skipped.
 */
#include "framework/objects/z_game_object.h"

#include <algorithm>

#include "engine/assets/asset_loader.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"

namespace Zanvo {

ZGameObject::ZGameObject(std::string address, const engine::Ref<engine::Transform>& parent)
    : _address(std::move(address)), parent_(parent) {}

ZGameObject::ZGameObject(const engine::Ref<engine::GameObject>& instance)
    : _baseRealGameObject(true), existing_(instance) {}

void ZGameObject::Constructed() {
    ZLogic::Constructed();
    if (_baseRealGameObject) {
        if (existing_) AttachGameObject(existing_);
        existing_.Reset();
        return;
    }
    if (_address.empty()) return;
    engine::Ref<engine::GameObject> parentObject = parent_ ? parent_->GetGameObject() : nullptr;
    parent_.Reset();
    instanceHandle_ = engine::AssetLoader::Get().Instantiate(_address, parentObject);
    auto instance = instanceHandle_.Result();
    if (!instance) return;
    // Done before attaching, so ZStart already sees the parent's layer on the instance.
    if (parentObject) ZTools::SetLayer(instance, parentObject->Layer(), true);
    AttachGameObject(instance);
}

std::shared_ptr<engine::SpriteAtlas> ZGameObject::atlas() const {
    if (_atlasHandles.empty()) return nullptr;
    const auto& first = _atlasHandles.front();
    // A subclass may hold handles that are still loading, so the result is read only once the
    // handle is done.
    return first.IsValid() && first.IsDone() ? first.Result() : nullptr;
}

void ZGameObject::AttachGameObject(const engine::Ref<engine::GameObject>& instance) {
    if (_gameobject) {
        Z::LogError("无效操作，多次使用了接口……");
        return;
    }
    // Nothing has been set yet, so a later call can still attach a real object.
    if (!instance) return;
    _gameobject = instance;
    _transform = instance->GetTransform();
    _rectTransform = _transform.As<engine::RectTransform>();
    if (!_address.empty()) {
        FindAtlasCollecter(instance);
        RecoverAtlas();
    }
    ZStart();
}

void ZGameObject::FindAtlasCollecter(const engine::Ref<engine::GameObject>& gameObject) {
    if (_collectorsCollected) return;
    auto go = gameObject.Lock();
    if (!go) return;
    // Set only once the object is known to be alive, so a call with a dead reference does not use
    // up the single collection.
    _collectorsCollected = true;
    _spriteAtlasCollectors = go->GetComponentsInChildren<ZSpriteAtlasCollector>(true);
    for (const auto& ref : _spriteAtlasCollectors) {
        auto collector = ref.Lock();
        if (!collector) continue;
        // A collector with two atlas names gets no group and no automatic load, but it stays in
        // _spriteAtlasCollectors, where ApplyAtlas can still restore it by name.
        if (collector->spriteAtlas.size() != 1) {
            Z::LogWarning(
                "该对象无法自动恢复图集，因为这个组件，你创建了多个图集，自动逻辑无法精确识别使用哪一个图集做"
                "恢复……"
                "this.type=" +
                GetZType().FullName() + ",gameobject.name=" + go->Name());
            continue;
        }
        if (!collector->hasValidInfo()) continue;
        std::string address = collector->GetAddress(0);
        // Groups keep the order in which addresses are first met. Collectors naming A, B and A
        // give A with two collectors and B with one, so there are two loads and atlas() answers A.
        auto it = std::find_if(_address2CollectorsDict.begin(), _address2CollectorsDict.end(),
                               [&](const auto& entry) { return entry.first == address; });
        if (it == _address2CollectorsDict.end())
            _address2CollectorsDict.emplace_back(address,
                                                 std::vector<engine::Ref<ZSpriteAtlasCollector>>{ref});
        else
            it->second.push_back(ref);
    }
}

std::vector<ZAtlasHandle> ZGameObject::RecoverAtlas() {
    if (!_atlasHandles.empty() || _address.empty()) return _atlasHandles;
    auto& loader = engine::AssetLoader::Get();
    for (const auto& [address, collectors] : _address2CollectorsDict) {
        auto handle = loader.LoadAsset<engine::SpriteAtlas>(address);
        _atlasHandles.push_back(handle);
        auto loaded = handle.Result();
        for (const auto& ref : collectors)
            if (auto collector = ref.Lock()) collector->RecoverSprites(loaded, true);
    }
    return _atlasHandles;
}

void ZGameObject::ReleaseAtlas() {
    auto handles = std::move(_atlasHandles);
    // A moved-from vector has no promised content, and RecoverAtlas relies on this one being
    // empty. The address groups remain, so while _address is set a later RecoverAtlas loads the
    // atlases again.
    _atlasHandles.clear();
    for (auto& handle : handles)
        if (handle.IsValid()) handle.Release();
}

void ZGameObject::ApplyAtlas(const std::shared_ptr<engine::SpriteAtlas>& atlas, bool forceUpdate) {
    if (_baseRealGameObject) Z::LogWarning("调用不规范，不应该对基于现有节点创建的ZGameObject调用次接口……");
    if (!atlas) return;
    // Goes through every collector and not the groups, so one that names several atlases is
    // restored by each of them in turn.
    for (const auto& ref : _spriteAtlasCollectors) {
        auto collector = ref.Lock();
        if (!collector) continue;
        const auto& names = collector->spriteAtlas;
        if (std::find(names.begin(), names.end(), atlas->Name()) != names.end())
            collector->RecoverSprites(atlas, forceUpdate);
    }
}

void ZGameObject::ZDestroy() {
    if (_isDestroyed) return;
    ReleaseAtlas();
    // Has to be tested before _address is cleared below. Once it is cleared, this class's
    // RecoverAtlas can no longer load anything for the destroyed object.
    if (!_address.empty()) instanceHandle_.Release();
    instanceHandle_ = {};
    _rectTransform.Reset();
    _gameobject.Reset();
    _address.clear();
    ZLogic::ZDestroy();
}

}  // namespace Zanvo
