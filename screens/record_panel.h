// RecordPanel: the player's play statistics, from the shown copies of the play record (which the clear
// resets while the real counters stay) and the daily challenge's total of crowns. Clearing asks first.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/tables/e_text.h"
#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class RecordPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Text> heading_text;
    engine::Ref<engine::Button> clear_button;
    engine::Ref<engine::Text> clear_text;
    engine::Ref<engine::Button> close_button;
    // One caption and one value per statistic, in the order of kCaptions.
    std::vector<engine::Ref<engine::Text>> caption_texts;
    std::vector<engine::Ref<engine::Text>> value_texts;

    ENGINE_FIELDS(title_text, heading_text, clear_button, clear_text, close_button, caption_texts,
                  value_texts)

    static void RegisterType();
};

class RecordPanel : public PortraitLandscapePanel<RecordPanelView> {
public:
    static constexpr std::array<EText, 10> kCaptions = {
        EText::WinRate,         EText::Played,         EText::Victory_Data, EText::MaxWinStreak,
        EText::MinMoves,        EText::MinTime,        EText::BestScore,    EText::TotalScore,
        EText::VegasComulative, EText::ChallengeMedals};

    RecordPanel();

    // A win rate (wins per deal) as a percentage with two decimals: "43.75%".
    static std::string FormatRate(float rate);
    // A play time in whole seconds: "mm:ss" below an hour, "h:mm:ss" from an hour on; below 0 reads 0.
    static std::string FormatTime(int seconds);
    // The shown values, in the order of kCaptions.
    static std::array<std::string, 10> Values();

    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void Opened() override;

    void CheckClearDataNotice();
    void OnClickClear();
    void OnClickClose();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<RecordPanelView>& view) override;
    void RefreshView(const engine::Ref<RecordPanelView>& from,
                     const engine::Ref<RecordPanelView>& to) override;

private:
    // Wires (on) or unwires every button of the current view.
    void BindView(bool on);
};

}  // namespace solitaire
