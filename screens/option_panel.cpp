/*
 * Shows the player's settings and passes each change on as soon as it is made. Values go from the
 * archive into the controls in InitOption (switches and rule groups) and InitView (choice
 * toggles); BindView then connects the controls to handlers that store the value, turn the screen,
 * start a purchase or open another screen. Ownership of the ad removal is asked from the SDK each
 * time, not read from the archive. The theme icons follow ThemeEvent between Open and Close.
 * Choosing a score mode also offers to start a new game.
 */
#include "screens/option_panel.h"

#include "app/archive/archive.h"
#include "app/orientation/screen_rotate_module.h"
#include "app/records/card_style_data_dict.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "app/utilities/msg_event_system.h"
#include "engine/assets/component_types.h"
#include "framework/entry/z.h"
#include "framework/objects/z_extends.h"
#include "game/data/game_mode_extend.h"
#include "game/data/game_play_module.h"
#include "game/flow/game_play_manager.h"
#include "screens/click_sound.h"
#include "screens/dialog_panel.h"
#include "screens/feature_links.h"
#include "screens/how_to_play_panel.h"
#include "screens/language_panel.h"
#include "screens/record_panel.h"
#include "screens/value_binding.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/game/banner_ads.h"
#include "sdk/game/iap_product.h"
#include "sdk/operations/kzc_ops_node.h"

namespace solitaire {
namespace {

// Turns on only: a false leaves the toggle as it is. No notice is sent, so showing a stored choice
// neither plays the click nor saves it again.
void TurnOn(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (toggle && on) toggle->SetIsOnWithoutNotify(true);
}

// Looks for the button on the image's own object; a null image yields a null button.
engine::Ref<engine::Button> ButtonOf(const engine::Ref<engine::Image>& image) {
    return image ? image->GetGameObject()->GetComponent<engine::Button>() : nullptr;
}

std::shared_ptr<GamePlayModule> PlayModule() {
    return Zanvo::Z::Module<GamePlayModule>();
}

}  // namespace

void OptionPanelView::RegisterType() {
    engine::ComponentTypes::Register<OptionPanelView>("OptionPanelView");
}

OptionPanel::OptionPanel() : PortraitLandscapePanel(Tools::GetAddress("optionPanel", EAsset::Panel)) {}

void OptionPanel::ZStart() {
    // Fetched before the base start, because InitOption, InitView and InitThemeIcon show no stored
    // values while _archive is null.
    _archive = Zanvo::Z::ArchiveModule<Archive>();
    PortraitLandscapePanel::ZStart();
}

void OptionPanel::InitLanguageText(const engine::Ref<OptionPanelView>& view) {
    if (view->title_text) view->title_text->SetText(LanguageText(EText::Setting));
    // Texts pair with kCaptions by index and the shorter list ends the loop, so a view may have
    // fewer texts; a null entry is skipped but keeps its place in the order.
    for (size_t i = 0; i < kCaptions.size() && i < view->caption_texts.size(); ++i)
        if (auto& caption = view->caption_texts[i]) caption->SetText(LanguageText(kCaptions[i]));
}

void OptionPanel::InitOption() {
    if (!_view || !_archive) return;
    const bool noAds = Kuzo::KuzoSDK::UserHasRemoveAds();
    // An owned ad removal gives InitValue(true, false), otherwise InitValue(false, true); the
    // switches below pass true as the second value.
    if (_view->noAds_switchbutton) _view->noAds_switchbutton->InitValue(noAds, !noAds);
    auto player = _archive->playerData();
    // Each switch is paired with the value its own handler stores, so a new switch needs an entry
    // here, a line in BindView and a handler.
    const std::pair<engine::Ref<SwitchButton>, bool> switches[] = {
        {_view->hint_switchbutton, player->Hint()},
        {_view->sound_switchbutton, player->Sound()},
        {_view->gameScore_switchbutton, player->ShowGameScore().value()},
        {_view->gameTimeMove_switchbutton, player->ShowGameTimeMove().value()},
        {_view->failTip_switchbutton, player->gameFailTip()},
        {_view->autoCollect_switchbutton, player->autoCollect()}};
    for (const auto& [control, value] : switches)
        if (control) control->InitValue(value, true);
    auto module = PlayModule();
    const auto mode = module ? module->GetCurrentGameMode() : EGameMode::Main_Winning;
    // In these modes the draw and score choices are hidden, as the player may not change them
    // there.
    const bool fixedRules = GameModeExtend::IsDailyChallenge(mode) || GameModeExtend::IsPuzzleActivity(mode);
    for (const auto& group : {_view->flop_obj, _view->scoreMode_obj})
        if (group && group->ActiveSelf() == fixedRules) group->SetActive(!fixedRules);
}

void OptionPanel::InitView() {
    InitOption();
    if (_archive) {
        auto player = _archive->playerData();
        // The toggles of one choice are compared with the same stored value, so at most one of
        // them is turned on.
        TurnOn(_view->flop1_toggle, player->DrawType() == EDrawType::One);
        TurnOn(_view->flop3_toggle, player->DrawType() == EDrawType::Three);
        TurnOn(_view->handR_toggle, player->HandType() == EHandType::Right);
        TurnOn(_view->handL_toggle, player->HandType() == EHandType::Left);
        const auto orientation = player->ScreenOrientation();
        TurnOn(_view->auto_toggle, orientation == engine::ScreenOrientation::AutoRotation);
        TurnOn(_view->lands_toggle, orientation == engine::ScreenOrientation::LandscapeLeft);
        TurnOn(_view->portrait_toggle, orientation == engine::ScreenOrientation::Portrait);
        const auto scoring = player->gameScoreMode();
        TurnOn(_view->scoreVegasComulative_toggle, scoring == EGameScoreMode::Vegas_Cumulative);
        TurnOn(_view->scoreVegas_toggle, scoring == EGameScoreMode::Vegas);
        TurnOn(_view->scoreNormal_toggle, scoring == EGameScoreMode::Normal);
    }
    // Bound last, when the controls already show the stored values, so that filling them cannot
    // run a handler.
    BindView(true);
}

void OptionPanel::ReleaseView() {
    BindView(false);
}

// One list serves wiring and unwiring, so a control added here is also released. It works on
// _view, which must still be the view that was wired when ReleaseView runs.
void OptionPanel::BindView(bool on) {
    auto self = SharedSelf<OptionPanel>();
    BindValue(_view->noAds_switchbutton, self, &OptionPanel::OnRemoveAds, on);
    BindValue(_view->hint_switchbutton, self, &OptionPanel::OnHintChanged, on);
    BindValue(_view->sound_switchbutton, self, &OptionPanel::OnSoundChanged, on);
    BindValue(_view->gameScore_switchbutton, self, &OptionPanel::OnGameScoreChanged, on);
    BindValue(_view->gameTimeMove_switchbutton, self, &OptionPanel::OnGameTimeMoveChanged, on);
    BindValue(_view->failTip_switchbutton, self, &OptionPanel::OnGameFailTipChanged, on);
    BindValue(_view->autoCollect_switchbutton, self, &OptionPanel::OnAutoCollectChanged, on);
    BindValue(_view->flop1_toggle, self, &OptionPanel::OnSetFlop1, on);
    BindValue(_view->flop3_toggle, self, &OptionPanel::OnSetFlop3, on);
    BindValue(_view->handL_toggle, self, &OptionPanel::OnSetHandLeft, on);
    BindValue(_view->handR_toggle, self, &OptionPanel::OnSetHandRight, on);
    BindValue(_view->auto_toggle, self, &OptionPanel::OnSetScreenAuto, on);
    BindValue(_view->lands_toggle, self, &OptionPanel::OnSetLandscape, on);
    BindValue(_view->portrait_toggle, self, &OptionPanel::OnSetPortrait, on);
    BindValue(_view->scoreNormal_toggle, self, &OptionPanel::OnSetScoreNormal, on);
    BindValue(_view->scoreVegas_toggle, self, &OptionPanel::OnSetScoreVegas, on);
    BindValue(_view->scoreVegasComulative_toggle, self, &OptionPanel::OnSetScoreVegasComulative, on);
    BindClick(_view->background_button, self, &OptionPanel::OnClickBackground, on);
    // The background can be reached in two ways, by its button and by its preview image.
    BindClick(ButtonOf(_view->background_image), self, &OptionPanel::OnClickBackground, on);
    BindClick(ButtonOf(_view->cardfront_image), self, &OptionPanel::OnClickCardFront, on);
    BindClick(ButtonOf(_view->cardback_image), self, &OptionPanel::OnClickCardBack, on);
    BindClick(_view->help_button, self, &OptionPanel::OnClickHelp, on);
    BindClick(_view->language_button, self, &OptionPanel::OnClickLanguage, on);
    BindClick(_view->data_button, self, &OptionPanel::OnClickData, on);
    BindClick(_view->contact_button, self, &OptionPanel::OnClickContact, on);
    BindClick(_view->rate_button, self, &OptionPanel::OnClickRate, on);
    BindClick(_view->restore_button, self, &OptionPanel::OnClickRestore, on);
    BindClick(_view->close_button, self, &OptionPanel::OnClickClose, on);
}

void OptionPanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    // The settings or the game mode may have changed since the view was set up, so the switches
    // and the rule groups are read again at each opening.
    InitOption();
    RefreshNoAdsBtn(false);
    InitThemeIcon();
    // The flag keeps a second Open without a Close from registering the listener twice.
    if (!_themeSubscribed) {
        MsgEventSystem::instance().Register<ThemeEvent>(SharedSelf<OptionPanel>(),
                                                        &OptionPanel::OnThemeChanged);
        _themeSubscribed = true;
    }
}

void OptionPanel::Opened() {
    PortraitLandscapePanel::Opened();
    // Asked for in the opened hook rather than in Open, under the name of the n_settingClick node.
    Kuzo::KuzoSDK::AdNgsShow(std::string(Kuzo::NameOf(Kuzo::KZCOPSNode::n_settingClick)));
}

void OptionPanel::Close(bool direct) {
    PortraitLandscapePanel::Close(direct);
    if (_themeSubscribed) {
        // Takes the same object and method as the registration in Open, which it has to undo.
        MsgEventSystem::instance().Cancle<ThemeEvent>(SharedSelf<OptionPanel>(),
                                                      &OptionPanel::OnThemeChanged);
        _themeSubscribed = false;
    }
}

void OptionPanel::RefreshView(const engine::Ref<OptionPanelView>& fromView,
                              const engine::Ref<OptionPanelView>& toView) {
    PortraitLandscapePanel::RefreshView(fromView, toView);
    // A close button hidden in the old view stays hidden in the new one after a turn.
    if (fromView && toView && fromView->close_button && toView->close_button)
        toView->close_button->GetGameObject()->SetActive(
            fromView->close_button->GetGameObject()->ActiveSelf());
    InitThemeIcon();
}

// The purchase's or the restore's answer, and every opening: the switch shows what is owned.
void OptionPanel::RefreshNoAdsBtn(bool) {
    // The parameter is not used; ownership is asked anew. After a purchase that did not go
    // through, owned is false and InitValue(false, true) puts the switch back to off.
    const bool owned = Kuzo::KuzoSDK::UserHasRemoveAds();
    if (_view && _view->noAds_switchbutton) _view->noAds_switchbutton->InitValue(owned, !owned);
    // Doing this here covers both a purchase or restore that has just succeeded and an opening by
    // a player who already owns the removal.
    if (owned) Kuzo::BannerAds::HideBanner();
}

void OptionPanel::InitThemeIcon() {
    if (!_view || !_archive) return;
    auto icons = atlas();
    auto show = [&](const engine::Ref<engine::Image>& image, const std::string& name) {
        // An empty name leaves the picture as it is.
        if (image && !name.empty()) image->SetSprite(Zanvo::ZExtends::GetSpriteOrFallback(icons, name));
    };
    // Each kind of style names its picture in a different field: icon for the background,
    // spriteName for the card back, smallIcon for the card front.
    if (auto row = _archive->GameBgDataDict()->curStyleRowData()) show(_view->background_image, row->icon);
    if (auto row = _archive->cardBackStyleDataDict()->curStyleRowData())
        show(_view->cardback_image, row->spriteName);
    if (auto row = _archive->cardFrontStyleDataDict()->curStyleRowData())
        show(_view->cardfront_image, row->smallIcon);
}

void OptionPanel::OnThemeChanged(const ThemeEvent&) {
    InitThemeIcon();
}

void OptionPanel::OnRemoveAds(bool value) {
    PlayClickSound();
    // Only switching on without ownership starts a purchase; the click is heard in either case.
    if (!value || Kuzo::KuzoSDK::UserHasRemoveAds()) return;
    // The shop can answer after the panel is gone, so the callback holds it weakly.
    std::weak_ptr<OptionPanel> weak = SharedSelf<OptionPanel>();
    auto answer = [weak](bool result) {
        if (auto self = weak.lock()) self->RefreshNoAdsBtn(result);
    };
    Kuzo::IapProduct::RemoveAds.Buy(answer);
}

void OptionPanel::OnHintChanged(bool value) {
    PlayClickSound();
    if (_archive) _archive->playerData()->SetHint(value);
}

// Only switching the sound on is heard.
void OptionPanel::OnSoundChanged(bool value) {
    // Stored before the click is played, unlike in the other switch handlers, so that the click is
    // judged by the new value.
    if (_archive) _archive->playerData()->SetSound(value);
    PlayClickSound();
}

void OptionPanel::OnGameScoreChanged(bool value) {
    PlayClickSound();
    if (_archive) _archive->playerData()->ShowGameScore().value(value);
}

void OptionPanel::OnGameTimeMoveChanged(bool value) {
    PlayClickSound();
    if (_archive) _archive->playerData()->ShowGameTimeMove().value(value);
}

void OptionPanel::OnGameFailTipChanged(bool value) {
    PlayClickSound();
    if (_archive) _archive->playerData()->gameFailTip(value);
}

void OptionPanel::OnAutoCollectChanged(bool value) {
    PlayClickSound();
    if (_archive) _archive->playerData()->autoCollect(value);
}

void OptionPanel::OnSetFlop1(bool isOn) {
    // When one toggle of a choice goes on, another may go off and report too. Only the one going
    // on is handled, so the click and the save happen once; the hand, screen and score handlers
    // below keep the same rule.
    if (!isOn) return;
    PlayClickSound();
    if (_archive) _archive->playerData()->SetDrawType(EDrawType::One);
}

void OptionPanel::OnSetFlop3(bool isOn) {
    if (!isOn) return;
    PlayClickSound();
    if (_archive) _archive->playerData()->SetDrawType(EDrawType::Three);
}

void OptionPanel::OnSetHandLeft(bool isOn) {
    if (!isOn) return;
    PlayClickSound();
    if (_archive) _archive->playerData()->SetHandType(EHandType::Left);
}

void OptionPanel::OnSetHandRight(bool isOn) {
    if (!isOn) return;
    PlayClickSound();
    if (_archive) _archive->playerData()->SetHandType(EHandType::Right);
}

void OptionPanel::OnSetScreenAuto(bool isOn) {
    if (!isOn) return;
    PlayClickSound();
    // The orientation choices go to the rotation module, while the other settings are written to
    // the player data directly.
    if (auto rotate = Zanvo::Z::Module<ScreenRotateModule>()) rotate->SetAuto();
}

void OptionPanel::OnSetLandscape(bool isOn) {
    if (!isOn) return;
    PlayClickSound();
    if (auto rotate = Zanvo::Z::Module<ScreenRotateModule>()) rotate->SetScreenLandscape();
}

void OptionPanel::OnSetPortrait(bool isOn) {
    if (!isOn) return;
    PlayClickSound();
    if (auto rotate = Zanvo::Z::Module<ScreenRotateModule>()) rotate->SetScreenPortrait();
}

// The mode is stored before the question is asked, so it stays chosen whatever the answer; OK only
// decides what happens to the current deal.
void OptionPanel::SetScoreMode(EGameScoreMode mode) {
    PlayClickSound();
    if (_archive) _archive->playerData()->gameScoreMode(mode);
    CheckScoreModeChangeNotice();
}

void OptionPanel::OnSetScoreNormal(bool isOn) {
    if (isOn) SetScoreMode(EGameScoreMode::Normal);
}

void OptionPanel::OnSetScoreVegas(bool isOn) {
    if (isOn) SetScoreMode(EGameScoreMode::Vegas);
}

void OptionPanel::OnSetScoreVegasComulative(bool isOn) {
    if (isOn) SetScoreMode(EGameScoreMode::Vegas_Cumulative);
}

void OptionPanel::CheckScoreModeChangeNotice() {
    // The question follows each choice of a mode, with or without a game in progress;
    // OnChangeNewScoreModeGame tells these cases apart after OK.
    auto arg = DialogArg::ScoreModeChanged();
    std::weak_ptr<OptionPanel> weak = SharedSelf<OptionPanel>();
    arg->okCallback = [weak] {
        if (auto self = weak.lock()) self->OnChangeNewScoreModeGame();
    };
    DialogPanel::ShowDialog(arg);
}

void OptionPanel::OnChangeNewScoreModeGame() {
    auto module = PlayModule();
    auto manager = module ? module->PlayManager() : nullptr;
    // NewLayout stands last because it acts: it is tried only during a game, and if it returns
    // false the code goes on to the saved deal below.
    if (module && manager && module->inGaming() && manager->NewLayout()) {
        if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<OptionPanel>(false);
        return;
    }
    // No deal on the table: the saved main deal counts as lost and is cleared.
    if (!_archive) return;
    auto saved = _archive->mainGamePlayData();
    // The loss is recorded with the saved deal's own mode, score mode, score and steps, so this
    // must come before Clear.
    _archive->GamePlayRecord()->OnGameFail(saved->mode(), saved->scoreMode(), saved->score, saved->step);
    saved->Clear();
}

void OptionPanel::OpenThemes(EThemeType type) {
    // The type travels as the open argument. The screen is reached through its link, so this code
    // needs no knowledge of the theme panel's class.
    FeatureLinks::Open(FeatureLinks::themePanel, {type});
}

void OptionPanel::OnClickBackground() {
    OpenThemes(EThemeType::GameBG);
}

void OptionPanel::OnClickCardFront() {
    OpenThemes(EThemeType::CardFront);
}

void OptionPanel::OnClickCardBack() {
    OpenThemes(EThemeType::CardBack);
}

void OptionPanel::OnClickHelp() {
    PlayClickSound();
    // Opens without closing the settings; the language and statistics buttons do the same.
    if (auto ui = Zanvo::Z::UIModule()) ui->OpenPanel<HowToPlayPanel>(false);
}

void OptionPanel::OnClickLanguage() {
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->OpenPanel<LanguagePanel>(false);
}

void OptionPanel::OnClickData() {
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->OpenPanel<RecordPanel>(false);
}

void OptionPanel::OnClickContact() {
    PlayClickSound();
    Kuzo::KuzoSDK::Invoke(kContactRequest, "");
}

void OptionPanel::OnClickRate() {
    PlayClickSound();
    Kuzo::KuzoSDK::Invoke(kRateRequest, "");
}

void OptionPanel::OnClickRestore() {
    std::weak_ptr<OptionPanel> weak = SharedSelf<OptionPanel>();
    // Shares the answer path of a purchase: whatever the result, RefreshNoAdsBtn asks for the
    // ownership again.
    Kuzo::KuzoSDK::IapRestore([weak](bool result) {
        if (auto self = weak.lock()) self->RefreshNoAdsBtn(result);
    });
}

void OptionPanel::OnClickClose() {
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<OptionPanel>(false);
}

}  // namespace solitaire
