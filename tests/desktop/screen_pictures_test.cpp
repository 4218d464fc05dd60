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
        Shoot<RateUsPanel>("rateUsPanel", {std::string("rate_game")});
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

}  // namespace
