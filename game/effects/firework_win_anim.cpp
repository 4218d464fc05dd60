/*
 * Builds one firework and one glow per card once and reuses them for each show. A tween sequence
 * flies the cards; a coroutine per card starts its glow, and a sequence callback swaps the card
 * for its burst. Cards and effects meet through the card code. A natural end and a skip both
 * arrive at OnAnimComplete, which resets effects and cards before it runs the caller's callback. A
 * non-null mSequence marks a show not yet cleaned up.
 */
#include "game/effects/firework_win_anim.h"

#include <algorithm>

#include "app/ui/tools.h"
#include "app/utilities/msg_event_system.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "game/cards/card.h"
#include "game/desk/game_desk.h"
#include "game/flow/game_play_ui_event.h"

namespace solitaire {

std::shared_ptr<FireworkWinAnim> FireworkWinAnim::Make(std::shared_ptr<GameDesk> gameDesk) {
    auto anim = std::make_shared<FireworkWinAnim>(std::move(gameDesk));
    anim->_effParent = anim->MakeEffectParent("Fireworks");
    auto& random = engine::Random::Global();
    for (int suit = 0; suit < 4; ++suit)
        for (int num = 1; num <= 13; ++num) {
            // The same formula keys both maps: suit 2, number 5 gives 205, which is what
            // card->code() is looked up by later.
            const int32_t code = suit * 100 + num;
            // The upper bound is exclusive, so the index stays within the four names.
            const auto address = Tools::GetAddress(kFireworkNames[random.Range(0, 4)], EAsset::Prefab);
            auto effect = Zanvo::Make<FireworkEffect>(address);
            anim->fireworkEffectList.push_back(effect);
            anim->code2fireworksDict[code] = effect;
            anim->_code2Address[code] = address;
        }
    for (int suit = 0; suit < 4; ++suit)
        for (int num = 1; num <= 13; ++num) {
            auto glow = Zanvo::Make<glowEffect>();
            anim->glowEffectList.push_back(glow);
            anim->code2glowDict[suit * 100 + num] = glow;
        }
    return anim;
}

FireworkWinAnim::FireworkWinAnim(std::shared_ptr<GameDesk> gameDesk) : BaseWinAnim(std::move(gameDesk)) {}

std::string FireworkWinAnim::FireworkAddress(int32_t code) const {
    auto found = _code2Address.find(code);
    return found == _code2Address.end() ? std::string() : found->second;
}

bool FireworkWinAnim::isPlaying() const {
    // False as soon as _ending is set, even if the sequence still runs, so callbacks fired while
    // it is being killed start no burst.
    return !_ending && mSequence && mSequence->IsPlaying();
}

void FireworkWinAnim::PlayAnim(const CardList& allCard, std::function<void()> onAnimEnd) {
    // A refused show still calls back, so the caller is not left waiting for an end that never
    // comes.
    if (static_cast<int>(allCard.size()) < kCardCount || !_desk || !_desk->Camera()) {
        Zanvo::Z::LogError("FireworkWinAnim: a show needs the desk camera and 52 cards");
        if (onAnimEnd) onAnimEnd();
        return;
    }
    // A show still running ends first, so that its callback is not lost.
    if (mSequence) SkipAnim();
    // Stored after the skip, because OnAnimComplete runs whatever this member holds; set earlier,
    // the new callback would answer for the old show.
    _onAnimEndCallback = std::move(onAnimEnd);
    mSequence = engine::tween::NewSequence();
    allCardList = allCard;
    const auto& camera = _desk->Camera();
    const engine::Vector3 a = camera->ViewportToWorldPoint({0.9f, 0.65f, 0});
    const engine::Vector3 b = camera->ViewportToWorldPoint({0.1f, 0.1f, 0});
    auto& random = engine::Random::Global();
    auto entry = Zanvo::ZEntry::instance();
    std::weak_ptr<BaseWinAnim> weak = weak_from_this();
    for (int rank = 12; rank >= 0; --rank)
        for (int s = 0; s < 4; ++s) {
            // The list must be ordered suit by suit with the King last in each: s 2 and rank 12
            // read index 38.
            const auto& card = allCard[static_cast<size_t>(s * 13 + rank)];
            if (!card) continue;
            const float d = kFlyTime;
            const engine::Vector2 end{random.Range(b.x, a.x), random.Range(b.y, a.y)};
            // The last card, rank 0 with s 3, starts at 13 * 0.5 + 2 * 0.2 = 6.9 s and lands one
            // second later, which sets the length of the show.
            const float t = (13 - rank) * kRankStep + (s - 1) * kSuitStep;
            if (auto glow = code2glowDict.find(card->code()); glow != code2glowDict.end()) {
                glow->second->SetParent(card->transform());
                glow->second->SetSprite(card->cardSprite());
                // This wait runs outside the sequence, so killing the sequence does not stop it;
                // GlowAfter has to test isPlaying itself.
                if (entry) entry->StartRoutine(GlowAfter(weak, glow->second, card, t));
            }
            mSequence->Insert(t, engine::tween::MoveX(card->transform(), end.x, d));
            mSequence->Insert(t, engine::tween::MoveY(card->transform(), end.y, d));
            std::weak_ptr<Card> weakCard = card;
            // The burst comes before the landing: a card that starts at 0.3 s lands at 1.3 s but
            // bursts at 1.0 s. The callback holds weak pointers, since this object owns the
            // sequence and a strong one would form a cycle.
            mSequence->InsertCallback(std::max(0.0f, t + d - kBurstLead), [weak, weakCard, end] {
                auto self = std::static_pointer_cast<FireworkWinAnim>(weak.lock());
                auto burst = weakCard.lock();
                if (self && burst) self->Burst(burst, end);
            });
            BroadcastGlowLoop(true);
        }
    mSequence->OnComplete([weak] {
        if (auto self = std::static_pointer_cast<FireworkWinAnim>(weak.lock())) self->OnAnimComplete();
    });
}

// The weak pointers are taken by value, because the coroutine outlives the caller's arguments, and
// are locked only after the wait.
engine::Routine FireworkWinAnim::GlowAfter(std::weak_ptr<BaseWinAnim> weak, std::weak_ptr<glowEffect> glow,
                                           std::weak_ptr<Card> card, float seconds) {
    co_await engine::WaitSeconds{seconds};
    auto self = weak.lock();
    auto g = glow.lock();
    auto c = card.lock();
    if (!self || !self->isPlaying() || !g || g->isDestroyed()) co_return;
    if (auto go = g->gameobject()) go->SetActive(true);
    g->Play();
    // The glow's child particle now draws the face, so the card's own picture gives way to it.
    if (c && !c->isDestroyed()) c->setCardPicNoVisible();
}

void FireworkWinAnim::Burst(const std::shared_ptr<Card>& card, engine::Vector2 end) {
    // Hidden before the checks below, so the card disappears even when it has no firework or the
    // show is ending.
    card->Hide();
    auto found = code2fireworksDict.find(card->code());
    if (found == code2fireworksDict.end()) {
        Zanvo::Z::LogError("rql code2fireworksDict not found key!");
        return;
    }
    if (!isPlaying()) return;
    const auto& firework = found->second;
    // The parent comes first: attaching resets the local position and scale, so the position set
    // next holds and a replay starts from the parent's scale instead of compounding 1.3.
    firework->SetParent(_effParent ? _effParent->GetTransform() : nullptr);
    firework->SetPosition(end);
    firework->SetScale(kBurstScale);
    firework->Play();
}

void FireworkWinAnim::SkipAnim() {
    if (!mSequence || _ending) return;
    _ending = true;
    // The local pointer keeps the sequence alive while Kill runs, since completing it can reset
    // mSequence.
    auto seq = mSequence;
    seq->Kill(true);
    // A sequence that could not run out (its cards gone) still ends the show.
    if (mSequence) OnAnimComplete();
}

void FireworkWinAnim::OnAnimComplete() {
    for (const auto& firework : fireworkEffectList)
        firework->Stop();
    auto parent = _effParent ? _effParent->GetTransform() : nullptr;
    for (const auto& glow : glowEffectList) {
        glow->Stop();
        if (auto go = glow->gameobject()) go->SetActive(false);
        // Glows leave the cards for the shared parent, so that between shows they do not hang on a
        // card's transform.
        glow->SetParent(parent);
    }
    // Out of sight, each card gets its pictures back for the next deal.
    for (const auto& card : allCardList)
        if (card && !card->isDestroyed()) {
            card->Hide();
            card->RefreshCard();
        }
    // Cleared before the callback, which therefore sees the show as over: isPlaying is false and
    // SkipAnim returns at once.
    mSequence.reset();
    _ending = false;
    BroadcastGlowLoop(false);
    RunOnce(_onAnimEndCallback);
}

void FireworkWinAnim::BroadcastGlowLoop(bool visible) {
    MsgEventSystem::instance().Broadcast(
        GamePlayUIEvent(EGPEventType::setGlowLoopVisible, std::string(visible ? "1" : "0")));
}

void FireworkWinAnim::Destroy() {
    // A running show ends first, callback included, while its effects and cards are still there to
    // be reset.
    SkipAnim();
    for (const auto& firework : fireworkEffectList)
        firework->ZDestroy();
    for (const auto& glow : glowEffectList)
        glow->ZDestroy();
    fireworkEffectList.clear();
    code2fireworksDict.clear();
    glowEffectList.clear();
    code2glowDict.clear();
    allCardList.clear();
    if (_effParent) engine::Destroy(_effParent);
    _effParent = nullptr;
}

}  // namespace solitaire
