// OptionPanel: the settings screen. Each control mirrors one preference of PlayerData (or the sound volume,
// the stored orientation, the remove-ads purchase) and writes it at once; the scoring mode asks whether to
// deal anew. Shortcuts open the theme screen on a kind (showing the three themes in use), the help, language
// and statistics screens, the contact mail and the store rating. A daily challenge or puzzle deal hides the
// draw and scoring options, which it does not use.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/records/game_enums.h"
#include "app/records/theme_data.h"
#include "app/tables/e_text.h"
#include "app/ui/portrait_landscape_panel.h"
#include "app/ui/switch_button.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/ui/z_view.h"

namespace solitaire {

// A forward declaration is enough here, because the header holds the archive only through a
// shared_ptr.
class Archive;

// Holds the references to one laid-out copy of the settings screen and no behaviour. OptionPanel
// works with a from-view and a to-view when the layout changes, so anything that must survive the
// change belongs in the panel or in the preferences, not here.
class OptionPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    // One caption per entry of OptionPanel::kCaptions.
    std::vector<engine::Ref<engine::Text>> caption_texts;
    engine::Ref<SwitchButton> noAds_switchbutton;
    engine::Ref<SwitchButton> hint_switchbutton;
    engine::Ref<SwitchButton> autoWin_switchbutton;
    engine::Ref<SwitchButton> failTip_switchbutton;
    engine::Ref<SwitchButton> autoCollect_switchbutton;
    engine::Ref<SwitchButton> sound_switchbutton;
    engine::Ref<SwitchButton> gameScore_switchbutton;
    engine::Ref<SwitchButton> gameTimeMove_switchbutton;
    // The draw, hand, orientation and scoring choices use one toggle per value instead of a
    // switch. Exactly one toggle of a group should be on, matching the stored preference.
    engine::Ref<engine::Toggle> flop1_toggle;
    engine::Ref<engine::Toggle> flop3_toggle;
    engine::Ref<engine::Toggle> handL_toggle;
    engine::Ref<engine::Toggle> handR_toggle;
    engine::Ref<engine::Toggle> lands_toggle;
    engine::Ref<engine::Toggle> portrait_toggle;
    engine::Ref<engine::Toggle> auto_toggle;
    engine::Ref<engine::Toggle> scoreNormal_toggle;
    engine::Ref<engine::Toggle> scoreVegas_toggle;
    engine::Ref<engine::Toggle> scoreVegasComulative_toggle;
    engine::Ref<engine::Button> background_button;
    // Each image carries a button.
    engine::Ref<engine::Image> background_image;
    engine::Ref<engine::Image> cardfront_image;
    engine::Ref<engine::Image> cardback_image;
    engine::Ref<engine::Button> help_button;
    engine::Ref<engine::Button> language_button;
    engine::Ref<engine::Button> data_button;
    engine::Ref<engine::Button> contact_button;
    engine::Ref<engine::Button> rate_button;
    engine::Ref<engine::Button> restore_button;
    engine::Ref<engine::Button> close_button;
    // A GameObject instead of a control, so that the block with its captions and toggles can be
    // shown or hidden in one call.
    engine::Ref<engine::GameObject> flop_obj;
    engine::Ref<engine::GameObject> scoreMode_obj;

    // Repeats the members above name for name and in the same order. Keep the two lists in step
    // when a control is added, renamed or removed.
    ENGINE_FIELDS(title_text, caption_texts, noAds_switchbutton, hint_switchbutton, autoWin_switchbutton,
                  failTip_switchbutton, autoCollect_switchbutton, sound_switchbutton, gameScore_switchbutton,
                  gameTimeMove_switchbutton, flop1_toggle, flop3_toggle, handL_toggle, handR_toggle,
                  lands_toggle, portrait_toggle, auto_toggle, scoreNormal_toggle, scoreVegas_toggle,
                  scoreVegasComulative_toggle, background_button, background_image, cardfront_image,
                  cardback_image, help_button, language_button, data_button, contact_button, rate_button,
                  restore_button, close_button, flop_obj, scoreMode_obj)

    static void RegisterType();
};

// The bool handlers below receive the new state of their control, while the click handlers take
// nothing. Several narrow handlers stand beside one private helper that takes the value as an
// argument, such as OpenThemes for a theme kind and SetScoreMode for a scoring mode.
class OptionPanel : public PortraitLandscapePanel<OptionPanelView> {
public:
    static constexpr int kContactRequest = 519;
    static constexpr int kRateRequest = 517;
    // The captions in template order (the title is separate).
    static constexpr std::array<EText, 26> kCaptions = {EText::NoAds,
                                                        EText::AutoHint,
                                                        EText::AutoComplete,
                                                        EText::GameFailTip,
                                                        EText::AutoCollect,
                                                        EText::Sound,
                                                        EText::ShowScore,
                                                        EText::TimeAndMove,
                                                        EText::Draw,
                                                        EText::OneCard,
                                                        EText::ThreeCard,
                                                        EText::Handed,
                                                        EText::Left,
                                                        EText::Right,
                                                        EText::Orientation,
                                                        EText::ScoreMode,
                                                        EText::ScoreNomal,
                                                        EText::ScoreVegas,
                                                        EText::ScoreVegasComulative,
                                                        EText::Background,
                                                        EText::How2PlayTitle,
                                                        EText::Language,
                                                        EText::Data,
                                                        EText::ContactUs,
                                                        EText::RateUs,
                                                        EText::Restore};

    OptionPanel();

    void ZStart() override;
    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void Opened() override;
    void Close(bool direct) override;

    void InitOption();
    void InitThemeIcon();
    void RefreshNoAdsBtn(bool result);
    void CheckScoreModeChangeNotice();
    void OnChangeNewScoreModeGame();
    void OnThemeChanged(const ThemeEvent& ev);

    void OnRemoveAds(bool value);
    void OnHintChanged(bool value);
    void OnSoundChanged(bool value);
    void OnGameScoreChanged(bool value);
    void OnGameTimeMoveChanged(bool value);
    void OnGameFailTipChanged(bool value);
    void OnAutoCollectChanged(bool value);
    // Switching from one card to three changes two toggles, one going off and one going on. The
    // isOn argument lets a handler tell the chosen toggle from the one just left, which must not
    // write its own value.
    void OnSetFlop1(bool isOn);
    void OnSetFlop3(bool isOn);
    void OnSetHandLeft(bool isOn);
    void OnSetHandRight(bool isOn);
    // Three toggles share one setting here, so a change again involves the toggle switched on and
    // the one switched off.
    void OnSetScreenAuto(bool isOn);
    void OnSetLandscape(bool isOn);
    void OnSetPortrait(bool isOn);
    // The three scoring modes exclude one another. Unlike the other groups, a change here can lead
    // to a question about the running deal.
    void OnSetScoreNormal(bool isOn);
    void OnSetScoreVegas(bool isOn);
    void OnSetScoreVegasComulative(bool isOn);
    void OnClickBackground();
    void OnClickCardFront();
    void OnClickCardBack();
    void OnClickHelp();
    void OnClickLanguage();
    void OnClickData();
    void OnClickContact();
    void OnClickRate();
    void OnClickRestore();
    // PreviewPanel can also ask the UI module to close this screen, so closing work belongs in
    // Close and not in this click handler.
    void OnClickClose();

protected:
    // InitView and ReleaseView are a pair: whatever the first attaches to the current view, the
    // second has to detach.
    void InitView() override;
    void ReleaseView() override;
    // Captions pair with kCaptions by index: caption_texts[8] takes EText::Draw and
    // caption_texts[25], the last, takes EText::Restore. An entry inserted in the middle shifts
    // the ones after it, so the view's list must change with it.
    void InitLanguageText(const engine::Ref<OptionPanelView>& view) override;
    // Called with the view being left and the view being entered. The entered view may still show
    // old values, so its controls need setting from the stored preferences.
    void RefreshView(const engine::Ref<OptionPanelView>& fromView,
                     const engine::Ref<OptionPanelView>& toView) override;

private:
    // One method with a flag covers binding and unbinding, which keeps the two lists of controls
    // from drifting apart.
    void BindView(bool on);
    void OpenThemes(EThemeType type);
    void SetScoreMode(EGameScoreMode mode);

    // Shared ownership keeps the archive alive for as long as this panel holds the pointer.
    std::shared_ptr<Archive> _archive;
    // Starts false and records whether the theme listener is attached, so that a repeated open or
    // close neither doubles nor wrongly removes it.
    bool _themeSubscribed = false;
};

}  // namespace solitaire
