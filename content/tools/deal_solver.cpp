// deal_solver: solves Klondike deals with every card known and prints, per deal, won, lost or unknown (the
// node limit was reached) with the nodes searched and the time, then a summary with the shares and the
// median and 95th-percentile times. Deal text: see deal_text.h. Random deals of a seed are the same on
// every machine.
//   deal_solver --draw 1|3 --deal TEXT [--nodes LIMIT]
//   deal_solver --draw 1|3 --random N --seed S [--nodes LIMIT] [--quiet]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/tools/deal_random.h"
#include "content/tools/deal_text.h"
#include "content/tools/klondike_solver.h"

using namespace content;
using solitaire::rules::KlondikeDeal;
using solitaire::rules::KlondikePosition;

namespace {

// Returns the exit code 2, so main can print the help and leave in one statement.
int Usage() {
    std::fprintf(stderr,
                 "usage: deal_solver --draw 1|3 --deal TEXT [--nodes LIMIT]\n"
                 "       deal_solver --draw 1|3 --random N --seed S [--nodes LIMIT] [--quiet]\n"
                 "TEXT: 52 card codes (suit*100+number), tableau piles 1..7 bottom first, then the stock\n"
                 "      from the first card drawn; LIMIT: 1 to 100000000 nodes\n");
    return 2;
}

}  // namespace

// Exit code 1 means a deal that couldn't be read or set up, 2 a bad command line. A finished run
// returns 0 whatever the results were, so callers must read the output to learn them.
int main(int argc, char** argv) {
    unsigned long long draw = 0, count = 0, seed = 0, nodes = KlondikeSolver::kDefaultNodeLimit;
    std::string dealText;
    bool haveDeal = false, haveRandom = false, haveSeed = false, quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but stands last matches no branch and falls through to the
        // usage text.
        bool more = i + 1 < argc;
        if (a == "--draw" && more) {
            if (!ParseNumber(argv[++i], draw)) return Usage();
        } else if (a == "--deal" && more) {
            dealText = argv[++i];
            haveDeal = true;
        } else if (a == "--random" && more) {
            if (!ParseNumber(argv[++i], count)) return Usage();
            haveRandom = true;
        } else if (a == "--seed" && more) {
            if (!ParseNumber(argv[++i], seed)) return Usage();
            haveSeed = true;
        } else if (a == "--nodes" && more) {
            // Zero and values above the solver's maximum are refused here, before the solver is
            // built with the limit.
            if (!ParseNumber(argv[++i], nodes) || nodes == 0 || nodes > KlondikeSolver::kMaxNodeLimit)
                return Usage();
        } else if (a == "--quiet") {
            quiet = true;
        } else {
            return Usage();
        }
    }
    // Exactly one source of deals must be given, and random deals need an explicit seed so that a
    // run can be repeated. An omitted --draw leaves 0 and is refused here as well.
    if ((draw != 1 && draw != 3) || haveDeal == haveRandom || (haveRandom && !haveSeed)) return Usage();

    std::vector<KlondikeDeal> deals;
    if (haveDeal) {
        KlondikeDeal deal;
        std::string error;
        if (!ParseDeal(dealText, deal, error)) {
            std::fprintf(stderr, "deal_solver: %s\n", error.c_str());
            return 1;
        }
        deals.push_back(deal);
        // Lets a single given deal go through the same loop and summary as random ones.
        count = 1;
    }

    // One solver serves the whole run, so its node limit applies to each deal separately and its
    // memory bound is reported once at the end.
    KlondikeSolver solver(nodes);
    std::vector<double> times;
    uint64_t shares[3] = {0, 0, 0};
    for (unsigned long long i = 0; i < count; ++i) {
        // A random deal depends only on the seed and i, so deal 5 is the same whether 10 or 1000
        // are asked for.
        KlondikeDeal deal = haveDeal ? deals[0] : RandomDeal(seed, i);
        KlondikePosition start;
        std::string error;
        if (!KlondikePosition::FromDeal(deal, static_cast<int>(draw), start, error)) {
            std::fprintf(stderr, "deal_solver: %s\n", error.c_str());
            return 1;
        }
        // The clock is steady, so changes to the system time can't distort a result. Only the
        // search is timed, not dealing or printing.
        auto t0 = std::chrono::steady_clock::now();
        SolveReport report = solver.Solve(start);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        times.push_back(ms);
        // The result's numeric value picks the counter, so the enum order has to match the won,
        // lost, unknown order in which the summary prints the shares.
        ++shares[static_cast<int>(report.result)];
        if (!quiet)
            std::printf("deal %llu: %s nodes %llu time %.3f ms%s%s\n", i, SolveResultName(report.result),
                        static_cast<unsigned long long>(report.nodes), ms, haveRandom ? " " : "",
                        haveRandom ? DealText(deal).c_str() : "");
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // Takes the element at q times the size, rounded down, with no interpolation. With 10 times,
    // the median is index 5 and the 95th percentile index 9 (9.5 cut off). The min keeps a q of 1
    // on the last element.
    auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))];
    };
    // Converted to floating point so that the shares below keep their fractions: 1 win in 8 deals
    // prints as 12.50%.
    double n = static_cast<double>(count);
    std::printf(
        "summary: %llu deals, draw %llu, node limit %llu: won %.2f%% lost %.2f%% unknown %.2f%%, "
        "median %.3f ms, p95 %.3f ms, memory at most %.1f MiB\n",
        count, draw, nodes, 100.0 * shares[0] / n, 100.0 * shares[1] / n, 100.0 * shares[2] / n, at(0.5),
        at(0.95), solver.MemoryBound() / (1024.0 * 1024.0));
    return 0;
}
