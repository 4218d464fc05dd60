// Every text of these screens fits its box in every language of the text sheet, in the phone-shaped window
// and in the landscape one: laid out at the pixel size it is drawn at, no line runs past the box's width and
// the lines do not run past its height.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/archive/archive.h"
#include "app/records/activity_data_dict.h"
#include "app/records/theme_module.h"
#include "app/tables/offered_languages.h"
#include "engine/text/text_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "features/daily_reward_panel.h"
#include "features/puzzle/puzzle_activity_module.h"
#include "features/puzzle_panel.h"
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
using engine::SystemLanguage;

namespace {

// Opens the game's screens one after another in each offered language, portrait first and then
// landscape, and measures their texts without writing pictures. The test launches the game once,
// then for each language sets it, waits for the relaunch, turns the window and runs CheckAll.
// CheckAll hands each screen to Check, which opens the panel, measures it, runs an optional
// callback for further states and closes it again. The label passed down that path grows with
// language, orientation and screen, so a failure names the place it happened.
class ScreenTextFit : public screen_fixture::ScreenTest {
protected:
    // The texts shown below the object, each laid out as it is drawn.
    void ExpectFits(const Zanvo::ZPanel::Ptr& panel, const std::string& what) {
        // Pixels per layout unit, taken from the window's height in both orientations: 1280 / 1920
        // is about 0.67 and 720 / 1920 is 0.375. Font size and box must use the same factor, or
        // the comparison below means nothing.
        const float k = static_cast<float>(app->App().ScreenHeight()) / 1920;
        for (auto& text : panel->gameobject()->GetComponentsInChildren<engine::Text>()) {
            if (text->GetText().empty()) continue;
            const engine::Rect box = text->GetRectTransform()->GetRect();
            engine::TextSettings s;
            s.font = text->GetFont();
            s.fontSize = static_cast<float>(text->FontSize()) * k;
            s.unitScale = k;
            s.style = text->GetFontStyle();
            s.richText = text->SupportRichText();
            s.lineSpacing = text->LineSpacing();
            // A wrapping text is broken at its box's width in pixels. One that overflows sideways
            // is measured with -1 instead, so its lines keep their full length and the width check
            // can catch them.
            const bool wraps = text->HorizontalOverflow() == engine::HorizontalWrapMode::Wrap;
            s.wrapWidth = wraps ? box.width * k : -1;
            const engine::Vector2 size = engine::TextLayout::Measure(text->GetText(), s);
            const std::string where =
                what + " " + text->GetGameObject()->Path() + " \"" + text->GetText() + "\"";
            // One pixel over the box is allowed: a box 300 units wide is 200 pixels in the
            // 1280-high window, so a text up to 201 passes. EXPECT keeps the loop going, and one
            // run reports each text that is too large.
            EXPECT_LE(size.x, box.width * k + 1) << where;
            EXPECT_LE(size.y, box.height * k + 1) << where;
        }
    }
    template <class T>
    void Check(const std::string& what, Zanvo::ZPanelArgs args = {},
               const std::function<void(const std::shared_ptr<T>&)>& each = nullptr) {
        // Opened with direct set, unlike the picture tests. A panel that fails to open ends only
        // this Check, and CheckAll goes on to the next screen.
        auto panel = Open<T>(std::move(args), true);
        ASSERT_TRUE(panel) << what;
        app->StepFrames(1);
        ExpectFits(panel, what);
        // Runs while the panel is still open, so the callback can change its state and measure
        // again.
        if (each) each(panel);
        UI()->template ClosePanel<T>(true);
        app->StepFrames(2);
    }
    void CheckAll(const std::string& where) {
        for (const auto& dialog :
             {DialogArg::ErrorDialog(), DialogArg::LevelUnlockTheme(), DialogArg::ScoreModeChanged(),
              DialogArg::ClearDataDialog(), DialogArg::VegasDeskTip(nullptr)}) {
            DialogPanel::ShowDialog(dialog);
            Check<DialogPanel>(where + " dialog " + std::to_string(dialog->msgId), {},
                               [&](const std::shared_ptr<DialogPanel>& panel) {
                                   // Proves that the text just measured belongs to this dialog and
                                   // was not left over from the one before it in the list.
                                   EXPECT_EQ(panel->view()->message_text->GetText(), dialog->dialogMsg());
                               });
        }
        Check<RecordPanel>(where + " statistics");
        Check<HowToPlayPanel>(where + " help", {}, [&](const std::shared_ptr<HowToPlayPanel>& panel) {
            // Starts at 1 because Check has already measured the first page; each click moves one
            // page on.
            for (int page = 1; page < HowToPlayPanel::kPageCount; ++page) {
                panel->OnClickNext();
                app->StepFrames(1);
                ExpectFits(panel, where + " help page " + std::to_string(page));
            }
        });
        Check<LanguagePanel>(where + " languages");
        Check<NoCoinPanel>(where + " coins");
        Check<RateUsPanel>(where + " rate us", {screen_fixture::RatePromptItem()});
        Check<DailyRewardPanel>(where + " daily reward");
        // The puzzle event open, with its picture lock, pop-up and receive button shown.
        Zanvo::Z::ArchiveModule<Archive>()->ActivityDataDict()->_puzzleEventOpen = true;
        ASSERT_TRUE(StepUntil([&] { return Zanvo::Z::Module<PuzzleActivityModule>()->isOpen(); }, 120));
        Check<PuzzlePanel>(where + " puzzle", {}, [&](const std::shared_ptr<PuzzlePanel>& panel) {
            // Both are switched on by hand, so their texts are measured whatever the event's
            // progress; the pop-up is hidden again before Check closes the panel.
            panel->receiveBgPop()->gameobject()->SetActive(true);
            panel->view()->receive_button->GetGameObject()->SetActive(true);
            app->StepFrames(1);
            ExpectFits(panel, where + " puzzle pop-up");
            panel->receiveBgPop()->gameobject()->SetActive(false);
        });
        // The settings, the theme screen on each kind, a preview of a level theme and the tab menu.
        Check<OptionPanel>(where + " settings");
        for (auto kind : {EThemeType::GameBG, EThemeType::CardFront, EThemeType::CardBack})
            Check<ThemePanel>(where + " themes " + std::to_string(static_cast<int>(kind)), {kind});
        auto backgrounds = ThemeModule::ThemeDataDict(EThemeType::GameBG);
        Check<PreviewPanel>(where + " preview",
                            {std::make_shared<PreviewArg>(EThemeType::GameBG, backgrounds,
                                                          backgrounds->GetThemeData(5), nullptr)});
        Check<MenuPanel>(where + " tab menu");
    }
};

TEST_F(ScreenTextFit, EveryLanguageInBothOrientations) {
    Launch();
    std::vector<SystemLanguage> languages;
    for (const auto& [language, name] : OfferedLanguages())
        languages.push_back(language);
    // Pins the size of the list: adding or removing an offered language stops the test here until
    // the number is changed.
    ASSERT_EQ(languages.size(), 11u);
    // Launch has already waited for launch 1, so the first language waits for 2 and the third for
    // 4.
    int launches = 1;
    for (auto language : languages) {
        const std::string name = engine::LanguageName(language);
        // The game restarts in the language, as the language screen does it.
        Zanvo::Z::currentLanguage(language);
        ASSERT_TRUE(StepUntil([&] { return Launches() == launches + 1; }));
        ++launches;
        // The previous language ended in landscape, so the window is turned back first. Landscape
        // then reuses the same launch.
        Turn(720, 1280);
        ASSERT_EQ(Zanvo::Z::currentLanguage(), language);
        CheckAll(name + " portrait");
        Turn(1280, 720);
        CheckAll(name + " landscape");
    }
}

}  // namespace
