// Pictures of the settings, the theme screen on its three kinds, a theme preview and the tab menu, in a
// phone-shaped and a landscape window, in English and in Chinese, written beside the test program.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/records/theme_module.h"
#include "features/theme_panel.h"
#include "screens/menu_panel.h"
#include "screens/option_panel.h"
#include "screens/preview_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;
using engine::SystemLanguage;

namespace {

class SettingsPictures : public screen_fixture::ScreenTest {
protected:
    void Write(const std::string& name) {
        app->StepFrames(20);
        auto file = Picture(name + "_" + suffix + ".png");
        ASSERT_TRUE(app->Screenshot(file.string()));
        std::cout << "picture: " << file.string() << "\n";
    }
    void ShootAll() {
        ASSERT_TRUE(Open<OptionPanel>());
        Write("optionPanel");
        UI()->ClosePanel<OptionPanel>(true);
        app->StepFrames(2);
        for (auto [type, name] : {std::pair{EThemeType::GameBG, "themePanel_bg"},
                                  std::pair{EThemeType::CardFront, "themePanel_front"},
                                  std::pair{EThemeType::CardBack, "themePanel_back"}}) {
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
}

}  // namespace
