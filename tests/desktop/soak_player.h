// SoakPlayer: a seeded random player through the real program in-process, headless and without drawing:
// taps, drags and stock clicks by injected pointer events, and the screens' buttons (undo, hint, magic wand,
// auto-win, new deal, replay) as calls of the controller, over many deals in draw 1 and 3 under every
// scoring, with a relaunch from the saved archive every few deals. After every settled action: each of the
// 52 cards lies in exactly one pile, the saved record agrees with the table, the score is the sum of the
// moves' scores, an undo restores the position before the move, and nothing is logged as an error. Won deals
// must reach the victory screen. Faults are reported as test failures (gtest assertions).
//
// The soak test runs it in shards; the benchmark measures its deals per second.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/desktop/play_fixture.h"

namespace soak {

// The resident memory of this process in kB.
long ResidentKb();

struct SoakStats {
    int deals = 0;  // deals played to their end (won, given up or left for a new one)
    int wins = 0;
    int64_t moves = 0;  // card moves made, auto-collect and auto-win steps included
    int relaunches = 0;
    std::map<std::string, int64_t> actions;  // the player's actions by kind
    long memoryAfterFirstKb = 0;             // resident memory once the first deal has ended
    long memoryAtEndKb = 0;
    double seconds = 0;
};

class SoakPlayer : public play_fixture::PlayTest {
public:
    // Launches the program and plays the deals with the seed; stops at the first fatal failure.
    SoakStats Play(int deals, uint32_t seed);

protected:
    using Shape = std::vector<std::vector<int>>;
    static Shape ShapeOf(const solitaire::GamePlayManager& m);

    void CheckTable(const char* after);
    void Resolve();
    bool Idle() const;
    void TapAt(const solitaire::Card& card);
    void Act();
    void NewDeal();
    void Relaunched();
    void Count(const char* kind) { ++stats.actions[kind]; }

    std::mt19937 rng;
    SoakStats stats;
    std::map<int, Shape> shapes;
    std::string lastAction;
    bool undid = false;
    bool wandUsed = false;
    int64_t idleFrom = 0;
    bool offer = false;
    int scoreBase = 0;
    size_t handled = 0;
    int dealt = 0;
    int winPanels = 0;
};

}  // namespace soak
