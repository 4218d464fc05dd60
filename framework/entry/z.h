// Z: the static facade through which the game reaches the framework: cached module accessors, uncached module
// look-ups, the registered panels, the camera stack, the error and warning log, the catalog hash, the
// framework's two events and the registry of loaded config sheets (framework/sheets/z_sheet_registry.cpp).
//
// A cached accessor answers its cached module while that is alive and not destroyed; otherwise it asks the
// entry object again and keeps the answer, so the caches survive a restart of the entry object. Reset()
// returns every static to its first state (for tests).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/date_time.h"
#include "engine/device/system_language.h"
#include "framework/entry/z_entry.h"
#include "framework/launch/z_scene_load_module.h"
#include "framework/launch/z_scene_module.h"
#include "framework/ui/z_ui_module.h"

namespace Zanvo {

class ZAudioModule;
class ZGameMachine;
class ZRowData;
class ZSheetData;
class ZArchiveModule;

class Z {
public:
    Z() = delete;

    // Raised when the entry object has registered its modules.
    static std::function<void(const engine::Ref<ZEntry>&)> onCreateGame;
    // Raised when the first server time has been obtained (local time).
    static std::function<void(const engine::DateTime&)> onGetServerDateTime;

    static std::shared_ptr<ZGameMachine> GameMachine();
    static std::shared_ptr<ZAudioModule> AudioModule();
    // The save-archive module; the typed form answers null when it is not a T (include its header).
    static std::shared_ptr<ZArchiveModule> ArchiveModule();
    template <class T>
    static std::shared_ptr<T> ArchiveModule() {
        return CachedModule<ZArchiveModule, T>(_dataModule);
    }
    static std::shared_ptr<ZUIModule> UIModule();
    // The cached UI module as a T; null, keeping the cache, when it is not one.
    template <class T>
    static std::shared_ptr<T> UIModule() {
        return CachedModule<ZUIModule, T>(_uiModule);
    }
    // The registered panel of type T (or of the first registered type derived from it).
    template <class T>
    static std::shared_ptr<T> Panel() {
        auto ui = UIModule();
        return ui ? ui->GetPanel<T>() : nullptr;
    }

    static std::shared_ptr<ZSceneModule> SceneMudule();
    template <class T>
    static std::shared_ptr<T> SceneMudule() {
        return CachedModule<ZSceneModule, T>(_sceneModule);
    }
    static std::shared_ptr<ZSceneLoadModule> SceneLoaderModule();

    // The entry object's camera stack; nothing without an entry object.
    static void InsertAtFirst(const engine::Ref<engine::Camera>& camera);
    static void AddCameraAtLast(const engine::Ref<engine::Camera>& camera);
    static void RemoveCamera(const engine::Ref<engine::Camera>& camera);

    // The registered module that is T or derives from it, asked of the entry object on every call.
    template <class T>
    static std::shared_ptr<T> Module() {
        auto entry = ZEntry::instance();
        return entry ? entry->GetModule<T>() : nullptr;
    }

    static void LogError(std::string_view message);
    static void LogWarning(std::string_view message);

    static void DispatchCreateGane(const engine::Ref<ZEntry>& instance);
    static void OnGetServerTime(const engine::DateTime& localTime);

    // The launch manager's settings. Before one exists each logs the error "接口调用过早……": the GUI switch
    // and the content-update decision answer false, the language the device's; setting the language then
    // changes nothing, else it restarts the game.
    static bool useOnGUI();
    static bool requestUpdateAssets();
    static engine::SystemLanguage currentLanguage();
    static void currentLanguage(engine::SystemLanguage language);

    // The hash of the content catalog in use; read from the settings store on first use.
    static const std::string& currentCatalogHash();
    static void currentCatalogHash(std::string value);

    // Registers a loaded sheet by its class and asset name; null is ignored.
    static void CacheSheetData(const std::shared_ptr<ZSheetData>& sheet);
    // Forgets every registered sheet; the row-class map is kept.
    static void ClearSheetDataCahce();
    // The sheet of class T (or of the first registered class derived from it); an empty name means the
    // first sheet of that class.
    template <class T>
    static std::shared_ptr<T> SheetData(std::string_view xlsxName = {}, bool isTryGet = false) {
        auto sheet = std::dynamic_pointer_cast<T>(GetSheet(ZType::Of<T>(), xlsxName, isTryGet));
        if (!sheet && !isTryGet) LogSheetNotFound(ZType::Of<T>());
        return sheet;
    }
    // The row of key in the sheet holding rows of class T or of a class derived from it.
    template <class T>
    static std::shared_ptr<T> GetRow(int key, std::string_view sheetName = {}) {
        return std::dynamic_pointer_cast<T>(FindRow(ZType::Of<T>(), key, sheetName));
    }
    // As GetRow, with an error when nothing is found.
    template <class T>
    static std::shared_ptr<T> RowData(int key, std::string_view xlsxName = {}) {
        auto row = GetRow<T>(key, xlsxName);
        if (!row) LogRowNotFound(ZType::Of<T>(), key, xlsxName);
        return row;
    }

    static void Reset();

private:
    static std::shared_ptr<ZSheetData> GetSheet(const ZType& sheetType, std::string_view sheetName,
                                                bool isTryGet);
    static std::shared_ptr<ZRowData> FindRow(const ZType& rowType, int key, std::string_view sheetName);
    static void LogSheetNotFound(const ZType& sheetType);
    static void LogRowNotFound(const ZType& rowType, int key, std::string_view sheetName);
    static void ResetSheetRegistry();

    // The cache shared by the plain accessor (T = Cached) and its typed form, which refills with
    // GetModule<T>() and answers null, keeping the cache, when the cached module is not a T.
    template <class Cached, class T = Cached>
    static std::shared_ptr<T> CachedModule(std::weak_ptr<Cached>& cache) {
        static_assert(std::is_base_of_v<Cached, T>);
        auto module = cache.lock();
        if (!module || module->isDestroyed()) {
            auto entry = ZEntry::instance();
            module = entry ? std::shared_ptr<Cached>(entry->GetModule<T>()) : nullptr;
            cache = module;
        }
        if constexpr (std::is_same_v<T, Cached>)
            return module;
        else
            return std::dynamic_pointer_cast<T>(module);
    }

    static std::weak_ptr<ZGameMachine> _gameMachine;
    static std::weak_ptr<ZAudioModule> _audioModule;
    static std::weak_ptr<ZArchiveModule> _dataModule;
    static std::weak_ptr<ZUIModule> _uiModule;
    static std::weak_ptr<ZSceneModule> _sceneModule;
    static std::weak_ptr<ZSceneLoadModule> _sceneLoaderModule;
};

}  // namespace Zanvo
