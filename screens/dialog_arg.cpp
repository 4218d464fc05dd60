/*
 * Builds dialog requests and turns their text ids into words. Texts are looked up when asked for,
 * not when the request is made, so a shared request follows a later change of language. An id of 0
 * passed for Cancel ends as an empty text, which makes the dialog hide that button.
 */
#include "screens/dialog_arg.h"

#include "app/tables/e_text.h"
#include "engine/app/app.h"
#include "framework/core/z_tools.h"

namespace solitaire {
namespace {

constexpr int Id(EText text) {
    return static_cast<int>(text);
}

}  // namespace

DialogArg::DialogArg(int title, int msg, int ok, int cancle)
    : titleId(title), msgId(msg), okId(ok), cancleId(cancle) {}

std::string DialogArg::Text(int id) {
    return id <= 0 ? std::string() : Zanvo::ZTools::GetLanguageText(id);
}

const std::shared_ptr<DialogArg>& DialogArg::ErrorDialog() {
    // Made on the first call and kept for the whole run, so a callback set on it stays set for
    // later callers until it is replaced.
    static const auto arg =
        std::make_shared<DialogArg>(Id(EText::DialogTitle), Id(EText::ErrorMsg), Id(EText::YES), 0);
    return arg;
}

const std::shared_ptr<DialogArg>& DialogArg::QuitAppDialog() {
    static const auto arg = [] {
        auto a = std::make_shared<DialogArg>(Id(EText::QuitAppTitle), Id(EText::QuitAppMsg),
                                             Id(EText::QuitAppOk), 0);
        // Set once, when the request is first made; a caller that replaces it removes the quit for
        // the rest of the run.
        a->okCallback = [] {
            if (auto* app = engine::App::Current()) app->Quit();
        };
        return a;
    }();
    return arg;
}

const std::shared_ptr<DialogArg>& DialogArg::LevelUnlockTheme() {
    static const auto arg = std::make_shared<DialogArg>(Id(EText::DialogTitle), Id(EText::LevelUnlockTip),
                                                        Id(EText::YES), Id(EText::Cancel));
    return arg;
}

std::shared_ptr<DialogArg> DialogArg::ScoreModeChanged() {
    return std::make_shared<DialogArg>(Id(EText::DialogTitle), Id(EText::ScoreModeChangeMsg), Id(EText::YES),
                                       Id(EText::Cancel));
}

std::shared_ptr<DialogArg> DialogArg::ClearDataDialog() {
    return std::make_shared<DialogArg>(Id(EText::DialogTitle), Id(EText::ClearDataNotice), Id(EText::YES),
                                       Id(EText::Cancel));
}

std::shared_ptr<DialogArg> DialogArg::VegasDeskTip(Callback onclose) {
    auto arg = std::make_shared<DialogArg>(Id(EText::DialogTitle), Id(EText::VegasDeskTipMsg),
                                           Id(EText::VegasDeskTipOk), 0);
    // OK in the dialog also goes through its close step, so this runs for either button.
    arg->closeCallback = std::move(onclose);
    return arg;
}

}  // namespace solitaire
