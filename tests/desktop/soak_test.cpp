// The soak: the random player (soak_player.h) over many deals, in shards of their own seeds that ctest runs
// side by side. SOLITAIRE_SOAK_DEALS sets the number of deals of all shards together (a few by default, for
// CI); each shard prints what it played, its deals per second and its memory, and the time of a hint search
// and a no-moves test on the position it ended with.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/desktop/soak_player.h"

namespace {

constexpr int kShards = 8;

int DealsPerShard() {
    const char* text = std::getenv("SOLITAIRE_SOAK_DEALS");
    const int n = text ? std::atoi(text) : 0;
    const int total = n > 0 ? n : 2 * kShards;
    return (total + kShards - 1) / kShards;
}

class Soak : public soak::SoakPlayer, public ::testing::WithParamInterface<int> {};

TEST_P(Soak, RandomPlayKeepsEveryCardOnceTheRecordTheScoreAndUndoRight) {
    const int wanted = DealsPerShard();
    const auto played = Play(wanted, static_cast<uint32_t>(20 + GetParam()));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(played.deals, wanted);

    // The search on the position the run ended with.
    auto m = M();
    const int calls = 2000;
    auto t0 = std::chrono::steady_clock::now();
    bool any = false;
    for (int i = 0; i < calls; ++i)
        any ^= m->CheckAnyValidMove();
    auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        solitaire::CardList cards;
        std::shared_ptr<solitaire::BaseSlot> to;
        any ^= m->TryGetSiteVaildMove(cards, to);
    }
    auto t2 = std::chrono::steady_clock::now();
    std::string actions;
    for (const auto& [kind, count] : played.actions)
        actions += " " + kind + " " + std::to_string(count) + ",";
    std::printf(
        "soak shard %d: %d deals, %d wins, %lld moves, %d relaunches, %.1f s, %.2f deals/s; resident memory "
        "%ld kB after the first deal, %ld kB at the end; actions:%s CheckAnyValidMove %.2f us, tableau hint "
        "search %.2f us (%d)\n",
        GetParam(), played.deals, played.wins, static_cast<long long>(played.moves), played.relaunches,
        played.seconds, played.deals / played.seconds, played.memoryAfterFirstKb, played.memoryAtEndKb,
        actions.c_str(), std::chrono::duration<double, std::micro>(t1 - t0).count() / calls,
        std::chrono::duration<double, std::micro>(t2 - t1).count() / calls, any);
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, ::testing::Range(0, kShards));

}  // namespace
