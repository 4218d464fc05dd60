// A running game's UI for tests: the built content and its text sheet, a launch manager, the entry object
// made from its template with the archive, the orientation module and the game's UI module registered (every
// panel of the registry), then the framework's launch to its end: every module started and the launch panel
// closed again. Extra panels can be registered before the start.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/orientation/screen_rotate_module.h"
#include "app/tables/config_tables.h"
#include "app/ui/launch_panel.h"
#include "app/ui/ui_module.h"
#include "desktop/game_panels.h"
#include "engine/assets/assets.h"
#include "framework/launch/z_launch_manager.h"
#include "framework/sheets/z_sheet_data.h"
#include "tests/app/archive_fixture.h"
#include "tests/support/built_assets.h"
#include "tests/support/test_app.h"

namespace panel_fixture {

using testing_support::BuiltAssets;

inline testing_support::TestAppOptions Screen(int width, int height) {
    testing_support::TestAppOptions options;
    options.width = width;
    options.height = height;
    return options;
}

struct GameUI {
    explicit GameUI(testing_support::TestApp& testApp,
                    engine::ScreenOrientation orientation = engine::ScreenOrientation::AutoRotation)
        : app(testApp), setting(orientation) {
        desktop::InstallGamePanels();
        archive_fixture::RegisterSheets();
        engine::GameObject::Create("LaunchManager")->AddComponent<Zanvo::ZLaunchManager>();
        auto& loader = app.App().Service<engine::AssetLoader>();
        loader.OpenContent(BuiltAssets());
        // The panels show their texts and play their clicks.
        Zanvo::RegisterConfigTables();
        for (const char* sheet :
             {"Assets/ZBundles/Configs/Text.asset", "Assets/ZBundles/Configs/Audio.asset"})
            if (auto loaded = loader.LoadAsset<Zanvo::ZSheetData>(sheet).Result())
                Zanvo::Z::CacheSheetData(loaded);
        entryHandle = loader.Instantiate("Assets/ZBundles/Prefabs/Entry.prefab");
        entry = entryHandle.Result() ? entryHandle.Result()->GetComponent<Zanvo::ZEntry>() : nullptr;
        if (!entry) return;
        entry->AddModule(Zanvo::ZArchiveModule::LoadArchive<solitaire::Archive>());
        entry->AddModule(Zanvo::Make<solitaire::ScreenRotateModule>());
        entry->AddModule(Zanvo::Make<solitaire::UIModule>());
    }

    // The entry's first frame, then the launch until every module has started and the launch panel has
    // closed.
    void Start() {
        app.StepFrames(1);
        Zanvo::Z::ArchiveModule<solitaire::Archive>()->playerData()->ScreenOrientation(setting);
        auto launchPanel = UI()->GetPanel<solitaire::LaunchPanel>();
        bool opened = false;
        StepUntil([&] {
            opened = opened || launchPanel->isOpened();
            return opened && launchPanel->isClosed() && UI()->started;
        });
    }
    std::vector<std::shared_ptr<Zanvo::ZModule>> Modules() const {
        std::vector<std::shared_ptr<Zanvo::ZModule>> modules;
        modules.push_back(Zanvo::Z::ArchiveModule<solitaire::Archive>());
        modules.push_back(entry->GetModule<solitaire::ScreenRotateModule>());
        modules.push_back(UI());
        return modules;
    }
    std::shared_ptr<solitaire::UIModule> UI() const { return entry->GetModule<solitaire::UIModule>(); }

    // Steps until the condition holds, giving the asset readers a moment between frames; false when it
    // does not within maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1000) {
        return app.StepUntil(condition, maxFrames, std::chrono::milliseconds(1));
    }
    // Asks for the panel and steps until it is Opened and answered.
    template <class T>
    bool Open(bool direct = false) {
        auto ui = UI();
        auto panel = ui->template GetPanel<T>();
        if (!panel) return false;
        ui->template OpenPanel<T>(direct);
        return StepUntil([&] { return panel->isOpened() && !panel->requestOpened(); });
    }

    testing_support::TestApp& app;
    engine::ScreenOrientation setting;
    engine::InstanceHandle entryHandle;
    engine::Ref<Zanvo::ZEntry> entry;
};

}  // namespace panel_fixture
