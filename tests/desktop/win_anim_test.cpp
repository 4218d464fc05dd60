// The win shows over a launched table whose 52 cards all lie on the foundations: the fireworks and the dash
// played to their end within their times, skipped, ended by a rotation and by the player's end; the choice
// between them; the card effects' wrappers before and after their objects exist; the curve asset; the desk's
// glow loop; screenshots of both shows every half second.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "app/utilities/msg_event_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/effects/tween_curve_scriptable_object.h"
#include "game/effects/win_anim_player.h"
#include "game/flow/game_play_ui_event.h"
#include "tests/desktop/table_fixture.h"

namespace {

using solitaire::BaseWinAnim;
using solitaire::Card;
using solitaire::EGPEventType;
using solitaire::GamePlayUIEvent;
using solitaire::WinAnimPlayer;

// Drives the two win shows frame by frame and checks what they leave behind. Most tests deal a
// finished table, wait until the effects are loaded, start a show and step game time while
// sampling cards, particles and the glow loop. The end callback feeds the shared counters ends and
// endedAt, from which the tests read how often and when a show finished. Since a show moves or
// hides the cards, the table must be collected again before the next full run, and ends must be
// set back to zero.
constexpr float kFrame = 1.0f / 60;

// Counts the glow loop's events as they pass on the bus. Only the text "1" counts as shown and any
// other as hidden, the same rule the desk follows in GlowLoopFollowsItsEvent.
struct GlowLoopEvents {
    int shown = 0, hidden = 0;
    void On(const GamePlayUIEvent& e) {
        if (e.Type() != EGPEventType::setGlowLoopVisible) return;
        ++(e.StringArg() == std::string("1") ? shown : hidden);
    }
};

class WinAnim : public table_fixture::TableTest {
protected:
    void TearDown() override {
        // Tests that never call StartWon have no player. The one that destroys its player itself
        // reaches Destroy a second time here, so that call has to be repeatable.
        if (player) player->Destroy();
        player.reset();
        TableTest::TearDown();
    }

    // The table with every card face up on its suit's foundation, and the shows made and loaded.
    void StartWon(int width = 720, int height = 1280) {
        Start(width, height);
        CollectAll();
        player = WinAnimPlayer::Make(table->desk);
        // The effects load over several frames, and calls on a wrapper without its object do
        // nothing. A show started earlier would run with pictures missing.
        ASSERT_TRUE(app->StepUntil([&] { return EffectsReady(); }, 300));
    }

    void CollectAll() { table->DealAllCollected(); }

    bool EffectsReady() const {
        for (const auto& e : player->dashAnim()->effectList())
            if (!e->exists()) return false;
        for (const auto& [code, e] : player->fireworkAnim()->code2fireworks())
            if (!e->exists()) return false;
        for (const auto& [code, e] : player->fireworkAnim()->code2glow())
            if (!e->exists()) return false;
        // The curve is an asset of its own, so the dash is not ready just because its effects
        // exist.
        return player->dashAnim()->winDashYCurve() != nullptr;
    }

    // Plays one show (1 the fireworks, 0 the dash) over the table's cards, counting its callbacks.
    void Play(int kind) {
        // Both branches are cast to the base so that the conditional has a single type.
        std::shared_ptr<BaseWinAnim> anim =
            kind == 1 ? std::static_pointer_cast<BaseWinAnim>(player->fireworkAnim())
                      : std::static_pointer_cast<BaseWinAnim>(player->dashAnim());
        // Taken before PlayAnim, so that endedAt - started covers the whole show. ends is not
        // reset here; a test that plays twice does that itself.
        started = engine::Time::TimeSinceStart();
        anim->PlayAnim(table->cards, [this] {
            ++ends;
            endedAt = engine::Time::TimeSinceStart();
        });
        ASSERT_TRUE(anim->isPlaying());
    }

    // Game seconds stepped frame by frame, with a check after each frame.
    void StepSeconds(float seconds, const std::function<void()>& each = {}) {
        // Rounded, not truncated: 0.5 s must give 30 frames even if the float division lands just
        // below 30.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            app->StepFrames(1);
            if (each) each();
        }
    }

    bool GlowLoopShown() const {
        auto loop = table->desk->glowLoop();
        return loop && loop->GetGameObject()->ActiveSelf();
    }

    // Passing true takes in inactive children as well. The glows are looked up separately because
    // they hang on the cards during their flight, outside effParent. One that is back under
    // effParent can be counted twice, which does no harm as long as callers only compare the
    // result with zero.
    int EmittingEffects() const {
        int n = 0;
        for (const auto& root : {player->dashAnim()->effParent(), player->fireworkAnim()->effParent()})
            for (auto& ps : root->GetComponentsInChildren<engine::ParticleSystem>(true))
                n += ps->IsEmitting() ? 1 : 0;
        for (const auto& [code, glow] : player->fireworkAnim()->code2glow())
            n += glow->particleSys()->IsEmitting() ? 1 : 0;
        return n;
    }

    // The end state of the fireworks, compared exactly: each card has to be put at kHiddenPos
    // itself, not merely out of view.
    bool AllHidden() const {
        for (const auto& card : table->cards)
            if (card->position() != Card::kHiddenPos) return false;
        return true;
    }

    // Off the screen to the left or right of the desk camera's view.
    bool OffScreen(const Card& card) const {
        // The edges come from the camera, so the check holds in both orientations. A card counts
        // as off only when its position is a full card width past an edge, with 1e-4 allowed for
        // rounding.
        const auto& camera = table->desk->Camera();
        const float left = camera->ViewportToWorldPoint({0, 0, 0}).x;
        const float right = camera->ViewportToWorldPoint({1, 0, 0}).x;
        const float x = card.position().x;
        return x >= right + solitaire::CardDefine::width - 1e-4f ||
               x <= left - solitaire::CardDefine::width + 1e-4f;
    }

    std::shared_ptr<WinAnimPlayer> player;
    int ends = 0;
    double started = 0, endedAt = 0;
};

// Samples the show on each frame. The King of Spades leaves early and stands for a card in flight,
// while the Ace of Spades leaves late and must still be in place then. The flags for glow and
// burst latch on one matching frame, so they do not depend on exact timing inside their windows,
// whereas loopStayed fails on a single bad frame.
TEST_F(WinAnim, FireworksFlyGlowBurstAndEndWithEveryCardHidden) {
    StartWon();
    auto counter = std::make_shared<GlowLoopEvents>();
    // Registered before Play, so that the event for the first card is counted too.
    solitaire::MsgEventSystem::instance().Register<GamePlayUIEvent>(counter, &GlowLoopEvents::On);
    Play(1);
    EXPECT_TRUE(GlowLoopShown());
    const auto king = table->cards[12];
    const auto ace = table->cards[0];
    bool kingGlowed = false, kingBurst = false, loopStayed = true;
    int maxAlive = 0;
    // 8.2 s is 492 frames, enough to pass the latest accepted end at 8.0 s.
    StepSeconds(8.2f, [&] {
        const double t = engine::Time::TimeSinceStart() - started;
        // Checked only until the callback comes, because the end of the show hides the loop.
        if (ends == 0) loopStayed = loopStayed && GlowLoopShown();
        if (t > 0.5 && t < 0.9) {
            // The King of Spades glows on its way; its own pictures give way to the glow.
            auto glow = player->fireworkAnim()->code2glow().at(king->code());
            kingGlowed =
                kingGlowed || (glow->gameobject()->ActiveSelf() && glow->particleSys()->ParticleCount() > 0 &&
                               !king->view()->front_transform->GetGameObject()->ActiveSelf());
        }
        if (t > 1.1 && t < 1.6) {
            // Hidden behind the camera while the last steps of its flight run out.
            kingBurst =
                kingBurst ||
                (king->position().z == Card::kHiddenPos.z &&
                 player->fireworkAnim()->code2fireworks().at(king->code())->particleSys()->ParticleCount() >
                     0);
            EXPECT_NE(ace->position(), Card::kHiddenPos) << "the Aces wait for their turn";
        }
        // Summed afresh for each frame; maxAlive keeps the peak, which shows that bursts overlap.
        int alive = 0;
        for (auto& ps :
             player->fireworkAnim()->effParent()->GetComponentsInChildren<engine::ParticleSystem>(true))
            alive += ps->ParticleCount();
        maxAlive = std::max(maxAlive, alive);
    });
    EXPECT_TRUE(kingGlowed);
    EXPECT_TRUE(kingBurst);
    EXPECT_TRUE(loopStayed);
    EXPECT_GT(maxAlive, 300) << "several bursts light the sky at once";
    ASSERT_EQ(ends, 1);
    EXPECT_NEAR(endedAt - started, 7.9, 0.1);
    EXPECT_FALSE(player->fireworkAnim()->isPlaying());
    EXPECT_TRUE(AllHidden());
    // Out of sight, the cards have their pictures back for the next deal.
    for (const auto& card : table->cards) {
        EXPECT_TRUE(card->view()->front_transform->GetGameObject()->ActiveSelf()) << card->code();
        EXPECT_TRUE(card->view()->num_spriterenderer->GetGameObject()->ActiveSelf()) << card->code();
    }
    EXPECT_FALSE(GlowLoopShown());
    EXPECT_EQ(EmittingEffects(), 0);
    // The event is sent again for each card even though the loop is already visible, but the hide
    // comes just once, at the end.
    EXPECT_EQ(counter->shown, 52) << "shown with each card";
    EXPECT_EQ(counter->hidden, 1);
    // The glows must leave the cards and return to their own parent, or they would travel with the
    // cards into the next deal.
    for (const auto& [code, glow] : player->fireworkAnim()->code2glow()) {
        EXPECT_FALSE(glow->gameobject()->ActiveSelf());
        EXPECT_TRUE(glow->gameobject()->Parent() == player->fireworkAnim()->effParent());
    }
    solitaire::MsgEventSystem::instance().Cancle<GamePlayUIEvent>(counter, &GlowLoopEvents::On);
}

// The dash sends the cards out in order with the Aces last, so the Ace must keep its exact
// position for the first 6.4 s. The trail effects share the index of their cards: effectList()[12]
// belongs to cards[12], the King.
TEST_F(WinAnim, DashDropsEveryCardOffTheSidesTrailingItsFace) {
    StartWon();
    Play(0);
    const auto king = table->cards[12];
    const auto ace = table->cards[0];
    int maxTrail = 0;
    bool aceStill = true;
    const auto acePos = ace->position();
    // 696 frames, which runs past the upper limit of 11.55 s checked below.
    StepSeconds(11.6f, [&] {
        const double t = engine::Time::TimeSinceStart() - started;
        if (t < 6.4) aceStill = aceStill && ace->position() == acePos;
        auto trail = player->dashAnim()->effectList()[12]->particleSys();
        maxTrail = std::max(maxTrail, trail->ParticleCount());
    });
    EXPECT_TRUE(aceStill) << "the Aces leave last";
    EXPECT_GT(maxTrail, 1) << "the King leaves a trail";
    const auto face = king->cardSprite();
    // The trail is drawn with the card's own face, so its particles must use the same sprite.
    EXPECT_TRUE(player->dashAnim()->effectList()[12]->particleSys()->GetTextureSheet().GetSprite(0) == face);
    ASSERT_EQ(ends, 1);
    // The length varies from run to run, so the end is only held between 8.6 and 11.55 s.
    EXPECT_LE(endedAt - started, 11.4 + 0.1 + 0.05);
    EXPECT_GE(endedAt - started, 6.6 + 2);
    const float bottom = table->desk->Camera()->ViewportToWorldPoint({0, 0, 0}).y;
    for (const auto& card : table->cards) {
        EXPECT_TRUE(OffScreen(*card)) << card->code();
        // The cards finish at the lower edge, half a card height above it, so that their bottoms
        // touch it.
        EXPECT_NEAR(card->position().y, bottom + solitaire::CardDefine::height * 0.5f, 1e-3) << card->code();
    }
    for (const auto& effect : player->dashAnim()->effectList())
        EXPECT_TRUE(effect->gameobject()->Parent() == player->dashAnim()->effParent());
    EXPECT_EQ(EmittingEffects(), 0);
}

// Skipping has to leave the same end state as a full run: cards hidden after the fireworks, off
// the sides after the dash.
TEST_F(WinAnim, SkipsEndAtOnceWithOneCallbackAndLateStepsDoNothing) {
    StartWon();
    for (int kind : {1, 0}) {
        SCOPED_TRACE(kind == 1 ? "fireworks" : "dash");
        ends = 0;
        Play(kind);
        StepSeconds(2);
        (kind == 1 ? static_cast<BaseWinAnim&>(*player->fireworkAnim())
                   : static_cast<BaseWinAnim&>(*player->dashAnim()))
            .SkipAnim();
        // No frame has been stepped since the skip, so the callback must come from within SkipAnim
        // itself.
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(GlowLoopShown());
        if (kind == 1) {
            EXPECT_TRUE(AllHidden());
        } else {
            for (const auto& card : table->cards)
                EXPECT_TRUE(OffScreen(*card)) << card->code();
        }
        // The glows and bursts still waiting find the show over.
        StepSeconds(7);
        // For the fireworks, 2 s played and 7 s waited make 9 s, more than the full 7.9 s, so
        // steps queued for any point of the show have had their time.
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(EmittingEffects(), 0);
        EXPECT_FALSE(GlowLoopShown());
        for (const auto& [code, glow] : player->fireworkAnim()->code2glow())
            EXPECT_FALSE(glow->gameobject()->ActiveSelf()) << code;
        if (kind == 1) {
            EXPECT_TRUE(AllHidden());
        }
        // Puts the cards back on the foundations for the other show.
        CollectAll();
    }
}

// Covers the ways a show is cut short from outside. Both a rotation and Destroy must still deliver
// the callback exactly once, because the caller learns of the end only through it.
TEST_F(WinAnim, TheShowThroughThePlayerSkipsOnRotationAndOnDestroy) {
    StartWon();
    // Skipping without a show plays nothing and says so.
    EXPECT_FALSE(player->SkipWinAnim());
    auto anim = player->ShowWinAnim(table->cards, [this] { ++ends; });
    ASSERT_TRUE(anim);
    // The player draws the show at random, so either one is right.
    EXPECT_TRUE(anim == player->dashAnim() || anim == player->fireworkAnim());
    StepSeconds(1);
    EXPECT_TRUE(player->isPlaying());
    // Remembered before the rotation, so that the wait below can tell the new layout from the old
    // one.
    const int before = table->layouts;
    app->App().SetScreenSize(1280, 720);
    ASSERT_TRUE(app->StepUntil([&] { return ends > 0; }, 30)) << "a rotation ends the show";
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(GlowLoopShown());
    ASSERT_TRUE(app->StepUntil([&] { return table->layouts > before; }, 60));
    EXPECT_FALSE(GlowLoopShown()) << "the new area's loop stays hidden";

    ends = 0;
    player->ShowWinAnim(table->cards, [this] { ++ends; });
    StepSeconds(1);
    // These handles are held past Destroy. They turn false once their objects are gone, which is
    // checked two frames later.
    auto dashParent = player->dashAnim()->effParent();
    auto fireworks = player->fireworkAnim()->effParent();
    player->Destroy();
    // Checked before any frame is stepped: Destroy ends the running show itself.
    EXPECT_EQ(ends, 1);
    app->StepFrames(2);
    EXPECT_FALSE(dashParent);
    EXPECT_FALSE(fireworks);
    EXPECT_FALSE(GlowLoopShown());
    // After its end the player only answers with the callback.
    EXPECT_EQ(player->ShowWinAnim(table->cards, [this] { ++ends; }), nullptr);
    // No show starts, yet the callback runs at once, so a caller waiting for it is not left
    // hanging.
    EXPECT_EQ(ends, 2);
    StepSeconds(2);
    EXPECT_EQ(ends, 2);
}

TEST(WinAnimChoice, BothShowsAreChosenAboutEvenly) {
    // The fixed seed gives the same 200 draws on each run, so the limits of 81 to 119 cannot fail
    // by chance.
    engine::Random random(2024);
    int fireworks = 0;
    for (int i = 0; i < 200; ++i)
        fireworks += WinAnimPlayer::Choose(random) == 1 ? 1 : 0;
    EXPECT_GT(fireworks, 80);
    EXPECT_LT(fireworks, 120);
}

// A refused call logs an error and drops its own callback, while the running show keeps the first
// one. The firework addresses are read before the show and compared at the end, since a card must
// keep the kind it once drew.
TEST_F(WinAnim, ASecondDashWhileOneRunsIsRefusedAndFireworkColoursStay) {
    StartWon();
    std::map<int, std::string> colours;
    for (int code : {1, 113, 207, 313})
        colours[code] = player->fireworkAnim()->FireworkAddress(code);
    Play(0);
    int second = 0;
    player->dashAnim()->PlayAnim(table->cards, [&] { ++second; });
    EXPECT_TRUE(app->Logs().Contains(engine::LogLevel::Error, "正在播放动画"));
    player->dashAnim()->SkipAnim();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(second, 0);
    std::map<int, int> kinds;
    for (int suit = 0; suit < 4; ++suit)
        for (int n = 1; n <= 13; ++n)
            ++kinds[static_cast<int>(player->fireworkAnim()->FireworkAddress(suit * 100 + n).size())];
    // Kinds are told apart by the length of their address, so two of equal length merge into one.
    // The count is therefore a lower bound.
    EXPECT_GE(kinds.size(), 2u) << "the kinds are drawn per card";
    for (const auto& [code, address] : colours)
        EXPECT_EQ(player->fireworkAnim()->FireworkAddress(code), address);
}

// Uses the wrappers without a player. Calls made before loading are dropped, not stored, which is
// why parent, position and scale are all set again once the objects exist.
TEST_F(WinAnim, EffectWrappersSkipUntilTheirObjectsExistAndFollowTheCardsScale) {
    Start(1280, 720);
    auto card = table->cards[20];
    // Asked for in this frame: nothing exists yet, so nothing happens.
    auto dash = Zanvo::Make<solitaire::CardDashEffect>(101, table->desk->cardParent());
    auto glow = Zanvo::Make<solitaire::glowEffect>();
    auto firework =
        Zanvo::Make<solitaire::FireworkEffect>("Assets/ZBundles/Prefabs/fireworkEffect_blue.prefab");
    dash->SetParent(card->transform());
    dash->SetSprite(card->cardSprite());
    dash->Play();
    dash->Stop();
    glow->SetParent(card->transform());
    glow->SetSprite(card->cardSprite());
    glow->Play();
    firework->SetPosition({0.2f, 0.3f});
    firework->SetParent(card->transform());
    firework->SetScale(1.3f);
    firework->Play();
    EXPECT_FALSE(dash->exists() || glow->exists() || firework->exists());
    ASSERT_TRUE(app->StepUntil([&] { return dash->exists() && glow->exists() && firework->exists(); }, 120));

    // The scales of 1.7 expected below hold for a card at its landscape scale, so this is checked
    // first.
    ASSERT_NEAR(card->scale(), solitaire::CardDefine::landscapeScale, 1e-6);
    glow->SetParent(card->transform());
    // The glow keeps a local scale of 1 and takes its 1.7 from the card above it; the dash effect
    // below carries 1.7 in its own local scale.
    EXPECT_EQ(glow->transform()->LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_NEAR(glow->transform()->LossyScale().x, 1.7f, 1e-5);
    dash->SetParent(card->transform());
    EXPECT_NEAR(dash->transform()->LocalScale().x, 1.7f, 1e-5);
    EXPECT_EQ(dash->gameobject()->Layer(), card->gameobject()->Layer());
    firework->SetParent(table->desk->cardParent());
    firework->SetPosition({0.2f, 0.3f});
    firework->SetScale(1.3f);
    EXPECT_NEAR(firework->transform()->LocalScale().x, 1.3f, 1e-5);
    // The position is given in two dimensions, and z becomes 0.
    EXPECT_EQ(firework->transform()->Position(), (engine::Vector3{0.2f, 0.3f, 0}));

    // Playing twice restarts from the beginning: the same burst again, not one on top of the other.
    firework->Play();
    app->StepFrames(3);
    const int once = firework->particleSys()->ParticleCount();
    firework->Play();
    app->StepFrames(3);
    // Equal counts at the same age show that the second Play cleared the particles of the first;
    // leftovers would raise the number.
    EXPECT_EQ(firework->particleSys()->ParticleCount(), once);
    // No player owns these three, so the fixture's TearDown would not destroy them.
    for (auto* e : std::initializer_list<Zanvo::ZLogic*>{dash.get(), glow.get(), firework.get()})
        e->ZDestroy();
}

TEST(TweenCurveData, ReadsTheDashCurveAndRefusesOtherText) {
    std::string error;
    auto data = solitaire::TweenCurveScriptableObject::Parse(
        R"({"winDashYCurve": {"keys": [[0, 0], [0.5, 1.2], [1, 1]]}})", error);
    ASSERT_TRUE(data) << error;
    EXPECT_NEAR(data->winDashYCurve->Evaluate(0.5f), 1.2f, 1e-5);
    // Among the refused texts are an array in place of an object, an object without the curve, and
    // keys whose times run backwards from 1 to 0.
    for (const char* bad :
         {"", "[]", R"({"other": 1})", R"({"winDashYCurve": {"keys": [[1, 0], [0, 1]]}})"}) {
        // Cleared each time, so that a message left from the previous text cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(solitaire::TweenCurveScriptableObject::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST_F(WinAnim, GlowLoopFollowsItsEvent) {
    Start();
    auto& bus = solitaire::MsgEventSystem::instance();
    // "0" and "yes" each follow a "1", so hiding is a real change in both cases. No frame is
    // stepped in between: the desk answers within Broadcast.
    for (auto [text, shown] : std::initializer_list<std::pair<const char*, bool>>{
             {"1", true}, {"0", false}, {"1", true}, {"yes", false}, {"", false}}) {
        bus.Broadcast(GamePlayUIEvent(EGPEventType::setGlowLoopVisible, std::string(text)));
        EXPECT_EQ(GlowLoopShown(), shown) << text;
    }
    // Shown first, since the loop is hidden by now and the check below would otherwise prove
    // nothing.
    bus.Broadcast(GamePlayUIEvent(EGPEventType::setGlowLoopVisible, std::string("1")));
    bus.Broadcast(GamePlayUIEvent(EGPEventType::setGlowLoopVisible, std::vector<float>{0}));
    EXPECT_FALSE(GlowLoopShown()) << "an event without a text hides it";
}

// Frames of both shows every half second of game time, for the eye.
TEST_F(WinAnim, ScreenshotsOfBothShows) {
    StartWon();
    for (int kind : {1, 0}) {
        Play(kind);
        // 16 pictures reach 8.0 s and 23 reach 11.5 s, just past the longest run of each show. The
        // loop stops earlier if the show ends.
        const int frames = kind == 1 ? 16 : 23;
        for (int i = 1; i <= frames && ends == 0; ++i) {
            StepSeconds(0.5f);
            char name[64];
            // The time is padded to four characters, 00.5 up to 11.5, so that the files sort in
            // playing order.
            std::snprintf(name, sizeof name, "win_%s_%04.1fs.png", kind == 1 ? "fireworks" : "dash", i * 0.5);
            Shoot(name);
        }
        ASSERT_TRUE(app->StepUntil([&] { return ends > 0; }, 600));
        ends = 0;
        CollectAll();
    }
}

}  // namespace
