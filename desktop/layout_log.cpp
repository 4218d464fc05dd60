/*
 * Builds one text line of the whole screen at the end of the frame and logs it once it has stopped
 * changing. LayoutLog starts the line with the screen size, then TableEntries and ButtonEntries
 * append to the same string through Entry, so a moved card, a changed button or a resized window
 * all show up as a different text. Comparing texts is the only test for movement. InstallLayoutLog
 * ties the logger to the app's frame loop, and LayoutLogOption reads the switch that asks for it.
 */
#include "desktop/layout_log.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "framework/entry/z.h"
#include "game/cards/card.h"
#include "game/data/game_play_module.h"
#include "game/desk/game_desk.h"
#include "game/flow/game_play_manager.h"
#include "game/piles/card_collect_slot.h"
#include "game/piles/card_deck_slot.h"
#include "game/piles/card_draw_slot.h"
#include "game/piles/card_site_slot.h"

namespace desktop {
namespace {

// Frames the layout must stay the same before it is logged: the screen has stopped moving.
constexpr int kSettledFrames = 3;

// " | kind name x y", the point turned from the engine's bottom-left origin to the window's top-left.
void Entry(std::string& out, const char* kind, const std::string& name, engine::Vector2 screen, int height) {
    out += " | ";
    out += kind;
    out += ' ';
    out += name;
    out += ' ';
    out += std::to_string(static_cast<int>(std::lround(screen.x)));
    out += ' ';
    // The y axis is flipped after rounding: with a height of 720, a point at y 200.4 rounds to 200
    // and is written as 520. Whole pixels also keep movements too small to change the rounded
    // value out of the text.
    out += std::to_string(height - static_cast<int>(std::lround(screen.y)));
}

// The piles' places, each followed by its cards by save code (negative face down), bottom first.
void TableEntries(std::string& out, int height) {
    auto module = Zanvo::Z::Module<solitaire::GamePlayModule>();
    auto manager = module ? module->PlayManager() : nullptr;
    auto desk = manager ? manager->desk() : nullptr;
    auto camera = desk ? desk->Camera() : engine::Ref<engine::Camera>();
    // Until the module, manager, desk, camera and these two slots all exist, the table adds
    // nothing and the line holds just the screen size and the buttons.
    if (!camera || !manager->deckSlot() || !manager->drawSlot()) return;
    auto screen = [&](engine::Vector3 world) {
        auto p = camera->WorldToScreenPoint(world);
        return engine::Vector2{p.x, p.y};
    };
    // During the win show the cards fly; the piles are listed without them, so the screen can settle.
    const bool cards = manager->state() != solitaire::GamePlayManager::EGameState::WinAnim;
    auto pile = [&](const std::string& name, const solitaire::BaseSlot& slot) {
        Entry(out, "pile", name, screen(slot.originPos()), height);
        if (!cards) return;
        // The sign of a code carries the face, so the lookup uses the absolute value while the
        // entry prints the code as it is: -12 finds card 12 and is listed as "card -12". A code
        // without a card is skipped.
        for (int code : slot.GetDataList())
            if (auto card = manager->getCardByCode(std::abs(code)))
                Entry(out, "card", std::to_string(code), screen(card->position()), height);
    };
    pile("stock", *manager->deckSlot());
    pile("waste", *manager->drawSlot());
    for (size_t i = 0; i < manager->collectSlots().size(); ++i)
        pile("foundation" + std::to_string(i), *manager->collectSlots()[i]);
    for (size_t i = 0; i < manager->siteSlots().size(); ++i)
        pile("column" + std::to_string(i), *manager->siteSlots()[i]);
}

// Buttons that a click at their centre reaches: on screen, enabled, interactable and on top there.
void ButtonEntries(engine::App& app, std::string& out, int height) {
    auto* ui = app.FindService<engine::UISystem>();
    if (!ui) return;
    std::vector<engine::RaycastResult> hits;
    for (const auto& root : app.GetScene().Roots()) {
        for (const auto& button : root->GetComponentsInChildren<engine::Selectable>()) {
            if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
            auto go = button->GetGameObject();
            auto at = go ? ui->ScreenPointOf(*go) : std::nullopt;
            // The right and bottom edges are exclusive: on a screen 1280 wide, x 1279 is inside
            // and 1280 is not.
            if (!at || at->x < 0 || at->y < 0 || at->x >= app.ScreenWidth() || at->y >= height) continue;
            // The vector is reused from button to button, so it is emptied first; the front hit
            // must belong to this button's point.
            hits.clear();
            ui->RaycastAll(*at, hits);
            if (hits.empty() || !hits.front().gameObject) continue;
            auto top = hits.front().gameObject;
            bool reached = false;
            // Climbs from the topmost hit through its parents. A label lying on the button leads
            // up to the button and counts as reaching it; a panel covering the button has other
            // ancestors and does not.
            for (auto g = top; g && !reached; g = g->Parent())
                reached = g == go;
            if (reached) Entry(out, "button", go->Path(), *at, height);
        }
    }
}

// Compares each frame's text with the one before. It keeps a reference to the app, which must
// outlive it.
class LayoutLog {
public:
    explicit LayoutLog(engine::App& app) : app_(app) {}

    void EndOfFrame() {
        const int height = app_.ScreenHeight();
        std::string text =
            "Layout: screen " + std::to_string(app_.ScreenWidth()) + " " + std::to_string(height);
        TableEntries(text, height);
        ButtonEntries(app_, text, height);
        // A change restarts the count: if frame 1 brings a new text and frames 2, 3 and 4 repeat
        // it, the line is logged in frame 4.
        if (text != last_) {
            last_ = std::move(text);
            same_ = 0;
            return;
        }
        // Testing for equality makes this true in a single frame of a still period, however long
        // it lasts. The comparison with logged_ keeps a screen that moved and came back to the
        // same layout from being logged twice.
        if (++same_ == kSettledFrames && last_ != logged_) {
            logged_ = last_;
            engine::Log::Info(logged_);
        }
    }

private:
    engine::App& app_;
    // last_ is the text of the previous frame, logged_ the last one written to the log. Both start
    // empty, so the first frame counts as a change.
    std::string last_, logged_;
    int same_ = 0;
};

}  // namespace

LayoutLogOption LayoutLogOption::Take(std::vector<std::string>& args) {
    LayoutLogOption option;
    auto it = std::find(args.begin(), args.end(), "--log-layout");
    if (it == args.end()) return option;
    option.on = true;
    args.erase(it);
    return option;
}

std::string LayoutLogOption::Usage() {
    return "  --log-layout          log the piles, cards and clickable buttons once the screen settles\n";
}

void InstallLayoutLog(engine::App& app) {
    // The callback's copy of the shared pointer is what keeps the logger alive after this function
    // returns.
    auto log = std::make_shared<LayoutLog>(app);
    app.AddSystem(engine::Phase::EndOfFrame, [log] { log->EndOfFrame(); });
}

}  // namespace desktop
