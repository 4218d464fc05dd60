/*
 * Records the local path of the catalog's hash file in the settings store, through an id transform
 * on the update manager that is installed on construction and removed on destruction. The
 * transform is static and looks up the game machine on each call, so it holds no pointer to the
 * module.
 */
#include "framework/launch/z_load_module.h"

#include "engine/app/app.h"
#include "engine/assets/update_manager.h"
#include "framework/archive/e_player_prefs.h"
#include "framework/core/z_state_machine.h"
#include "framework/entry/z.h"
#include "framework/launch/z_asset_update_state.h"

namespace Zanvo {
namespace {

engine::UpdateManager* Manager() {
    auto* app = engine::App::Current();
    return app ? &app->Service<engine::UpdateManager>() : nullptr;
}

}  // namespace

void ZLoadModule::Constructed() {
    ZModule::Constructed();
    if (auto* manager = Manager()) manager->SetInternalIdTransform(&ZLoadModule::NoteHashFile);
}

void ZLoadModule::ZDestroy() {
    // A repeated ZDestroy must not remove a hook that another module has installed since.
    if (!_isDestroyed)
        if (auto* manager = Manager()) manager->SetInternalIdTransform(nullptr);
    ZModule::ZDestroy();
}

std::string ZLoadModule::NoteHashFile(const engine::ResourceLocation& location) {
    const std::string& id = location.internalId;
    auto machine = Z::GameMachine();
    bool updating = machine && machine->trunkState() &&
                    machine->trunkState()->GetZType().Is(ZType::Of<ZAssetUpdateState>());
    auto* app = engine::App::Current();
    if (!updating || !app || !id.ends_with(".hash") || id.starts_with("http")) return id;
    const char* key = PlayerPrefsKey(EPlayerPrefs::LocalHashFilePath);
    auto& store = app->Store();
    // Writes only when the path changes.
    if (store.GetString(key) != id) store.SetString(key, id);
    return id;
}

}  // namespace Zanvo
