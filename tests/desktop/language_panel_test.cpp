// The language screen on the built content: the offered languages in order with the one in use marked, a
// choice stored and the game restarted in it, a turn moving the entries, and a stored language that is not
// offered giving way to the device's.
#include <gtest/gtest.h>

#include "framework/core/z_tools.h"
#include "screens/language_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;
using engine::SystemLanguage;

namespace {

class LanguagePanelTest : public screen_fixture::ScreenTest {
protected:
    // Opens the panel and steps frames until each entry has its view, because Names and Marked use
    // those views without a null check. A failed opening is recorded here and gives nullptr, which
    // the tests stop on with ASSERT_TRUE.
    std::shared_ptr<LanguagePanel> OpenList() {
        auto panel = Open<LanguagePanel>();
        EXPECT_TRUE(panel);
        if (!panel) return nullptr;
        StepUntil([&] {
            for (auto& item : panel->itemList())
                if (!item->view()) return false;
            return true;
        });
        return panel;
    }
    std::vector<std::string> Names(const std::shared_ptr<LanguagePanel>& panel) {
        std::vector<std::string> names;
        for (auto& item : panel->itemList())
            names.push_back(item->view()->name_text->GetText());
        return names;
    }
    // Returns a list instead of a single language, so a comparison with one expected name also
    // fails when no entry or two entries are marked.
    std::vector<std::string> Marked(const std::shared_ptr<LanguagePanel>& panel) {
        std::vector<std::string> marked;
        for (auto& item : panel->itemList())
            if (item->view()->select_toggle->IsOn()) marked.push_back(item->languageStr());
        return marked;
    }
};

TEST_F(LanguagePanelTest, ChoosingALanguageStoresItAndRestartsTheGameInIt) {
    Launch();
    auto panel = OpenList();
    ASSERT_TRUE(panel);
    // The comparison covers order as well as content. The test relies on that order below, where
    // index 2 must be the German entry.
    EXPECT_EQ(Names(panel), (std::vector<std::string>{"English", "Français", "Deutsch", "Bahasa Indonesia",
                                                      "日本語", "한국어", "Português", "Русский", "Español",
                                                      "简体中文", "繁體中文"}));
    EXPECT_EQ(Marked(panel), std::vector<std::string>{"English"});
    EXPECT_EQ(panel->view()->title_text->GetText(), "Language");

    auto german = panel->itemList()[2];
    ASSERT_EQ(german->sysLanguage(), SystemLanguage::German);
    // Setting the toggle stands in for a tap. No frame is stepped before the store is read, so the
    // choice has to be written inside the toggle's own handler, ahead of the restart.
    german->view()->select_toggle->SetIsOn(true);
    EXPECT_EQ(app->App().Store().GetInt(Zanvo::PlayerPrefsKey(Zanvo::EPlayerPrefs::Pre_language)),
              static_cast<int>(SystemLanguage::German));
    // Launch() completed the first launch, so a count of 2 means the restart has run to its end.
    ASSERT_TRUE(StepUntil([&] { return Launches() == 2; }));
    EXPECT_EQ(Zanvo::Z::currentLanguage(), SystemLanguage::German);
    // The list is opened again after the restart and the old pointer replaced, so the title and
    // the mark are those of the new launch.
    panel = OpenList();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->view()->title_text->GetText(), "Sprache");
    EXPECT_EQ(Marked(panel), std::vector<std::string>{"Deutsch"});
    EXPECT_EQ(app->Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(LanguagePanelTest, ATurnMovesTheEntriesIntoTheOtherViewAtItsHeight) {
    Launch();
    auto panel = OpenList();
    ASSERT_TRUE(panel);
    auto content = panel->view()->content;
    for (auto& item : panel->itemList()) {
        EXPECT_EQ(item->gameobject()->Parent(), content->GetGameObject());
        EXPECT_EQ(item->rectTransform()->GetRect().height, LanguagePanel::kPortraitItemHeight);
    }
    // A quarter of the way is neither end of the list (0 or 1), so a position reset by the turn
    // could not pass for one that was kept.
    panel->view()->scroll_rect->SetVerticalNormalizedPosition(0.25f);
    app->StepFrames(1);
    Turn(1280, 720);
    ASSERT_EQ(panel->view(), panel->Landscape());
    for (auto& item : panel->itemList()) {
        EXPECT_EQ(item->gameobject()->Parent(), panel->view()->content->GetGameObject());
        EXPECT_EQ(item->rectTransform()->GetRect().height, LanguagePanel::kLandscapeItemHeight);
        // A toggle group keeps its members exclusive, so the moved entries must belong to the
        // group of the view now shown for a choice to clear the previous mark.
        EXPECT_EQ(item->view()->select_toggle->Group(), panel->view()->toggle_group);
    }
    EXPECT_NEAR(panel->view()->scroll_rect->VerticalNormalizedPosition(), 0.25f, 0.01f);
    // Changing parent and group must not switch a toggle on or off: the mark is still on English
    // alone.
    EXPECT_EQ(Marked(panel), std::vector<std::string>{"English"});
}

TEST_F(LanguagePanelTest, AStoredLanguageThatIsNotOfferedGivesWayToTheDevicesLanguage) {
    Launch(720, 1280, SystemLanguage::Thai);
    EXPECT_EQ(Zanvo::Z::currentLanguage(), SystemLanguage::English);
    EXPECT_TRUE(app->Logs().Contains(engine::LogLevel::Warning, "The language Thai is not offered"));
    EXPECT_EQ(Zanvo::ZTools::GetLanguageText(104006), "Language");
    // The fallback applies to the running game only. The preference still holds Thai while the
    // current language is English.
    EXPECT_EQ(app->App().Store().GetInt(Zanvo::PlayerPrefsKey(Zanvo::EPlayerPrefs::Pre_language)),
              static_cast<int>(SystemLanguage::Thai))
        << "the stored choice stays as it was";
}

}  // namespace
