// ZGameObject: a logic object that owns one scene object made from an object template by address, or wraps
// an existing one. An object made from an address has its sprites put back from the atlases its
// ZSpriteAtlasCollector components name (each atlas address loaded once), and gives the atlases and the
// instance back to the loader when it is destroyed. A wrapper around an existing object never collects,
// recovers or releases anything of it.
//
// Made with Make<T>(...): attachment runs the most derived ZStart before Make returns, so a subclass's ZStart
// sees its own members constructed, and runs before the creator's set-up code after Make.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/core/game_object.h"
#include "framework/core/z_logic.h"
#include "framework/objects/z_sprite_atlas_collector.h"

namespace engine {
class RectTransform;
}

namespace Zanvo {

using ZAtlasHandle = engine::AssetHandle<engine::SpriteAtlas>;

class ZGameObject : public ZLogic {
public:
    // Instantiated (and waited for) under parent, keeping local placement, then attached. An empty address
    // makes an unattached wrapper; a failed instantiation leaves it unattached.
    explicit ZGameObject(std::string address, const engine::Ref<engine::Transform>& parent = nullptr);
    // Around an existing object (attached when not null).
    explicit ZGameObject(const engine::Ref<engine::GameObject>& instance);

    const engine::Ref<engine::Transform>& transform() const { return _transform; }
    const engine::Ref<engine::RectTransform>& rectTransform() const { return _rectTransform; }
    const engine::Ref<engine::GameObject>& gameobject() const { return _gameobject; }
    // The atlas of the first atlas handle once it is loaded, else null.
    std::shared_ptr<engine::SpriteAtlas> atlas() const;

    // Sets the object once: collects and recovers atlases for an object made from an address, then ZStart.
    void AttachGameObject(const engine::Ref<engine::GameObject>& instance);
    // Takes the collectors of the object and its descendants once, grouping by atlas address those with
    // exactly one atlas name and something to restore.
    void FindAtlasCollecter(const engine::Ref<engine::GameObject>& gameObject);

    // Loads (and waits for) each atlas address once and restores every collector of it; nothing while
    // handles are held. The held handles, the first one the atlas of the object's first collector.
    virtual std::vector<ZAtlasHandle> RecoverAtlas();
    // Gives every held atlas back to the loader.
    virtual void ReleaseAtlas();
    // Restores the sprites of the collectors that name this atlas.
    virtual void ApplyAtlas(const std::shared_ptr<engine::SpriteAtlas>& atlas, bool forceUpdate);

    void ZDestroy() override;

protected:
    void Constructed() override;

    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::GameObject> _gameobject;
    std::vector<std::pair<std::string, std::vector<engine::Ref<ZSpriteAtlasCollector>>>>
        _address2CollectorsDict;
    std::vector<engine::Ref<ZSpriteAtlasCollector>> _spriteAtlasCollectors;
    bool _collectorsCollected = false;
    bool _baseRealGameObject = false;
    std::string _address;
    std::vector<ZAtlasHandle> _atlasHandles;

private:
    engine::Ref<engine::Transform> parent_;
    engine::Ref<engine::GameObject> existing_;
    engine::InstanceHandle instanceHandle_;
};

}  // namespace Zanvo
