// ZSpriteAtlasCollector: placed on object templates, it records for each sprite-showing element the atlas
// and the sprite name it shows, so that an object made from the template can get its sprites back from the
// atlas once that is loaded (RecoverSprites). Each name list runs beside its element list; selectables
// carry four names each (highlighted, pressed, selected, disabled) and particle systems one name per
// texture-sheet slot. An empty name leaves that state or slot alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite_atlas.h"
#include "engine/core/component.h"
#include "engine/fx/particle_system.h"
#include "engine/json/record.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace Zanvo {

class ZSpriteAtlasCollector : public engine::Component {
public:
    struct NameContainer {
        std::vector<std::string> names;
        ENGINE_RECORD(names)
    };

    static constexpr const char* kAtlasFolder = "Assets/ZBundles/SpriteAtlas";

    std::vector<std::string> spriteAtlas;
    // Settings of the authoring tool; not read at run time.
    bool includeChildren = true;
    bool forceDirty = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> spRenderers;
    std::vector<std::string> spriteRendererSpriteNames;
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<std::string> imageSpriteNames;
    std::vector<engine::Ref<engine::Selectable>> selectables;
    std::vector<std::string> selectableSpriteNames;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::vector<NameContainer> particleSystemSpriteNames;

    // At least one element list is not empty.
    bool hasValidInfo() const;
    // The address of spriteAtlas[index] (index clamped); empty without names.
    std::string GetAddress(int index) const;
    // Puts the named sprites of the atlas on the elements. Without forceUpdate an element whose sprite and
    // texture are still there keeps it; particle slots are always set. A null atlas does nothing.
    void RecoverSprites(const std::shared_ptr<engine::SpriteAtlas>& atlas, bool forceUpdate) const;

    ENGINE_FIELDS(spriteAtlas, includeChildren, forceDirty, spRenderers, spriteRendererSpriteNames, images,
                  imageSpriteNames, selectables, selectableSpriteNames, particleSystems,
                  particleSystemSpriteNames)
};

}  // namespace Zanvo
