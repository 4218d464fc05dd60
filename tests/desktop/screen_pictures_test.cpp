// Pictures of the screens (and of a table changed through the settings) in a phone-shaped and a landscape
// window, in English and in Chinese: every text inside its box, written beside the test program for a look.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/records/theme_module.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "features/theme_panel.h"
#include "screens/dialog_panel.h"
#include "screens/how_to_play_panel.h"
#include "screens/language_panel.h"
#include "screens/menu_panel.h"
#include "screens/no_coin_panel.h"
#include "screens/option_panel.h"
#include "screens/preview_panel.h"
#include "screens/rate_us_panel.h"
#include "screens/record_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;

namespace {

class ScreenPictures : public screen_fixture::ScreenTest {
protected:
    // A picture of the panel once its clip and its buttons' fades have ended; then each step's picture.
    template <class T>
    void Shoot(const std::string& name, Zanvo::ZPanelArgs args = {},
               const std::vector<std::function<void(T&)>>& steps = {}) {
        auto panel = Open<T>(std::move(args));
        ASSERT_TRUE(panel) << name;
        app->StepFrames(15);
        Write(name);
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i](*panel);
            app->StepFrames(15);
            Write(name + std::to_string(i + 2));
        }
        UI()->template ClosePanel<T>(true);
        app->StepFrames(2);
    }
    void Write(const std::string& name) {
        auto file = Picture(name + "_" + suffix + ".png");
        ASSERT_TRUE(app->Screenshot(file.string()));
        std::cout << "picture: " << file.string() << "\n";
    }
    void ShootAll() {
        DialogPanel::ShowDialog(DialogArg::ClearDataDialog());
        ASSERT_TRUE(StepUntil([&] { return Panel<DialogPanel>()->isOpened(); }));
        app->StepFrames(20);
        Write("dialogPanel");
        UI()->ClosePanel<DialogPanel>(true);
        app->StepFrames(2);
        Shoot<RecordPanel>("recordPanel");
        auto next = [](HowToPlayPanel& help) { help.OnClickNext(); };
        Shoot<HowToPlayPanel>("howToPlayPanel", {}, {next, next});
        Shoot<LanguagePanel>("languagePanel");
        Shoot<NoCoinPanel>("noCoinPanel");
        Shoot<RateUsPanel>("rateUsPanel", {screen_fixture::RatePromptItem()});
        ShootThemeScreens();
    }
    // The settings (and the phone's list at its end), the theme screen on its three kinds, a preview of a
    // card front and of a background, and the tab menu hosting the themes.
    void ShootThemeScreens() {
        auto end = [](OptionPanel& option) {
            if (auto list = option.gameobject()->Find("portrait/window/list");
                list && list->ActiveInHierarchy())
                list->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
        };
        Shoot<OptionPanel>("optionPanel", {}, {end});
        Shoot<ThemePanel>("themePanel_bg", {EThemeType::GameBG});
        Shoot<ThemePanel>("themePanel_front", {EThemeType::CardFront});
        Shoot<ThemePanel>("themePanel_back", {EThemeType::CardBack});
        for (auto [type, id, name] : {std::tuple{EThemeType::CardFront, 3, "previewPanel_front"},
                                      std::tuple{EThemeType::GameBG, 5, "previewPanel_bg"}}) {
            auto dict = ThemeModule::ThemeDataDict(type);
            Shoot<PreviewPanel>(name,
                                {std::make_shared<PreviewArg>(type, dict, dict->GetThemeData(id), nullptr)});
        }
        Shoot<MenuPanel>("menuPanel_theme", {Zanvo::ZType::Of<ThemePanel>()});
    }
    std::string suffix;
};

TEST_F(ScreenPictures, EveryScreenInBothOrientationsAndTwoScripts) {
    for (const auto& c : screen_fixture::kPictureCases) {
        suffix = c.suffix;
        Launch(c.width, c.height, c.language);
        ShootAll();
    }
}

// The settings' background shortcut, a touch on the blue table in the list and its set: the table turns blue.
TEST_F(ScreenPictures, ATableChangedThroughTheSettingsShowsOnTheTable) {
    // Landscape, where the shortcut is on screen without scrolling.
    suffix = "landscape_en";
    Launch(1280, 720, engine::SystemLanguage::English);
    auto option = Open<OptionPanel>();
    ASSERT_TRUE(option);
    ASSERT_TRUE(app->Click(option->view()->background_image->GetGameObject()->Path()));
    auto themes = Panel<ThemePanel>();
    ASSERT_TRUE(
        StepUntil([&] { return themes->isOpened() && themes->bgCom() && themes->bgCom()->inited(); }));
    app->StepFrames(10);
    auto blue = themes->bgCom()->itemList().at(1);
    ASSERT_EQ(blue->data()->key(), 2);
    // The cells share their template's name: the point of this one.
    auto point = app->App().FindService<engine::UISystem>()->ScreenPointOf(
        *blue->view()->icon_button->GetGameObject());
    ASSERT_TRUE(point);
    app->ClickAt(*point);
    auto preview = Panel<PreviewPanel>();
    ASSERT_TRUE(StepUntil([&] { return preview->isOpened() && !preview->requestOpened(); }));
    app->StepFrames(15);
    Write("previewPanel_blue");
    ASSERT_TRUE(app->Click(preview->view()->set_button->GetGameObject()->Path()));
    ASSERT_TRUE(StepUntil([&] { return preview->isClosed() && themes->isClosed() && option->isClosed(); }));
    EXPECT_EQ(ThemeModule::ThemeDataDict(EThemeType::GameBG)->curStyleId(), 2);
    app->StepFrames(15);
    Write("table_blue");
}

}  // namespace
