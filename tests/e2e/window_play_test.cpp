// The built program in a window of its own X display, played with the display's real mouse (XTEST) at the
// places its layout line (--log-layout) gives: a returning player's nearly won deal played from the HUD
// (drags, undo, hint, the stock) to the win, the victory screen and its continue, a new deal from the game
// menu, the settings and the theme screen's video offer, which the desktop cannot show: no mask stays, and
// every advertising node the SDK is asked for ends in a jump, no fill or a failed condition. A second run
// resizes the window while the win show's skip link is up: the skip asks its interstitial and the victory
// screen follows at once. Pictures of the key moments go to build/screenshots/e2e.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/layout_line.h"
#include "tests/e2e/window_run.h"
#include "tests/support/x_window_driver.h"

namespace {

using testing_support::Layout;
using testing_support::Point;

// The HUD's buttons and those of the screens it opens, by the end of their scene paths.
constexpr const char* kUndo = "/menuBar/play/undo";
constexpr const char* kHint = "/menuBar/play/hint";
constexpr const char* kMenuSwitch = "/menuSwitch";
constexpr const char* kGameMenu = "/menuBar/menuGroup/buttons/game";
constexpr const char* kNewGame = "/gameMenu/sheet/window/newGame";
constexpr const char* kSettings = "/menuBar/menuGroup/buttons/option";
constexpr const char* kSettingsClose = "optionPanel/portrait/window/close";
constexpr const char* kTheme = "/menuBar/menuGroup/buttons/theme";
constexpr const char* kThemeVideo = "themePanel/portrait/video";
constexpr const char* kThemeClose = "themePanel/portrait/close";
constexpr const char* kSkipWin = "/skipWin/button";
constexpr const char* kContinue = "winPanel/portrait/continue";

// Spades, Hearts and all but the Clubs King and the Diamonds Queen and King home; the Clubs King lies on the
// face-down Diamonds King, the Diamonds Queen is the stock's one card.
std::string NearlyWonDeal() {
    auto run = [](int suit, int last) {
        std::string list;
        for (int n = 1; n <= last; ++n)
            list += (n > 1 ? "," : "") + std::to_string(suit * 100 + n);
        return "{\"list\":[" + list + "]}";
    };
    return R"({"_mode":0,"_scoreMode":1,"_layoutId":101,"_siteCardList":[{"list":[-313,213]},{"list":[]},)"
           R"({"list":[]},{"list":[]},{"list":[]},{"list":[]},{"list":[]}],"_slotList":[)" +
           run(0, 13) + "," + run(1, 13) + "," + run(2, 12) + "," + run(3, 11) +
           R"(],"_deckList":[-312],"_drawList":[]})";
}

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing_support::VirtualDisplay::Available())
            GTEST_SKIP() << "Xvfb is not installed: the window is not played";
    }
    void TearDown() override {
        if (run && run->program) {
            run->program->Signal(SIGTERM);
            EXPECT_EQ(run->program->Wait(30), 0) << Tail();
        }
    }

    void Start(const std::string& deal) {
        run = testing_support::StartProgram(false, {"--log-layout"}, true, deal);
        ASSERT_FALSE(run->display->Name().empty()) << run->display->Output();
        ASSERT_TRUE(run->program && run->program->Started());
        window.emplace(run->display->Name());
        ASSERT_TRUE(window->Ok()) << "the X server has no XTEST extension";
        ASSERT_TRUE(run->program->WaitForText("LaunchComplete", 120)) << Tail();
    }

    // The next layout line that meets the test; each line once settled, in order.
    std::optional<Layout> WaitLayout(const std::function<bool(const Layout&)>& test, double seconds = 60) {
        std::optional<Layout> found;
        run->program->WaitForLine(
            [&](const std::string& line) {
                auto layout = Layout::Parse(line);
                if (layout && test(*layout)) found = layout;
                return found.has_value();
            },
            seconds);
        if (found) last = *found;
        return found;
    }
    void Click(const std::optional<Point>& at) {
        ASSERT_TRUE(at) << "no such button on " << Tail();
        window->Click(at->x, at->y);
    }
    void Drag(Point from, Point to) { window->Drag(from.x, from.y, to.x, to.y); }
    void Shoot(const std::string& name) {
        auto folder =
            std::filesystem::path(SOLITAIRE_BINARY).parent_path().parent_path() / "screenshots" / "e2e";
        std::filesystem::create_directories(folder);
        auto file = folder / name;
        ASSERT_TRUE(window->Screenshot(file.string())) << file;
        std::cout << "screenshot: " << file.string() << "\n";
    }
    // How often the output so far holds the text.
    int Occurrences(const std::string& text) const {
        const auto& out = run->program->Output();
        int n = 0;
        for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + text.size()))
            ++n;
        return n;
    }
    std::string Tail() const {
        const auto& out = run->program->Output();
        return out.size() > 6000 ? out.substr(out.size() - 6000) : out;
    }

    // Plays the nearly won deal to its win show: the Clubs King up, the stock's Queen up, the Diamonds King
    // up (unless the automatic collection took it).
    void PlayToTheWin(const Layout& ready) {
        Drag(ready.cards.at(213), ready.piles.at("foundation2").at);
        auto up = WaitLayout([](const Layout& l) { return l.Top("foundation2") == 213; });
        ASSERT_TRUE(up) << Tail();
        ASSERT_EQ(up->Top("column0"), 313) << "the Diamonds King turned up";
        window->Click(up->piles.at("stock").at.x, up->piles.at("stock").at.y);
        auto drawn = WaitLayout([](const Layout& l) { return l.Top("waste") == 312; });
        ASSERT_TRUE(drawn) << Tail();
        Drag(drawn->cards.at(312), drawn->piles.at("foundation3").at);
        auto next =
            WaitLayout([](const Layout& l) { return l.Top("foundation3") == 312 || l.Has(kSkipWin); });
        ASSERT_TRUE(next) << Tail();
        if (!next->Has(kSkipWin)) Drag(next->cards.at(313), next->piles.at("foundation3").at);
        ASSERT_TRUE(WaitLayout([](const Layout& l) { return l.Has(kSkipWin); }))
            << "the win show's skip link" << Tail();
    }

    std::unique_ptr<testing_support::ProgramChild> run;
    std::optional<testing_support::XWindowDriver> window;
    Layout last;
};

TEST_F(WindowPlay, ADealPlayedFromTheHudToTheVictoryScreenAndOnThroughTheMenus) {
    Start(NearlyWonDeal());
    auto ready = WaitLayout([](const Layout& l) { return l.Top("column0") == 213 && l.Has(kHint); });
    ASSERT_TRUE(ready) << Tail();
    Shoot("01_nearly_won.png");

    // A drag up and its undo; the hint then shows the move again.
    Drag(ready->cards.at(213), ready->piles.at("foundation2").at);
    auto up = WaitLayout([](const Layout& l) { return l.Top("foundation2") == 213; });
    ASSERT_TRUE(up) << Tail();
    EXPECT_EQ(up->Top("column0"), 313) << "the card below turned face up";
    Shoot("02_clubs_king_home.png");
    Click(up->Button(kUndo));
    auto undone = WaitLayout([](const Layout& l) { return l.Top("column0") == 213; });
    ASSERT_TRUE(undone) << Tail();
    EXPECT_EQ(undone->Top("foundation2"), 212);
    const int hintsBefore = Occurrences("\"hint\"");
    Click(undone->Button(kHint));
    ASSERT_TRUE(run->program->WaitForLine(
        [&](const std::string&) { return Occurrences("\"hint\"") > hintsBefore; }, 30))
        << "the hint was used" << Tail();

    // The rest of the deal, through the stock, to the win show and the victory screen.
    PlayToTheWin(*undone);
    Shoot("03_win_show.png");
    auto victory = WaitLayout([](const Layout& l) { return l.Has(kContinue); }, 90);
    ASSERT_TRUE(victory) << Tail();
    Shoot("04_victory.png");
    Click(victory->Button(kContinue));
    auto dealt = WaitLayout([](const Layout& l) {
        int cards = 0;
        for (int i = 0; i < 7; ++i)
            cards += l.Count("column" + std::to_string(i));
        return cards == 28 && l.Has(kMenuSwitch);
    });
    ASSERT_TRUE(dealt) << "continue deals anew" << Tail();
    Shoot("05_next_deal.png");

    // The bar, which the win show slid away, back; a new deal from the game menu.
    Click(dealt->Button(kMenuSwitch));
    auto bar = WaitLayout([](const Layout& l) { return l.Has(kGameMenu); });
    ASSERT_TRUE(bar) << Tail();
    const int deals = Occurrences("LoadByLayout");
    Click(bar->Button(kGameMenu));
    auto menu = WaitLayout([](const Layout& l) { return l.Has(kNewGame); });
    ASSERT_TRUE(menu) << Tail();
    Shoot("06_game_menu.png");
    Click(menu->Button(kNewGame));
    auto fresh =
        WaitLayout([&](const Layout& l) { return l.Has(kSettings) && Occurrences("LoadByLayout") > deals; });
    ASSERT_TRUE(fresh) << "the menu's new deal" << Tail();

    // Settings, opened and closed.
    Click(fresh->Button(kSettings));
    auto settings = WaitLayout([](const Layout& l) { return l.Has(kSettingsClose); });
    ASSERT_TRUE(settings) << Tail();
    Shoot("07_settings.png");
    Click(settings->Button(kSettingsClose));
    auto back = WaitLayout([](const Layout& l) { return l.Has(kTheme) && !l.Has(kSettingsClose); });
    ASSERT_TRUE(back) << Tail();

    // The theme screen's video: the desktop has none; the mask goes and the screen takes clicks again.
    Click(back->Button(kTheme));
    auto themes = WaitLayout([](const Layout& l) { return l.Has(kThemeVideo); });
    ASSERT_TRUE(themes) << Tail();
    Shoot("08_themes.png");
    const int videoAsks = Occurrences("_HasVideoAd");
    Click(themes->Button(kThemeVideo));
    auto masked = WaitLayout([](const Layout& l) { return !l.Has(kThemeClose); }, 30);
    ASSERT_TRUE(masked) << "the mask covers the screen while the host is asked" << Tail();
    Shoot("09_video_mask.png");
    auto free = WaitLayout([](const Layout& l) { return l.Has(kThemeClose); }, 60);
    ASSERT_TRUE(free) << "the mask went" << Tail();
    EXPECT_GT(Occurrences("_HasVideoAd"), videoAsks);
    EXPECT_EQ(Occurrences("_AdVideoShow"), 0) << "no video is shown on a PC";
    Click(free->Button(kThemeClose));
    ASSERT_TRUE(WaitLayout([](const Layout& l) { return l.Has(kHint) && !l.Has(kThemeClose); })) << Tail();
    Shoot("10_table_again.png");

    // Every advertising node asked ends without an advertisement, and says how.
    const std::string& out = run->program->Output();
    const std::string ask = "获取运营策略 NODE = ";
    std::set<std::string> nodes;
    for (auto at = out.find(ask); at != std::string::npos; at = out.find(ask, at + 1)) {
        auto nameEnd = out.find_first_of(" \n", at + ask.size());
        std::string node = out.substr(at + ask.size(), nameEnd - at - ask.size());
        if (node.rfind("n_", 0) != 0 && node.rfind("v_", 0) != 0) continue;
        auto next = out.find(ask, at + 1);
        std::string outcome = out.substr(at, next == std::string::npos ? std::string::npos : next - at);
        bool said = outcome.find("跳空") != std::string::npos ||
                    outcome.find("没填充") != std::string::npos ||
                    outcome.find("不符合条件") != std::string::npos ||
                    (node.rfind("v_", 0) == 0 && outcome.find("_HasVideoAd") != std::string::npos);
        EXPECT_TRUE(said) << node << ":\n" << outcome;
        nodes.insert(node);
    }
    for (const char* node : {"n_beforeWin", "n_settingClick", "n_lvContinue"})
        EXPECT_TRUE(nodes.count(node)) << node << " was asked";
    EXPECT_EQ(Occurrences("_AdNgsShow"), 0) << "no interstitial is shown on a PC";
}

TEST_F(WindowPlay, AResizeWhileTheSkipLinkShowsSkipsTheWinShow) {
    Start(NearlyWonDeal());
    auto ready = WaitLayout([](const Layout& l) { return l.Top("column0") == 213 && l.Has(kHint); });
    ASSERT_TRUE(ready) << Tail();
    PlayToTheWin(*ready);
    const int asks = Occurrences("获取运营策略 NODE = n_beforeWin");
    EXPECT_EQ(asks, 1) << "the show's own interstitial";
    int width = 0, height = 0;
    ASSERT_TRUE(window->Size(width, height));
    ASSERT_LT(width, height);
    window->Resize(height, width);
    auto victory = WaitLayout([](const Layout& l) { return l.Has("winPanel/landscape/continue"); }, 30);
    ASSERT_TRUE(victory) << Tail();
    EXPECT_GT(victory->width, victory->height);
    EXPECT_EQ(Occurrences("获取运营策略 NODE = n_beforeWin"), asks + 1) << "the skip asks again";
    Shoot("11_resized_victory.png");
}

}  // namespace
