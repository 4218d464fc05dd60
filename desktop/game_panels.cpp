/*
 * Connects the screens with the code below them by filling static hooks with lambdas. Component
 * types are registered first, then the UI module gets a list of panel makers, and last the hooks
 * are set through which game flow, buttons and themes open panels. Most of the hooks look up their
 * module or panel at the time of the call, so they can be installed before those exist, and they
 * do nothing or return a plain "no" when it is absent.
 */
#include "desktop/game_panels.h"

#include "app/records/theme_hooks.h"
#include "app/ui/adapte_ui.h"
#include "app/ui/first_panel.h"
#include "app/ui/launch_panel.h"
#include "app/ui/my_button_ex.h"
#include "app/ui/ui_fit_tool.h"
#include "app/ui/ui_module.h"
#include "app/ui/widget_types.h"
#include "desktop/panel_option.h"
#include "features/daily_challenge/daily_challenge_module.h"
#include "features/daily_challenge/daily_panel_scroll_end.h"
#include "features/daily_challenge/day_item.h"
#include "features/daily_challenge_panel.h"
#include "features/daily_reward/daily_reward_module.h"
#include "features/daily_reward_panel.h"
#include "features/puzzle/puzzle_activity_module.h"
#include "features/puzzle_panel.h"
#include "features/theme_panel.h"
#include "features/themes/theme_item.h"
#include "framework/entry/z.h"
#include "framework/ui/framework_component_types.h"
#include "game/data/game_mode_extend.h"
#include "game/flow/game_screens.h"
#include "screens/card_front_preview_item.h"
#include "screens/common_reward_panel.h"
#include "screens/dialog_panel.h"
#include "screens/feature_links.h"
#include "screens/game_fail_pop_com.h"
#include "screens/game_guide_view.h"
#include "screens/game_menu_com.h"
#include "screens/game_panel.h"
#include "screens/how_to_play_panel.h"
#include "screens/language_item.h"
#include "screens/language_panel.h"
#include "screens/magic_anim_effect.h"
#include "screens/magic_wand_video_panel.h"
#include "screens/menu_panel.h"
#include "screens/no_coin_panel.h"
#include "screens/option_panel.h"
#include "screens/pause_pop_panel_com.h"
#include "screens/preview_panel.h"
#include "screens/rate_us_panel.h"
#include "screens/record_panel.h"
#include "screens/win_panel.h"

namespace desktop {
namespace {

// Gives a function that makes a new T at each call. It captures nothing, so it can be kept after
// the installation is over.
template <class T>
solitaire::UIModule::PanelMaker Maker() {
    return [] { return Zanvo::Make<T>(); };
}

// The in-game screen's pop-ups and wand flight, and what it asks of the progression features.
void InstallGamePanelParts() {
    using namespace solitaire;
    GameMenuView::RegisterType();
    GameFailPopView::RegisterType();
    pausePopPanelView::RegisterType();
    MagicAnimEffect::RegisterType();
    // These three links hold panel types, not panels; no panel is created by setting them.
    FeatureLinks::themePanel = Zanvo::ZType::Of<ThemePanel>();
    FeatureLinks::dailyChallengePanel = Zanvo::ZType::Of<DailyChallengePanel>();
    FeatureLinks::puzzlePanel = Zanvo::ZType::Of<PuzzlePanel>();
    // Without the module the answer is false, so no red dot is reported. The two links that follow
    // treat the puzzle module the same way.
    FeatureLinks::DailyHasRedDotTip = [] {
        auto module = Zanvo::Z::Module<DailyChallengeModule>();
        return module && module->HasRedDotTip();
    };
    FeatureLinks::PuzzleHasRedDotTip = [] {
        auto module = Zanvo::Z::Module<PuzzleActivityModule>();
        return module && module->HasRedDotTip();
    };
    FeatureLinks::PuzzleModuleOpen = [] {
        auto module = Zanvo::Z::Module<PuzzleActivityModule>();
        return module && module->isOpen();
    };
    // Returns the address of the module's own listener list, so listeners are added to the
    // original and not to a copy. The pointer is good as long as the module lives, and it is null
    // when there is no module.
    FeatureLinks::ActivityStateChanged = []() -> ActionList<bool>* {
        auto module = Zanvo::Z::Module<PuzzleActivityModule>();
        return module ? &module->OnActivityStateChanged : nullptr;
    };
}

}  // namespace

void InstallGamePanels() {
    using namespace solitaire;
    Zanvo::RegisterFrameworkComponentTypes();
    UIFitTool::RegisterType();
    AdapteUI::RegisterType();
    RegisterWidgetTypes();
    LaunchPanelView::RegisterType();
    MenuPanelView::RegisterType();
    FirstPanelView::RegisterType();
    OptionPanelView::RegisterType();
    GamePanelView::RegisterType();
    GameGuideView::RegisterType();
    WinPanelView::RegisterType();
    LanguagePanelView::RegisterType();
    LanguageItemView::RegisterType();
    RecordPanelView::RegisterType();
    ThemePanelView::RegisterType();
    PreviewPanelView::RegisterType();
    DialogPanelView::RegisterType();
    DailyChallengePanelView::RegisterType();
    DailyItemView::RegisterType();
    DailyPanelScrollEnd::RegisterType();
    NoCoinPanelView::RegisterType();
    DailyRewardPanelView::RegisterType();
    HowToPlayPanelView::RegisterType();
    MagicWandVideoPanelView::RegisterType();
    PuzzlePanelView::RegisterType();
    RateUsPanelView::RegisterType();
    CommonRewardPanelView::RegisterType();
    // Registers the view types of the in-game pop-ups and sets the feature links, before any of
    // the screen hooks below are set.
    InstallGamePanelParts();
    // The theme screen's cells and the preview's sample cards.
    ThemeItemView::RegisterType();
    cardFrontPreviewItemView::RegisterType();

    // The list holds makers, so no panel is built here. Its order is the registration order, and a
    // new panel needs an entry here besides the registration of its view type above.
    UIModule::SetPanelRegistry({
        Maker<LaunchPanel>(),         Maker<MenuPanel>(),        Maker<FirstPanel>(),
        Maker<OptionPanel>(),         Maker<GamePanel>(),        Maker<WinPanel>(),
        Maker<LanguagePanel>(),       Maker<RecordPanel>(),      Maker<ThemePanel>(),
        Maker<PreviewPanel>(),        Maker<DialogPanel>(),      Maker<DailyChallengePanel>(),
        Maker<NoCoinPanel>(),         Maker<DailyRewardPanel>(), Maker<HowToPlayPanel>(),
        Maker<MagicWandVideoPanel>(), Maker<PuzzlePanel>(),      Maker<RateUsPanel>(),
        Maker<CommonRewardPanel>(),
    });
    // Once the panel is open, the caller's callback runs first and the requested panel opens after
    // it, so the caller has finished its own work by then. Without a UI module the callback is not
    // called.
    GameScreens::OpenGamePanel = [](std::function<void()> opened) {
        auto ui = Zanvo::Z::UIModule();
        if (!ui) return;
        ui->OpenPanel<GamePanel>(false, [opened = std::move(opened)](const Zanvo::ZPanel::Ptr&) {
            // An empty std::function throws when called, and a caller may pass none.
            if (opened) opened();
            OpenRequestedPanel();
        });
    };
    // The close callback goes with the VegasDeskTip dialog. Any other kind shows the error dialog,
    // which is built without it.
    GameScreens::ShowDialog = [](EGameDialog kind, std::function<void()> onClose) {
        DialogPanel::ShowDialog(kind == EGameDialog::VegasDeskTip
                                    ? DialogArg::VegasDeskTip(std::move(onClose))
                                    : DialogArg::ErrorDialog());
    };
    // The argument is wrapped in a one-element list, the form in which OpenPanel takes the data
    // for a panel.
    GameScreens::OpenWinPanel = [](WinArgStruct arg) {
        if (auto ui = Zanvo::Z::UIModule()) ui->OpenPanel<WinPanel>(false, nullptr, {arg});
    };
    // The result tells the caller whether the open was requested: false means there was no UI
    // module and the item was not passed on.
    GameScreens::OpenRateUsPanel = [](std::shared_ptr<Kuzo::KZOPSItem> item) {
        auto ui = Zanvo::Z::UIModule();
        if (!ui) return false;
        ui->OpenPanel<RateUsPanel>(false, nullptr, {std::move(item)});
        return true;
    };
    // Leaving a won puzzle deal returns to the puzzle screen, which then hands out the win's coins; leaving a
    // daily deal returns to the calendar, which then plays the steps of a win.
    GameScreens::OpenAfterQuit = [](EGameMode mode) {
        // The puzzle test comes first and returns, so the calendar code below is reached by daily
        // deals alone. Any other mode opens nothing here.
        if (GameModeExtend::IsPuzzleActivity(mode)) {
            PuzzlePanel::OpenAfterWin();
            return;
        }
        if (!GameModeExtend::IsDailyChallenge(mode)) return;
        auto ui = Zanvo::Z::UIModule();
        // Asks for the panel the UI module already holds, because the field below must be set on
        // the same object that is then opened. If there is none, nothing opens.
        auto panel = ui ? ui->GetPanel<DailyChallengePanel>() : nullptr;
        if (!panel) return;
        // Set before OpenPanel, so the calendar already knows during its opening that the player
        // comes from a win.
        panel->whereFrom = E_DailyWhereFrom::WinPanel;
        ui->OpenPanel(panel);
    };
    // The victory screen's calls above the screens, and its gift tip pressed through the pointer widget.
    WinPanel::CheckDailyRewardPop = [] {
        if (auto module = Zanvo::Z::Module<DailyRewardModule>()) module->CheckPop();
    };
    // Finds the victory panel anew at each press instead of keeping a pointer from installation
    // time, and gives null without a UI module. Both button hooks copy this lambda, since they
    // outlive the function.
    auto winPanel = [] {
        auto ui = Zanvo::Z::UIModule();
        return ui ? ui->GetPanel<WinPanel>() : nullptr;
    };
    MyButtonEx::onClickGiftButton = [winPanel] {
        if (auto panel = winPanel()) panel->onClickGiftButton();
    };
    MyButtonEx::onCancleClickGiftButton = [winPanel] {
        if (auto panel = winPanel()) panel->onCancleClickGiftButton();
    };
    // A theme that costs more coins than the player has offers coins instead.
    ThemeHooks::OpenNoCoinPanel = [](Kuzo::KZCOPSNode node) {
        if (auto ui = Zanvo::Z::UIModule()) ui->OpenPanel<NoCoinPanel>(false, nullptr, {node});
    };
}

}  // namespace desktop
