// CardTable: the card table driven the way the game controller drives it, for tests and benchmarks while
// the game has no controller of its own: after the real launch it makes the desk, the 13 piles, the 52 cards
// and 13 tip cards and the card input, places the piles after every layout, deals fixed layouts, and turns
// taps, drops and stock clicks into moves through the piles' operations (destinations chosen by the rules'
// pile checks, as the move rules choose them). Input is refused while a move settles.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "framework/core/z_logic.h"
#include "game/cards/card.h"
#include "game/desk/game_desk.h"
#include "game/input/card_operate_handle.h"
#include "game/piles/card_collect_slot.h"
#include "game/piles/card_deck_slot.h"
#include "game/piles/card_draw_slot.h"
#include "game/piles/card_site_slot.h"
#include "tests/support/test_app.h"

namespace testing_support {

// Runs the program's real launch on the built content (panels, modules, sheets, the entry from its
// template) until the launch has completed, the orientation following the window. False when it does not
// within the frames given.
bool LaunchGame(TestApp& app, int maxFrames = 3000);

class CardTable : public Zanvo::ZLogic {
public:
    using CardPtr = std::shared_ptr<solitaire::Card>;
    using SlotPtr = std::shared_ptr<solitaire::BaseSlot>;

    // Settle times of a move: the source's re-sort and the destination's.
    static constexpr float kSourceSortTime = 0.15f;
    static constexpr float kSettleTime = 0.2f;

    // Makes the table (driven each frame by a host object) and steps until every card object exists and
    // the desk has laid out its view. Null when that does not happen.
    static std::shared_ptr<CardTable> Build(TestApp& app, int maxFrames = 600);

    void ZUpdate() override;
    void ZDestroy() override;

    // Columns bottom first and the stock top first, by save codes (negative: face down); every other card
    // stays hidden. Cards are placed at once, or flown from the stock with the deal's tweens.
    void Deal(const std::vector<std::vector<int>>& sites, const std::vector<int>& stock,
              bool animate = false);
    // The fixed deal of the tests: columns of 1..7 cards with the top card face up, the rest in the stock.
    void DealStandard(bool animate = false);
    // A won table: every card face up on its suit's foundation, Ace to King.
    void DealAllCollected();
    // Moves cards between piles the way every move is made: taken off, put on, the exposed column card
    // turned up, both piles settled; input comes back when the destination has settled.
    void Move(const SlotPtr& from, const SlotPtr& to, const solitaire::CardList& cards);
    void ClickDeck();

    // Every pile, tableau first (index 0 leftmost), then the foundations, the waste and the stock.
    std::vector<SlotPtr> Piles() const;
    CardPtr CardOf(int code) const;
    // The screen point (pixels from the bottom-left) of a world point through the desk camera.
    engine::Vector2 ScreenOf(engine::Vector3 world) const;
    void Step(int frames) { app_->StepFrames(frames); }
    // Steps until no card moves and input is allowed again.
    bool Settle(int maxFrames = 240);

    std::shared_ptr<solitaire::GameDesk> desk;
    std::vector<std::shared_ptr<solitaire::CardSiteSlot>> sites;
    std::vector<std::shared_ptr<solitaire::CardCollectSlot>> collects;
    std::shared_ptr<solitaire::CardDrawSlot> draw;
    std::shared_ptr<solitaire::CardDeckSlot> deck;
    std::vector<CardPtr> cards, tips;
    std::unique_ptr<solitaire::CardOperateHandle> input;
    bool allowOperate = false;
    int drawCount = 1;

    // What the table saw.
    int taps = 0, drops = 0, tapEmpties = 0, deckClicks = 0, layouts = 0, operateStarts = 0;
    // Called after each layout the desk reports, once the piles are placed.
    std::function<void()> onViewInit;

private:
    void OnDeskLoaded();
    void OnAtlasLoaded(const std::shared_ptr<engine::SpriteAtlas>& atlas);
    void OnCardLoaded();
    void OnDeskViewInit();
    void OnTapCards(const SlotPtr& from, const solitaire::CardList& list);
    void OnDropCards(const SlotPtr& from, const solitaire::CardList& list);
    void ScaleCards();
    void SettleInto(const SlotPtr& to, float duration);

    TestApp* app_ = nullptr;
    engine::AssetHandle<engine::SpriteAtlas> atlasHandle_;
    std::map<int, CardPtr> code2Card_;
    int loadedCards_ = 0;
    engine::Ref<engine::GameObject> host_;
};

}  // namespace testing_support
