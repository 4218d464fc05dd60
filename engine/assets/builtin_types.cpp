#include "engine/assets/builtin_types.h"

#include <mutex>

#include "engine/assets/asset_types.h"
#include "engine/assets/component_types.h"
#include "engine/assets/object_template.h"
#include "engine/assets/sheet_asset.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/assets/text_asset.h"
#include "engine/assets/texture_asset.h"

namespace engine {

void RegisterBuiltinAssetTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        AssetTypes::Register("texture", &TextureAsset::Read);
        AssetTypes::Register("spriteatlas", &SpriteAtlas::Read);
        AssetTypes::Register("text", &TextAsset::Read);
        AssetTypes::Register("sheet", &SheetTypes::ReadSheet);
        AssetTypes::Register("template", &ObjectTemplate::ReadTemplate);
        AssetTypes::Register("scene", &ObjectTemplate::ReadScene);

        ComponentTypes::Register<Transform>("Transform")
            .Property<Vector3>("localPosition", [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); })
            .Property<Vector3>("localEulerAngles",
                               [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); })
            .Property<Vector3>("localScale", [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
    });
}

}  // namespace engine
