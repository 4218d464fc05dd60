/*
 * Builds a playable table from the game's real desk, piles, cards and input handler, with a small
 * set of moves in place of the game controller. Loading runs through callbacks: the loaded desk
 * leads to the piles and the atlas, the atlas to the cards, and the last card to the input
 * handler, while Build steps frames until all are there. From then on each frame feeds the input,
 * whose taps and drops pick a target pile and end in Move. The flag allowOperate ties this
 * together: a move clears it, the end of the settling animation sets it again, and Settle waits
 * for that.
 */
#include "tests/desktop/card_table.h"

#include <algorithm>

#include "app/archive/archive.h"
#include "app/ui/launch_panel.h"
#include "app/ui/ui_module.h"
#include "desktop/game_launch.h"
#include "desktop/game_panels.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/object_template.h"
#include "engine/device/device.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "framework/entry/z.h"
#include "game/desk/table_orientation.h"
#include "game/rules/klondike_rules.h"
#include "tests/support/built_assets.h"

namespace testing_support {

using solitaire::Card;
using solitaire::CardList;

namespace {

constexpr const char* kCardAtlas = "Assets/ZBundles/SpriteAtlas/card.spriteatlas";

// Drives the table in the frame pass, as the game module drives its controller.
class TableHost : public engine::Behaviour {
public:
    // Weak, because the table holds the host object that carries this component; a strong pointer
    // back would keep both alive.
    std::weak_ptr<CardTable> table;
    void Update() override {
        if (auto t = table.lock(); t && !t->isDestroyed()) t->ZUpdate();
    }
};

// Accepts null. Move relies on it before casting a pile to CardSiteSlot.
bool IsSite(const CardTable::SlotPtr& slot) {
    return slot && slot->kind() == solitaire::rules::EPileKind::Site;
}

}  // namespace

// Brings the whole game up to the point where its launch panel has closed. The panels and the
// launch code are installed before the manager is instantiated, since that is what starts the run.
// The language is fixed so that results do not depend on the machine. False means missing content,
// a template that failed, or a wait that ran out; maxFrames applies to each of the two waits, so
// both together may take twice that.
bool LaunchGame(TestApp& app, int maxFrames) {
    desktop::InstallGamePanels();
    desktop::InstallGameLaunch();
    engine::Device::Current().Overrides().language = engine::SystemLanguage::English;
    auto& loader = app.App().Service<engine::AssetLoader>();
    if (!loader.OpenContent(BuiltAssets())) return false;
    std::string error;
    // The launch manager is described in place instead of being read from a scene; its one setting
    // names the prefab to enter with.
    auto manager = engine::ObjectTemplate::Parse(
        {{"name", "LaunchManager"},
         {"components",
          {{{"type", "ZLaunchManager"}, {"_entryTemplate", "Assets/ZBundles/Prefabs/Entry.prefab"}}}}},
        false, error);
    if (!manager || !manager->Instantiate()) return false;
    // The window keeps the size the test chose: the orientation follows it.
    if (!app.StepUntil([] { return Zanvo::Z::ArchiveModule<solitaire::Archive>() != nullptr; }, maxFrames))
        return false;
    // Possible only now, as the player data lives in the archive the wait above was for.
    Zanvo::Z::ArchiveModule<solitaire::Archive>()->playerData()->ScreenOrientation(
        engine::ScreenOrientation::AutoRotation);
    return app.StepUntil(
        [&] {
            auto ui = Zanvo::Z::UIModule<solitaire::UIModule>();
            auto panel = ui ? ui->GetPanel<solitaire::LaunchPanel>() : nullptr;
            // A missing panel does not count as closed: the launch panel must exist and have been
            // closed, so the wait cannot end before it was opened.
            return ui && ui->started && panel && panel->isClosed();
        },
        maxFrames);
}

// Returns a table whose cards are loaded and whose input is open, but with nothing dealt yet. When
// maxFrames run out it takes down what was built so far and returns null.
std::shared_ptr<CardTable> CardTable::Build(TestApp& app, int maxFrames) {
    auto table = Zanvo::Make<CardTable>();
    table->app_ = &app;
    table->host_ = engine::GameObject::Create("CardTable");
    table->host_->AddComponent<TableHost>()->table = table;
    table->desk = Zanvo::Make<solitaire::GameDesk>();
    // The desk belongs to the table, so its callbacks hold the table weakly; a strong capture
    // would form a cycle. They are attached before the desk joins the drive list, so that they are
    // in place when it starts to load.
    std::weak_ptr<CardTable> weak = table;
    table->desk->onLoadCompleted.Add([weak] {
        if (auto t = weak.lock()) t->OnDeskLoaded();
    });
    table->desk->onInitView.Add([weak] {
        if (auto t = weak.lock()) t->OnDeskViewInit();
    });
    table->AddToDirveList(table->desk);
    bool ready = app.StepUntil(
        [&] {
            // The card count and the layout count are raised by separate callbacks, so neither
            // alone shows that the table is complete.
            return table->loadedCards_ == solitaire::rules::kCardCount && table->layouts > 0 && table->input;
        },
        maxFrames);
    if (!ready) {
        table->ZDestroy();
        return nullptr;
    }
    table->desk->EnabelDesk(true);
    table->allowOperate = true;
    return table;
}

void CardTable::OnDeskLoaded() {
    for (int i = 0; i < 7; ++i)
        sites.push_back(std::make_shared<solitaire::CardSiteSlot>());
    for (int i = 0; i < 4; ++i)
        collects.push_back(std::make_shared<solitaire::CardCollectSlot>());
    draw = std::make_shared<solitaire::CardDrawSlot>();
    deck = std::make_shared<solitaire::CardDeckSlot>();
    atlasHandle_ = engine::AssetLoader::Get().LoadAssetAsync<engine::SpriteAtlas>(kCardAtlas);
    std::weak_ptr<ZLogic> weak = weak_from_this();
    // The weak pointer is of the base type ZLogic, hence the cast. If the table is gone by the
    // time the atlas arrives, the callback does nothing.
    atlasHandle_.Completed([weak](const engine::AssetHandle<engine::SpriteAtlas>& done) {
        if (auto t = std::static_pointer_cast<CardTable>(weak.lock())) t->OnAtlasLoaded(done.Result());
    });
}

void CardTable::OnAtlasLoaded(const std::shared_ptr<engine::SpriteAtlas>& atlas) {
    // No cards are made in this case, so loadedCards_ stays at 0 and Build gives up after its
    // frame limit.
    if (!atlas) {
        Zanvo::Z::LogError("card atlas load fail");
        return;
    }
    for (int i = 0; i < 13; ++i) {
        // A tip card has no card data and is not counted by OnCardLoaded, so Build does not wait
        // for these thirteen.
        auto tip = Zanvo::Make<Card>(nullptr, atlas, desk->cardParent(), true);
        tips.push_back(tip);
        AddToDirveList(tip);
    }
    std::weak_ptr<ZLogic> weak = weak_from_this();
    // The order matters: cards ends up sorted by suit and then number, so a card sits at suit * 13
    // + number - 1. DealAllCollected cuts the list by that rule.
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 1; number <= 13; ++number) {
            auto data =
                std::make_shared<solitaire::CardData>(static_cast<solitaire::ECardSuit>(suit), number, false);
            auto card = Zanvo::Make<Card>(data, atlas, desk->cardParent(), false);
            AddToDirveList(card);
            card->onInstanced.Add([weak](const auto&) {
                if (auto t = std::static_pointer_cast<CardTable>(weak.lock())) t->OnCardLoaded();
            });
            cards.push_back(card);
            code2Card_[data->code()] = card;
        }
}

void CardTable::OnCardLoaded() {
    // Runs once per card and goes on at the last one only, because the input handler takes the
    // complete card list. Until then input is null and ZUpdate skips it.
    if (++loadedCards_ != solitaire::rules::kCardCount) return;
    input = std::make_unique<solitaire::CardOperateHandle>(desk->Camera(), cards);
    std::weak_ptr<ZLogic> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<CardTable>(weak.lock()); };
    input->onTapCards.Add([self](const SlotPtr& from, const CardList& list) {
        if (auto t = self()) t->OnTapCards(from, list);
    });
    input->onDropCards.Add([self](const SlotPtr& from, const CardList& list) {
        if (auto t = self()) t->OnDropCards(from, list);
    });
    input->onTapEmpty.Add([self] {
        if (auto t = self()) ++t->tapEmpties;
    });
    input->onOperate.Add([self](bool operate) {
        // The signal carries a flag; counting just the true ones gives one start per lift.
        if (auto t = self(); t && operate) ++t->operateStarts;
    });
    ScaleCards();
}

void CardTable::ScaleCards() {
    const float scale = solitaire::TableOrientation::CardScale();
    // The braces copy both lists, but the copies point to the same card objects, so the scale
    // reaches the real cards.
    for (const auto& list : {cards, tips})
        for (const auto& card : list)
            card->SetScale(scale);
}

// Runs for each layout of the desk, also after an orientation change, and moves the piles to the
// new anchors.
void CardTable::OnDeskViewInit() {
    ++layouts;
    if (auto button = desk->cardDeckBtn()) {
        auto self = std::static_pointer_cast<CardTable>(shared_from_this());
        // Removed before it is added, so that repeated layouts leave one listener; otherwise one
        // click after three layouts would count three times.
        button->onClick.RemoveListener(self, &CardTable::ClickDeck);
        button->onClick.AddListener(self, &CardTable::ClickDeck);
    }
    // Before OnDeskLoaded there are no piles to place. Cards still loading are left unscaled here,
    // since OnCardLoaded scales them all at the end.
    if (!sites.empty()) {
        if (loadedCards_ == solitaire::rules::kCardCount) ScaleCards();
        const float scale = solitaire::TableOrientation::CardScale();
        for (size_t i = 0; i < sites.size() && i < desk->cardSite().size(); ++i)
            sites[i]->OnScreenChanged(desk->cardSite()[i], scale);
        for (size_t i = 0; i < collects.size() && i < desk->cardSlot().size(); ++i)
            collects[i]->OnScreenChanged(desk->cardSlot()[i], scale);
        draw->OnScreenChanged(desk->cardDraw(), scale);
        deck->OnScreenChanged(desk->cardDeck(), scale);
        // Comes after the anchors and scales are set, as Refresh lays the cards out from them.
        for (const auto& pile : Piles())
            pile->Refresh();
    }
    if (onViewInit) onViewInit();
}

void CardTable::ZUpdate() {
    ZLogic::ZUpdate();
    if (!input) return;
    // Touches on the empty table are followed even while moves are blocked. Lifting and dropping
    // are not, so a release during a block goes unseen by DoOperate.
    input->CheckHitEmpty();
    if (allowOperate) input->DoOperate();
}

void CardTable::ZDestroy() {
    // Safe to repeat, and also used by Build on a half-built table, hence the null checks. The
    // input handler goes first because it refers to the cards and the camera, and the piles let go
    // of their cards before the base class takes down the driven objects.
    if (_isDestroyed) return;
    input.reset();
    if (atlasHandle_.IsValid()) atlasHandle_.Release();
    for (const auto& pile : Piles())
        if (pile) pile->Clear();
    ZLogic::ZDestroy();
    if (host_) engine::Destroy(host_);
}

std::vector<CardTable::SlotPtr> CardTable::Piles() const {
    // Columns, foundations, waste, stock. The last two are null until OnDeskLoaded, so they are
    // left out until then.
    std::vector<SlotPtr> piles(sites.begin(), sites.end());
    piles.insert(piles.end(), collects.begin(), collects.end());
    if (draw) piles.push_back(draw);
    if (deck) piles.push_back(deck);
    return piles;
}

CardTable::CardPtr CardTable::CardOf(int code) const {
    // The sign tells only the face, so -304 and 304 find the same card. An unknown code gives
    // null.
    auto found = code2Card_.find(code < 0 ? -code : code);
    return found == code2Card_.end() ? nullptr : found->second;
}

engine::Vector2 CardTable::ScreenOf(engine::Vector3 world) const {
    auto p = desk->Camera()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Columns are listed bottom first, with a negative code for a face-down card. The stock is listed
// in drawing order and its signs are ignored. Each code must be one of the 52 and appear once, as
// a card can lie in one pile only. Columns beyond the seventh are ignored.
void CardTable::Deal(const std::vector<std::vector<int>>& layout, const std::vector<int>& stock,
                     bool animate) {
    for (const auto& pile : Piles())
        pile->Clear();
    // All cards are reset and hidden first, so those the layout does not name belong to no pile
    // and keep nothing from the last deal.
    for (const auto& card : cards) {
        card->Reset();
        card->Hide();
    }
    auto take = [this](int saveCode) {
        auto card = CardOf(saveCode);
        card->Flip(saveCode > 0, false);
        return card;
    };
    for (size_t i = 0; i < layout.size() && i < sites.size(); ++i) {
        CardList column;
        for (int code : layout[i])
            column.push_back(take(code));
        sites[i]->AddCards(column);
    }
    CardList stockCards;
    // Added back to front: a stock given as 5, 6, 7 goes in as 7, 6, 5, which leaves 5 last in, on
    // top.
    for (auto it = stock.rbegin(); it != stock.rend(); ++it)
        stockCards.push_back(take(-std::abs(*it)));
    deck->AddCards(stockCards);
    deck->Refresh();
    if (!animate) {
        for (const auto& pile : Piles())
            pile->Refresh();
        allowOperate = true;
        return;
    }
    allowOperate = false;
    auto seq = engine::tween::NewSequence();
    for (size_t i = 0; i < sites.size(); ++i) {
        auto tweens = sites[i]->GetDealTweens(deck->originPos());
        for (size_t j = 0; j < tweens.size(); ++j) {
            // The two offsets add up, so cards fan out by column and by row: the seventh card of
            // the seventh column has 0.30 s from its place in the sequence and 0.30 s of its own
            // delay.
            tweens[j]->SetDelay(0.05f * static_cast<float>(j));
            seq->Insert(0.05f * static_cast<float>(i), tweens[j]);
        }
    }
    std::weak_ptr<ZLogic> weak = weak_from_this();
    seq->OnComplete([weak] {
        auto t = std::static_pointer_cast<CardTable>(weak.lock());
        if (!t) return;
        // Refresh puts the cards in their final resting state before input opens again.
        for (const auto& pile : t->Piles())
            pile->Refresh();
        t->allowOperate = true;
    });
}

void CardTable::DealAllCollected() {
    Deal({}, {});
    for (size_t suit = 0; suit < collects.size(); ++suit) {
        // Suit 1, for instance, takes the cards from index 13 up to but not including 26, Ace to
        // King.
        CardList pile(cards.begin() + static_cast<long>(suit * 13),
                      cards.begin() + static_cast<long>(suit * 13 + 13));
        for (const auto& card : pile)
            card->Flip(true, false);
        collects[suit]->AddCards(pile);
        collects[suit]->Refresh();
    }
}

void CardTable::DealStandard(bool animate) {
    // Each column's top card is face up; a red 7 .. black 8 chain and an Ace wait to be played.
    const std::vector<int> tops = {13, 112, 211, 301, 110, 9, 308};
    std::vector<int> rest;
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 1; number <= 13; ++number)
            if (int code = suit * 100 + number; std::find(tops.begin(), tops.end(), code) == tops.end())
                rest.push_back(code);
    // A fixed spread of the others, so that neighbours differ.
    std::vector<int> spread;
    for (size_t i = 0; i < rest.size(); ++i)
        spread.push_back(rest[(i * 17) % rest.size()]);
    std::vector<std::vector<int>> layout(7);
    size_t next = 0;
    for (size_t i = 0; i < 7; ++i) {
        for (size_t j = 0; j < i; ++j)
            layout[i].push_back(-spread[next++]);
        layout[i].push_back(tops[i]);
    }
    // The columns used 0 + 1 + ... + 6 = 21 of the 45, so 24 go to the stock.
    Deal(layout, std::vector<int>(spread.begin() + static_cast<std::ptrdiff_t>(next), spread.end()), animate);
}

// Carries out a move without checking the rules; the callers have chosen a fitting pile. With from
// equal to to nothing changes hands and the lifted cards just glide home.
void CardTable::Move(const SlotPtr& from, const SlotPtr& to, const CardList& list) {
    allowOperate = false;
    if (from != to) {
        from->RemoveCards(list);
        to->AddCards(list);
        if (IsSite(from)) {
            auto site = std::static_pointer_cast<solitaire::CardSiteSlot>(from);
            // Looks at the top after the removal: the newly exposed card turns up, unless the
            // column is empty or the card already shows.
            if (auto top = site->GetTopCard(); top && !top->show()) site->FlipTopCard(true);
        }
        // The source closes up on its own shorter or longer timing, while input opens again when
        // the target has settled.
        if (IsSite(from) || from == draw) from->DoSortMove(kSourceSortTime);
    }
    SettleInto(to, kSettleTime);
}

// Every Move ends here, and the completion callback is what gives the input back.
void CardTable::SettleInto(const SlotPtr& to, float duration) {
    auto seq = to->DoSortMove(duration);
    std::weak_ptr<ZLogic> weak = weak_from_this();
    seq->SetEase(engine::Ease::Linear).OnComplete([weak] {
        if (auto t = std::static_pointer_cast<CardTable>(weak.lock())) t->allowOperate = true;
    });
}

void CardTable::ClickDeck() {
    // Counts clicks that are refused as well, so a test can tell a click that did not arrive from
    // one that was blocked.
    ++deckClicks;
    if (!allowOperate) return;
    auto click = solitaire::rules::GetDeckClick(deck->slotCount(), draw->slotCount(), drawCount, true);
    if (click.kind == solitaire::rules::EDeckClick::Draw) {
        Move(deck, draw, deck->GetDrawCard(click.count));
    } else if (click.kind == solitaire::rules::EDeckClick::Redeal) {
        CardList waste;
        draw->GetAllCard(waste);
        // Turning the waste over reverses it: 5, 6, 7 goes back as 7, 6, 5. Any other answer from
        // the rules leaves the piles alone.
        std::reverse(waste.begin(), waste.end());
        Move(draw, deck, waste);
    }
}

void CardTable::OnTapCards(const SlotPtr& from, const CardList& list) {
    ++taps;
    if (list.empty()) return;
    const auto& first = *list.front();
    SlotPtr to;
    // Foundations come before columns, but only for a single card. The first pile that takes the
    // bottom card of the lifted run wins, since to is not overwritten.
    if (list.size() == 1)
        for (const auto& pile : collects)
            if (!to && pile != from && pile->CheckCanDrop(first)) to = pile;
    for (const auto& pile : sites)
        if (!to && pile != from && pile->CheckCanDrop(first)) to = pile;
    if (to) {
        Move(from, to, list);
        return;
    }
    // Nowhere to go: the pile is laid out again and the cards leave their lifted state before they
    // shake. allowOperate is not touched, so they can be lifted again at once.
    from->Refresh();
    for (const auto& card : list) {
        card->SetIdle();
        card->DoShake();
    }
}

void CardTable::OnDropCards(const SlotPtr& from, const CardList& list) {
    ++drops;
    if (list.empty()) return;
    std::vector<SlotPtr> candidates;
    if (list.size() == 1) candidates.assign(collects.begin(), collects.end());
    candidates.insert(candidates.end(), sites.begin(), sites.end());
    SlotPtr best;
    // Larger than any distance on the table, so the first pile that qualifies is taken.
    float bestDistance = 99;
    for (const auto& pile : candidates) {
        float distance = 0;
        // CheckInArea must come before the comparison below, because it fills in distance.
        if (pile == from || !pile->CheckInArea(list, distance) || !pile->CheckCanDrop(*list.front()))
            continue;
        // Strictly less, so at equal distance the earlier candidate stays, a foundation before a
        // column.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = pile;
        }
    }
    // Without a target the cards go back to their own pile through the same settling animation.
    Move(from, best ? best : from, list);
}

bool CardTable::Settle(int maxFrames) {
    return app_->StepUntil(
        [this] {
            auto* tweens = engine::TweenManager::Current();
            // The flag alone is not enough: a flip or the source pile's sorting may still be
            // running when the target has settled. Running out of frames gives false.
            return allowOperate && (!tweens || tweens->Count() == 0);
        },
        maxFrames);
}

}  // namespace testing_support
