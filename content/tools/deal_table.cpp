// deal_table: measures how often tableau layouts can be won. For a layout it plays many reshuffled stocks
// (the game deals the stock anew for every deal) with the full-information solver under draw 1 and draw 3
// and reports both win rates; --generate writes a whole LevelLayout sheet source of seeded random layouts
// with their rates and a difficulty made from them, measured on all cores.
//   deal_table --layout PILES [--stocks K] [--seed S] [--nodes LIMIT]
//   deal_table --generate N --out FILE [--stocks K] [--seed S] [--nodes LIMIT] [--random-pool M]
// PILES is a deskLayout cell: the seven piles bottom card first, cards split by ',' and piles by ';'.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "content/tools/deal_random.h"
#include "content/tools/deal_text.h"
#include "content/tools/klondike_solver.h"
#include "content/tools/parallel.h"

using namespace content;
using solitaire::rules::KlondikeDeal;
using solitaire::rules::KlondikePosition;
using solitaire::rules::kSiteCount;

namespace {

using Tableau = std::array<std::vector<int>, kSiteCount>;

struct Measure {
    Tableau tableau;
    int won[2] = {0, 0};  // draw 1, draw 3
    int lost[2] = {0, 0};
    int unknown[2] = {0, 0};

    // The share of decided stocks that were won; unknown results are left out.
    double Rate(int i) const { return won[i] + lost[i] > 0 ? double(won[i]) / (won[i] + lost[i]) : 0.0; }
};

// Harder = higher: 10 for layouts won at least 29/30 of the time, one step of 10 per 1/30 less, 100 at most.
// On this 0-100 scale the puzzle pieces' colour bands (up to 30, 50, 80 and above) fall between the steps.
constexpr const char* kDifficultyText =
    "difficulty = 10 * clamp(1 + floor(30 * (1 - w)), 1, 10), w = (winRateDraw1 + winRateDraw3) / 2";
int Difficulty(double rate1, double rate3) {
    double w = (rate1 + rate3) / 2;
    return 10 * std::clamp(1 + static_cast<int>(std::floor(30 * (1 - w) + 1e-9)), 1, 10);
}
// Layouts whose tableau blocks most stocks (a card needed early lies under cards that can only leave
// after it) are no fun to deal: they are left out.
constexpr double kLowestDrawOneRate = 0.5;

std::string PilesText(const Tableau& t) {
    std::string text;
    for (int pile = 0; pile < kSiteCount; ++pile) {
        if (pile) text += ';';
        for (size_t i = 0; i < t[pile].size(); ++i)
            text += (i ? "," : "") + std::to_string(t[pile][i]);
    }
    return text;
}

bool ParsePiles(const std::string& text, Tableau& t, std::string& error) {
    t = {};
    std::set<int> seen;
    int pile = 0;
    size_t i = 0;
    while (i <= text.size()) {
        size_t end = text.find_first_of(",;", i);
        if (end == std::string::npos) end = text.size();
        int code = std::atoi(text.substr(i, end - i).c_str());
        if (!solitaire::rules::IsValidCode(code) || !seen.insert(code).second)
            return error = "not a new card code: \"" + text.substr(i, end - i) + "\"", false;
        t[pile].push_back(code);
        if (end < text.size() && text[end] == ';' && ++pile >= kSiteCount)
            return error = "more than seven piles", false;
        i = end + 1;
    }
    if (pile != kSiteCount - 1) return error = "a layout has seven piles", false;
    return true;
}

// Plays `stocks` shuffles of the cards the tableau leaves, each under both draw counts.
void MeasureLayout(Measure& m, int stocks, uint64_t seed, uint64_t layoutIndex, uint64_t nodes) {
    std::vector<bool> used(solitaire::rules::kCardCount, false);
    for (const auto& pile : m.tableau)
        for (int code : pile)
            used[solitaire::rules::CardId(code)] = true;
    std::vector<int> rest;
    for (int code : AllCodes())
        if (!used[solitaire::rules::CardId(code)]) rest.push_back(code);
    KlondikeSolver solver(nodes);
    for (int k = 0; k < stocks; ++k) {
        KlondikeDeal deal;
        deal.tableau = m.tableau;
        deal.stock = rest;
        DealRandom::For(seed ^ (layoutIndex * 0x9E3779B97F4A7C15ull), k).Shuffle(deal.stock);
        for (int i = 0; i < 2; ++i) {
            KlondikePosition start;
            std::string error;
            KlondikePosition::FromDeal(deal, i == 0 ? 1 : 3, start, error);
            ESolveResult r = solver.Solve(start).result;
            (r == ESolveResult::Won ? m.won : r == ESolveResult::Lost ? m.lost : m.unknown)[i]++;
        }
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: deal_table --layout PILES [--stocks K] [--seed S] [--nodes LIMIT]\n"
                 "       deal_table --generate N --out FILE [--stocks K] [--seed S] [--nodes LIMIT] "
                 "[--random-pool M]\n");
    return 2;
}

bool WriteSheet(const std::string& path, std::vector<Measure>& layouts, const std::string& command,
                unsigned long long stocks, unsigned long long randomPool) {
    // Easiest first; the random pool takes layouts spread over the whole range.
    std::stable_sort(layouts.begin(), layouts.end(), [](const Measure& a, const Measure& b) {
        return a.Rate(0) + a.Rate(1) > b.Rate(0) + b.Rate(1);
    });
    // Measured, but left out of the sheet.
    std::vector<const Measure*> kept;
    for (const auto& m : layouts)
        if (m.Rate(0) >= kLowestDrawOneRate) kept.push_back(&m);
    size_t stride = std::max<size_t>(1, kept.size() / std::max<size_t>(1, randomPool));
    std::vector<const Measure*> main, pool;
    for (size_t i = 0; i < kept.size(); ++i)
        (pool.size() < randomPool && i % stride == stride / 2 ? pool : main).push_back(kept[i]);
    std::ofstream out(path);
    out << "# Prepared deals: deskLayout holds the seven tableau piles, bottom card first (code = suit * 100 "
           "+ "
           "rank,\n"
           "# suits 0 spades, 1 hearts, 2 clubs, 3 diamonds); the other 24 cards form the stock, shuffled "
           "anew "
           "for\n"
           "# every deal. Keys above 199999 are the random pool. Written by\n"
        << "#   " << command << "\n"
        << "# winRateDraw1 and winRateDraw3: the shares of " << stocks
        << " reshuffled stocks that the full-information solver wins\n"
           "# under draw 1 and draw 3 (stocks it cannot decide are left out); notes of this source, not in "
           "the "
           "built\n"
           "# sheet. Layouts won under draw 1 on fewer than half their stocks are not kept.\n"
        << "# " << kDifficultyText << " (10 easiest, 100 hardest).\n"
        << "key:int\tdifficulty:int\tdeskLayout:listlist<int>\twinRateDraw1:note<float>\twinRateDraw3:note<"
           "float>\n";
    auto write = [&](const std::vector<const Measure*>& rows, int firstKey) {
        int key = firstKey;
        for (const Measure* m : rows) {
            char rates[64];
            std::snprintf(rates, sizeof rates, "%.3f\t%.3f", m->Rate(0), m->Rate(1));
            out << key++ << '\t' << Difficulty(m->Rate(0), m->Rate(1)) << '\t' << PilesText(m->tableau)
                << '\t' << rates << '\n';
        }
    };
    write(main, 101);
    write(pool, 200001);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long stocks = 100, seed = 2024, nodes = KlondikeSolver::kDefaultNodeLimit, generate = 0,
                       randomPool = 60;
    std::string layout, outPath;
    std::string command = "deal_table";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        bool ok = more;
        if (a == "--layout" && more)
            layout = argv[++i];
        else if (a == "--out" && more)
            outPath = argv[++i];
        else if (a == "--stocks" && more)
            ok = ParseNumber(argv[++i], stocks) && stocks > 0;
        else if (a == "--seed" && more)
            ok = ParseNumber(argv[++i], seed);
        else if (a == "--nodes" && more)
            ok = ParseNumber(argv[++i], nodes) && nodes > 0 && nodes <= KlondikeSolver::kMaxNodeLimit;
        else if (a == "--generate" && more)
            ok = ParseNumber(argv[++i], generate) && generate > 0;
        else if (a == "--random-pool" && more)
            ok = ParseNumber(argv[++i], randomPool);
        else
            ok = false;
        if (!ok) return Usage();
        if (a != "--out") command += " " + a + " " + argv[i];
    }
    if (layout.empty() == (generate == 0) || (generate > 0 && outPath.empty())) return Usage();

    if (!layout.empty()) {
        Measure m;
        std::string error;
        if (!ParsePiles(layout, m.tableau, error)) {
            std::fprintf(stderr, "deal_table: %s\n", error.c_str());
            return 1;
        }
        MeasureLayout(m, static_cast<int>(stocks), seed, 0, nodes);
        std::printf(
            "draw 1: won %d lost %d unknown %d rate %.3f\ndraw 3: won %d lost %d unknown %d rate %.3f\n"
            "difficulty %d\n",
            m.won[0], m.lost[0], m.unknown[0], m.Rate(0), m.won[1], m.lost[1], m.unknown[1], m.Rate(1),
            Difficulty(m.Rate(0), m.Rate(1)));
        return 0;
    }

    std::vector<Measure> layouts(generate);
    for (size_t i = 0; i < layouts.size(); ++i)
        layouts[i].tableau = RandomDeal(seed, i).tableau;
    auto t0 = std::chrono::steady_clock::now();
    std::atomic<size_t> done{0};
    std::mutex printing;
    ParallelFor(layouts.size(), [&](size_t i) {
        MeasureLayout(layouts[i], static_cast<int>(stocks), seed, i, nodes);
        size_t n = ++done;
        std::lock_guard<std::mutex> lock(printing);
        std::fprintf(stderr, "\rmeasured %zu/%zu layouts, %.0f s", n, layouts.size(),
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    });
    std::fprintf(stderr, "\n");
    int unknown[2] = {0, 0}, total = 0;
    for (const auto& m : layouts) {
        unknown[0] += m.unknown[0];
        unknown[1] += m.unknown[1];
        total += m.won[0] + m.lost[0] + m.unknown[0];
    }
    if (!WriteSheet(outPath, layouts, command, stocks, randomPool)) {
        std::fprintf(stderr, "deal_table: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("%zu layouts in %.1f s; undecided stocks: draw 1 %.2f%%, draw 3 %.2f%%\n", layouts.size(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                100.0 * unknown[0] / total, 100.0 * unknown[1] / total);
    return 0;
}
