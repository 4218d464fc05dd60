/*
 * Collects ten statistics as formatted strings and writes them into the value texts of the current
 * view. Values reads the archive and knows nothing of the view; RefreshView pairs its strings with
 * the texts by index. That happens on opening, after a clear and when the base panel asks for it.
 * The clear button only opens a confirmation dialog, whose OK callback leads to OnClickClear.
 */
#include "screens/record_panel.h"

#include <algorithm>
#include <cstdio>

#include "app/archive/archive.h"
#include "app/records/daily_challenge_data.h"
#include "app/records/game_play_record.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "engine/assets/component_types.h"
#include "framework/entry/z.h"
#include "screens/click_sound.h"
#include "screens/dialog_panel.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/operations/kzc_ops_node.h"

namespace solitaire {

void RecordPanelView::RegisterType() {
    engine::ComponentTypes::Register<RecordPanelView>("RecordPanelView");
}

RecordPanel::RecordPanel() : PortraitLandscapePanel(Tools::GetAddress("recordPanel", EAsset::Panel)) {}

std::string RecordPanel::FormatRate(float rate) {
    char text[32];
    // The rate is a fraction: 0.5 becomes 50.0 and prints as "50.00%", the doubled percent sign
    // giving a literal one.
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(rate) * 100.0);
    return text;
}

std::string RecordPanel::FormatTime(int seconds) {
    // Clamping first keeps minus signs out of the fields. 3725 gives 3725 / 3600 = 1, 62 % 60 = 2
    // and 3725 % 60 = 5, so "1:02:05"; 3599 is still below the hour and gives "59:59".
    seconds = std::max(0, seconds);
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::array<std::string, 10> RecordPanel::Values() {
    std::array<std::string, 10> values;
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    auto record = archive ? archive->GamePlayRecord() : nullptr;
    // Without an archive or a record the ten strings stay empty, which blanks the value texts.
    if (!record) return values;
    // A negative count of moves is shown as "-", while a negative time goes through FormatTime and
    // reads "00:00".
    const int moves = record->VicMinMoves(false);
    auto daily = archive->DailyChallengeData();
    // The order must follow kCaptions, since caption and value are matched by index alone.
    values = {FormatRate(record->VicRate(false)),
              std::to_string(record->TotalPlay(false)),
              std::to_string(record->TotalVictory(false)),
              std::to_string(record->MaxWinStreak(false)),
              moves < 0 ? std::string("-") : std::to_string(moves),
              FormatTime(record->VicMinTimes(false)),
              std::to_string(record->VicMaxScore(false)),
              std::to_string(record->TotalScore(false)),
              std::to_string(record->VegasComulativeScore(false)),
              std::to_string(daily ? daily->_totalCrowns : 0)};
    return values;
}

void RecordPanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    RefreshView(nullptr, nullptr);
}

void RecordPanel::Opened() {
    PortraitLandscapePanel::Opened();
    Kuzo::KuzoSDK::AdNgsShow(std::string(Kuzo::NameOf(Kuzo::KZCOPSNode::n_statisticClick)));
}

void RecordPanel::CheckClearDataNotice() {
    auto arg = DialogArg::ClearDataDialog();
    // The dialog's callback holds the panel weakly, so it does not keep the panel alive and does
    // nothing once the panel is gone.
    std::weak_ptr<RecordPanel> weak = SharedSelf<RecordPanel>();
    arg->okCallback = [weak] {
        if (auto self = weak.lock()) self->OnClickClear();
    };
    DialogPanel::ShowDialog(arg);
}

void RecordPanel::OnClickClear() {
    PlayClickSound();
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (archive && archive->GamePlayRecord()) archive->GamePlayRecord()->ClearData();
    // The texts still hold the figures from before the clear until they are written again.
    RefreshView(nullptr, nullptr);
}

void RecordPanel::OnClickClose() {
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<RecordPanel>(false);
}

void RecordPanel::BindView(bool on) {
    auto self = SharedSelf<RecordPanel>();
    BindClick(_view->clear_button, self, &RecordPanel::CheckClearDataNotice, on);
    BindClick(_view->close_button, self, &RecordPanel::OnClickClose, on);
}

void RecordPanel::InitView() {
    BindView(true);
}

void RecordPanel::ReleaseView() {
    BindView(false);
}

void RecordPanel::InitLanguageText(const engine::Ref<RecordPanelView>& view) {
    if (view->title_text) view->title_text->SetText(LanguageText(EText::Data));
    if (view->heading_text) view->heading_text->SetText(LanguageText(EText::BestRecord));
    if (view->clear_text) view->clear_text->SetText(LanguageText(EText::ClearData));
    // Stopping at the shorter list lets a view have fewer caption texts than there are statistics.
    for (size_t i = 0; i < kCaptions.size() && i < view->caption_texts.size(); ++i)
        if (auto& caption = view->caption_texts[i]) caption->SetText(LanguageText(kCaptions[i]));
}

// Fills every value on the current view; the views passed are not read.
void RecordPanel::RefreshView(const engine::Ref<RecordPanelView>&, const engine::Ref<RecordPanelView>&) {
    if (!_view) return;
    const auto values = Values();
    for (size_t i = 0; i < values.size() && i < _view->value_texts.size(); ++i)
        if (auto& value = _view->value_texts[i]) value->SetText(values[i]);
}

}  // namespace solitaire
