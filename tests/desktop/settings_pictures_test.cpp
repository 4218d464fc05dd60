// Pictures of the settings, the theme screen on its three kinds, a theme preview and the tab menu, in a
// phone-shaped and a landscape window, in English and in Chinese, written beside the test program.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/records/theme_module.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "features/theme_panel.h"
#include "screens/menu_panel.h"
#include "screens/option_panel.h"
#include "screens/preview_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;
using engine::SystemLanguage;

namespace {

// Opens the settings, theme, preview and menu panels one at a time and saves a screenshot of each.
// Each window and language case gets its own launch, and ShootAll closes a panel before it opens
// the next. The suffix shared by the methods names the case in the file names, so it has to be set
// before the first Write. After the last case the same launch is used once more, to change the
// table's background through real clicks.
class SettingsPictures : public screen_fixture::ScreenTest {
protected:
    // Steps 20 frames before the screenshot, so callers need no wait of their own after opening or
    // scrolling. With suffix portrait_en, "optionPanel" becomes optionPanel_portrait_en.png.
    void Write(const std::string& name) {
        app->StepFrames(20);
        auto file = Picture(name + "_" + suffix + ".png");
        ASSERT_TRUE(app->Screenshot(file.string()));
        std::cout << "picture: " << file.string() << "\n";
    }
    void ShootAll() {
        auto option = Open<OptionPanel>();
        ASSERT_TRUE(option);
        Write("optionPanel");
        // The phone's list scrolled to its end.
        if (auto list = option->gameobject()->Find("portrait/window/list"); list && list->ActiveInHierarchy()) {
            // Reached only while the portrait list is active; otherwise the settings get one
            // picture instead of two.
            list->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
            Write("optionPanel_end");
        }
        UI()->ClosePanel<OptionPanel>(true);
        app->StepFrames(2);
        for (auto [type, name] : {std::pair{EThemeType::GameBG, "themePanel_bg"},
                                  std::pair{EThemeType::CardFront, "themePanel_front"},
                                  std::pair{EThemeType::CardBack, "themePanel_back"}}) {
            // The kind goes in as the panel's argument and direct stays false, so Open returns
            // after the opening clip has ended.
            ASSERT_TRUE(Open<ThemePanel>({type}));
            Write(name);
            UI()->ClosePanel<ThemePanel>(true);
            app->StepFrames(2);
        }
        auto fronts = ThemeModule::ThemeDataDict(EThemeType::CardFront);
        ASSERT_TRUE(Open<PreviewPanel>(
            {std::make_shared<PreviewArg>(EThemeType::CardFront, fronts, fronts->GetThemeData(3), nullptr)}));
        Write("previewPanel_front");
        UI()->ClosePanel<PreviewPanel>(true);
        app->StepFrames(2);
        auto backgrounds = ThemeModule::ThemeDataDict(EThemeType::GameBG);
        ASSERT_TRUE(Open<PreviewPanel>({std::make_shared<PreviewArg>(
            EThemeType::GameBG, backgrounds, backgrounds->GetThemeData(5), nullptr)}));
        Write("previewPanel_bg");
        UI()->ClosePanel<PreviewPanel>(true);
        app->StepFrames(2);
        ASSERT_TRUE(Open<MenuPanel>({Zanvo::ZType::Of<ThemePanel>()}));
        Write("menuPanel_theme");
        UI()->ClosePanel<MenuPanel>(true);
        app->StepFrames(4);
    }
    // The settings' background shortcut, a touch on the blue table and its set: the table turns blue.
    void ChangeTheTableFromTheSettings() {
        // Needs the settings closed and the background shortcut on screen, since the click goes to
        // the object's place in the window.
        auto option = Open<OptionPanel>();
        ASSERT_TRUE(option);
        ASSERT_TRUE(app->Click(option->view()->background_image->GetGameObject()->Path()));
        auto themes = Panel<ThemePanel>();
        // The background list is tested for null before it is asked whether it is ready; its cells
        // are read only after that.
        ASSERT_TRUE(
            StepUntil([&] { return themes->isOpened() && themes->bgCom() && themes->bgCom()->inited(); }));
        app->StepFrames(10);
        auto blue = themes->bgCom()->itemList().at(1);
        // Index 1 is the second cell, and its key is 2. If the order of the backgrounds changes,
        // the test stops here instead of choosing another one.
        ASSERT_EQ(blue->data()->key(), 2);
        // The cells share their template's name: the point of this one.
        auto point = app->App().FindService<engine::UISystem>()->ScreenPointOf(
            *blue->view()->icon_button->GetGameObject());
        ASSERT_TRUE(point);
        app->ClickAt(*point);
        auto preview = Panel<PreviewPanel>();
        ASSERT_TRUE(StepUntil([&] { return preview->isOpened() && !preview->requestOpened(); }));
        Write("previewPanel_blue");
        ASSERT_TRUE(app->Click(preview->view()->set_button->GetGameObject()->Path()));
        // Setting the background must close the preview, the themes and the settings together;
        // only then is the table free for its picture.
        ASSERT_TRUE(
            StepUntil([&] { return preview->isClosed() && themes->isClosed() && option->isClosed(); }));
        // The same key as the clicked cell's. EXPECT lets the picture of the table be written even
        // when the style differs.
        EXPECT_EQ(ThemeModule::ThemeDataDict(EThemeType::GameBG)->curStyleId(), 2);
        Write("table_blue");
    }
    std::string suffix;
};

TEST_F(SettingsPictures, BothOrientationsAndTwoScripts) {
    struct Case {
        int width, height;
        SystemLanguage language;
        const char* suffix;
    };
    for (const auto& c : std::vector<Case>{{720, 1280, SystemLanguage::English, "portrait_en"},
                                           {1280, 720, SystemLanguage::English, "landscape_en"},
                                           {720, 1280, SystemLanguage::ChineseSimplified, "portrait_zh"},
                                           {1280, 720, SystemLanguage::ChineseSimplified, "landscape_zh"}}) {
        suffix = c.suffix;
        Launch(c.width, c.height, c.language);
        ShootAll();
    }
    // Runs in the launch of the last case, so its pictures are previewPanel_blue_landscape_zh.png
    // and table_blue_landscape_zh.png. Reordering the cases changes the window and language it
    // runs in.
    ChangeTheTableFromTheSettings();
}

}  // namespace
