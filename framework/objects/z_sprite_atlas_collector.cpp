/*
 * Puts the sprites of a loaded atlas back on recorded elements, pairing each element list with its
 * name list by index. GetAddress gives the path of an atlas; RecoverSprites takes the atlas itself
 * and walks renderers, images, selectables and particle systems in turn. Each reference is locked
 * first, and the element is skipped when that gives nothing.
 */
#include "framework/objects/z_sprite_atlas_collector.h"

#include <algorithm>

#include "engine/fx/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "framework/objects/z_extends.h"

namespace Zanvo {
namespace {

bool Loaded(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite && sprite->HasTexture();
}

// An index past the end gives a shared empty string, so a name list may be shorter than its
// element list. The string is static because a reference to it is returned.
const std::string& NameAt(const std::vector<std::string>& names, size_t index) {
    static const std::string kNone;
    return index < names.size() ? names[index] : kNone;
}

template <class Element>
void RecoverEach(const std::vector<engine::Ref<Element>>& elements, const std::vector<std::string>& names,
                 const std::shared_ptr<engine::SpriteAtlas>& atlas, bool forceUpdate) {
    for (size_t i = 0; i < elements.size(); ++i) {
        auto element = elements[i].Lock();
        if (!element) continue;
        if (!forceUpdate && Loaded(element->GetSprite())) continue;
        // An element without a name is not skipped here, unlike a selectable state or particle
        // slot: whatever the look-up gives is set.
        element->SetSprite(ZExtends::GetSpriteOptimize(atlas, NameAt(names, i)));
    }
}

}  // namespace

bool ZSpriteAtlasCollector::hasValidInfo() const {
    return !spRenderers.empty() || !images.empty() || !selectables.empty() || !particleSystems.empty();
}

std::string ZSpriteAtlasCollector::GetAddress(int index) const {
    if (spriteAtlas.empty()) return {};
    // Needs the empty check above, since clamping to an upper bound of -1 is undefined. With two
    // names, index 5 becomes 1 and -3 becomes 0.
    index = std::clamp(index, 0, static_cast<int>(spriteAtlas.size()) - 1);
    return std::string(kAtlasFolder) + "/" + spriteAtlas[static_cast<size_t>(index)] + ".spriteatlas";
}

void ZSpriteAtlasCollector::RecoverSprites(const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                           bool forceUpdate) const {
    if (!atlas) return;
    RecoverEach(spRenderers, spriteRendererSpriteNames, atlas, forceUpdate);
    RecoverEach(images, imageSpriteNames, atlas, forceUpdate);

    for (size_t k = 0; k < selectables.size(); ++k) {
        auto selectable = selectables[k].Lock();
        if (!selectable) continue;
        engine::SpriteState state = selectable->GetSpriteState();
        // These point into the local state, in the order the names are recorded; nothing reaches
        // the selectable before SetSpriteState.
        std::shared_ptr<engine::Sprite>* slots[] = {&state.highlightedSprite, &state.pressedSprite,
                                                    &state.selectedSprite, &state.disabledSprite};
        for (size_t s = 0; s < 4; ++s) {
            // Selectable 2 has its names at 8 to 11, the pressed one at 9.
            const std::string& name = NameAt(selectableSpriteNames, 4 * k + s);
            if (name.empty()) continue;
            if (forceUpdate || !Loaded(*slots[s])) *slots[s] = ZExtends::GetSpriteOptimize(atlas, name);
        }
        selectable->SetSpriteState(state);
    }

    for (size_t k = 0; k < particleSystems.size(); ++k) {
        auto system = particleSystems[k].Lock();
        if (!system) continue;
        engine::TextureSheet& sheet = system->GetTextureSheet();
        if (!sheet.enabled || sheet.mode != engine::TextureSheet::Mode::Sprites) continue;
        static const NameContainer kNoNames;
        const NameContainer& names =
            k < particleSystemSpriteNames.size() ? particleSystemSpriteNames[k] : kNoNames;
        // The sheet's slot count decides: surplus names are ignored, and slots without a name keep
        // their sprite.
        for (int s = 0; s < sheet.SpriteCount(); ++s) {
            const std::string& name = NameAt(names.names, static_cast<size_t>(s));
            if (!name.empty()) sheet.SetSprite(s, ZExtends::GetSpriteOptimize(atlas, name));
        }
    }
}

}  // namespace Zanvo
