// The game launched on the built content for tests of its screens: the first scene, the launch to its end in
// a chosen window and language, then panels opened and closed through the UI module, with pictures written
// beside the test program.
#pragma once

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/archive/archive.h"
#include "app/orientation/screen_rotate_module.h"
#include "app/records/game_play_data.h"
#include "app/records/play_guide_data.h"
#include "app/ui/launch_panel.h"
#include "app/ui/ui_module.h"
#include "engine/device/device.h"
#include "framework/archive/e_player_prefs.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "game/data/game_play_module.h"
#include "game/flow/game_play_manager.h"
#include "sdk/operations/kzops_item.h"
#include "tests/desktop/launch_fixture.h"

namespace screen_fixture {

// The windows and languages the screens' pictures are taken in: both orientations, a Latin and a CJK script.
struct PictureCase {
    int width, height;
    engine::SystemLanguage language;
    const char* suffix;
};
inline constexpr PictureCase kPictureCases[] = {
    {720, 1280, engine::SystemLanguage::English, "portrait_en"},
    {1280, 720, engine::SystemLanguage::English, "landscape_en"},
    {720, 1280, engine::SystemLanguage::ChineseSimplified, "portrait_zh"},
    {1280, 720, engine::SystemLanguage::ChineseSimplified, "landscape_zh"}};

// The rating prompt's operations item, with a configuration row of that style.
inline std::shared_ptr<Kuzo::KZOPSItem> RatePromptItem(const std::string& action = "rateGame") {
    auto row = std::make_shared<Kuzo::KZOPSItemModel>();
    row->ID = "rate_test";
    row->ACTION = action;
    return std::make_shared<Kuzo::KZOPSItem>("pop_lvStart", row);
}

class ScreenTest : public launch_fixture::LaunchTest {
protected:
    // Launches the game in a window of that size, with the stored language when one is given.
    testing_support::TestApp& Launch(int width = 720, int height = 1280,
                                     engine::SystemLanguage language = engine::SystemLanguage::Unknown) {
        testing_support::TestAppOptions options;
        options.width = width;
        options.height = height;
        return Launch(options, language);
    }
    // The same with every option given (the clock's start, a data folder kept across launches).
    testing_support::TestApp& Launch(const testing_support::TestAppOptions& options,
                                     engine::SystemLanguage language = engine::SystemLanguage::Unknown) {
        const int width = options.width, height = options.height;
        auto& test = Start(options);
        if (language != engine::SystemLanguage::Unknown)
            test.App().Store().SetInt(Zanvo::PlayerPrefsKey(Zanvo::EPlayerPrefs::Pre_language),
                                      static_cast<int>(language));
        InstallGame();
        Installed();
        EXPECT_FALSE(Loader().LoadScene(desktop::kFirstScene).empty());
        EXPECT_TRUE(StepUntil([&] { return Launches() == 1; }));
        // The window follows its shape, as a player who chose the automatic orientation sees it.
        if (auto rotate = Zanvo::Z::Module<solitaire::ScreenRotateModule>()) rotate->SetAuto();
        Turn(width, height);
        auto launchPanel = Panel<solitaire::LaunchPanel>();
        EXPECT_TRUE(launchPanel && StepUntil([&] { return launchPanel->isClosed(); }));
        // The first deal is ready: from here on the game changes nothing the screens show by itself.
        EXPECT_TRUE(StepUntil([&] {
            auto module = Zanvo::Z::Module<solitaire::GamePlayModule>();
            auto manager = module ? module->PlayManager() : nullptr;
            return !manager || manager->state() == solitaire::GamePlayManager::EGameState::Ready;
        }));
        return test;
    }

    // After the game's panels and modules are installed, before the first scene loads.
    virtual void Installed() {}

    // A fresh archive starts the tutorial deal: the player passes it and the first main deal is ready.
    void PassTutorial() {
        auto archive = Zanvo::Z::ArchiveModule<solitaire::Archive>();
        archive->NewGuideData()->HasPassGuide().value(true);
        archive->mainGamePlayData()->ResetGameModeToMain();
        auto manager = Zanvo::Z::Module<solitaire::GamePlayModule>()->PlayManager();
        ASSERT_TRUE(manager->NewLayout(solitaire::EGameMode::Main_Winning));
        ASSERT_TRUE(
            StepUntil([&] { return manager->state() == solitaire::GamePlayManager::EGameState::Ready; }));
    }

    std::shared_ptr<solitaire::UIModule> UI() { return Zanvo::Z::UIModule<solitaire::UIModule>(); }

    template <class T>
    std::shared_ptr<T> Panel() {
        auto ui = UI();
        return ui ? ui->template GetPanel<T>() : nullptr;
    }
    // Asks for the panel and steps until it is Opened and its clip has ended.
    template <class T>
    std::shared_ptr<T> Open(Zanvo::ZPanelArgs args = {}, bool direct = false) {
        auto panel = Panel<T>();
        if (!panel) return nullptr;
        UI()->template OpenPanel<T>(direct, nullptr, std::move(args));
        if (!StepUntil([&] { return panel->isOpened() && !panel->requestOpened(); })) return nullptr;
        return panel;
    }
    template <class T>
    bool WaitClosed() {
        auto panel = Panel<T>();
        return panel && StepUntil([&] { return panel->isClosed(); });
    }
    // Turns the window and steps past the orientation event and the refresh at the end of its frame.
    void Turn(int width, int height) {
        app->App().SetScreenSize(width, height);
        app->StepFrames(8);
    }
    // Clicks the object of a view by its path below the panel's object.
    bool Click(const Zanvo::ZPanel::Ptr& panel, const std::string& path) {
        auto go = panel ? panel->gameobject() : nullptr;
        auto target = go ? go->Find(path) : nullptr;
        if (!target) return false;
        bool clicked = app->Click(target->Path());
        app->StepFrames(1);
        return clicked;
    }
    // Writes the window's picture name_suffix.png beside the test program.
    void WritePicture(const std::string& name, const std::string& suffix) {
        auto file = Picture(name + "_" + suffix + ".png");
        ASSERT_TRUE(app->Screenshot(file.string()));
        std::cout << "picture: " << file.string() << "\n";
    }
    // A picture beside the test program.
    static std::filesystem::path Picture(const std::string& name) {
        return std::filesystem::path(SOLITAIRE_BINARY).parent_path().parent_path() / "pictures" / name;
    }
};

}  // namespace screen_fixture
