// Pictures of the screens in a phone-shaped and a landscape window, in English and in Chinese: every text
// inside its box, written beside the test program for a look.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "screens/dialog_panel.h"
#include "screens/how_to_play_panel.h"
#include "screens/language_panel.h"
#include "screens/no_coin_panel.h"
#include "screens/rate_us_panel.h"
#include "screens/record_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;
using engine::SystemLanguage;

namespace {

class ScreenPictures : public screen_fixture::ScreenTest {
protected:
    template <class T>
    void Shoot(const std::string& name, Zanvo::ZPanelArgs args = {}) {
        auto panel = Open<T>(std::move(args));
        ASSERT_TRUE(panel) << name;
        app->StepFrames(15);
        auto file = Picture(name + "_" + suffix + ".png");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(app->Screenshot(file.string()));
        std::cout << "picture: " << file.string() << "\n";
        UI()->template ClosePanel<T>(true);
        app->StepFrames(2);
    }
    void ShootAll() {
        DialogPanel::ShowDialog(DialogArg::ClearDataDialog());
        ASSERT_TRUE(StepUntil([&] { return Panel<DialogPanel>()->isOpened(); }));
        app->StepFrames(20);
        auto file = Picture("dialogPanel_" + suffix + ".png");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(app->Screenshot(file.string()));
        UI()->ClosePanel<DialogPanel>(true);
        app->StepFrames(2);
        Shoot<RecordPanel>("recordPanel");
        Shoot<HowToPlayPanel>("howToPlayPanel");
        Shoot<LanguagePanel>("languagePanel");
        Shoot<NoCoinPanel>("noCoinPanel");
        Shoot<RateUsPanel>("rateUsPanel", {std::string("rate_game")});
    }
    std::string suffix;
};

TEST_F(ScreenPictures, EveryScreenInBothOrientationsAndTwoScripts) {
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
