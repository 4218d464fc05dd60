// FireworkWinAnim: the fireworks. King first and suit by suit, each card flies to a random point of the
// upper table, glows on the way and bursts into a firework of its own colour (drawn once per card when the
// animation is made). The four Kings start at 0.3, 0.5, 0.7 and 0.9 s, each lower rank 0.5 s later; each
// card bursts 0.7 s after it starts and the show lasts 7.9 s. The desk's glow loop shows meanwhile.
#pragma once

#include <map>
#include <string>

#include "engine/core/routine.h"
#include "engine/tween/sequence.h"
#include "game/effects/base_win_anim.h"
#include "game/effects/firework_effect.h"
#include "game/effects/glow_effect.h"

namespace solitaire {

class FireworkWinAnim final : public BaseWinAnim {
public:
    static constexpr float kFlyTime = 1;
    static constexpr float kBurstLead = 0.3f;
    static constexpr float kRankStep = 0.5f;
    static constexpr float kSuitStep = 0.2f;
    static constexpr float kBurstScale = 1.3f;
    // By kind 0..3.
    static constexpr const char* kFireworkNames[4] = {"fireworkEffect", "fireworkEffect_red",
                                                      "fireworkEffect_blue", "fireworkEffect_yellow"};

    // Makes "Fireworks" under the desk object with a firework of a random kind and a glow per card.
    static std::shared_ptr<FireworkWinAnim> Make(std::shared_ptr<GameDesk> gameDesk);
    explicit FireworkWinAnim(std::shared_ptr<GameDesk> gameDesk);

    bool isPlaying() const override;
    void PlayAnim(const CardList& allCard, std::function<void()> onAnimEnd) override;
    // Every card hidden, every effect stopped, the glow loop hidden.
    void SkipAnim() override;
    void UpdateAnim() override {}
    void Destroy() override;

    const engine::Ref<engine::GameObject>& effParent() const { return _effParent; }
    // The template address of the firework of a card code; empty when there is none.
    std::string FireworkAddress(int32_t code) const;
    const std::map<int32_t, std::shared_ptr<FireworkEffect>>& code2fireworks() const {
        return code2fireworksDict;
    }
    const std::map<int32_t, std::shared_ptr<glowEffect>>& code2glow() const { return code2glowDict; }

private:
    static engine::Routine GlowAfter(std::weak_ptr<BaseWinAnim> weak, std::weak_ptr<glowEffect> glow,
                                     std::weak_ptr<Card> card, float seconds);
    void Burst(const std::shared_ptr<Card>& card, engine::Vector2 end);
    void OnAnimComplete();
    static void BroadcastGlowLoop(bool visible);

    engine::Ref<engine::GameObject> _effParent;
    std::shared_ptr<engine::Sequence> mSequence;
    // Set while the sequence is being ended: late steps see the show as over.
    bool _ending = false;
    std::function<void()> _onAnimEndCallback;
    std::vector<std::shared_ptr<FireworkEffect>> fireworkEffectList;
    std::map<int32_t, std::shared_ptr<FireworkEffect>> code2fireworksDict;
    std::map<int32_t, std::string> _code2Address;
    std::vector<std::shared_ptr<glowEffect>> glowEffectList;
    std::map<int32_t, std::shared_ptr<glowEffect>> code2glowDict;
    CardList allCardList;
};

}  // namespace solitaire
