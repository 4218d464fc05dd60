// KlondikePosition: a whole Klondike position in a compact form for searches (hints, solvers): the seven
// columns, the foundations by suit, and the stock and waste as one talon. Cards are compact ids
// (card_code.h).
//
// The talon is the waste bottom to top followed by the stock top to bottom; wasteCount cards of it form the
// waste. Its order never changes: drawing moves the boundary on by the draw count, a redeal puts it back to
// 0, and playing the waste's top card takes it out. A talon move is the stock clicks that bring one talon
// card to the top of the waste plus the move of that card, so the move list covers every sequence of clicks.
// Redeals are unlimited, as under normal scoring.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/card_code.h"

namespace solitaire::rules {

inline constexpr int kSiteCount = 7;

// A deal: each tableau pile bottom card first (its top card lies face up, the others face down), and the
// stock top card first. Codes are plain card codes.
struct KlondikeDeal {
    std::array<std::vector<int>, kSiteCount> tableau;
    std::vector<int> stock;
};

enum class EMoveKind : uint8_t {
    SiteToSite,
    SiteToCollect,
    TalonToSite,
    TalonToCollect,
    CollectToSite,
};

struct KlondikeMove {
    EMoveKind kind = EMoveKind::SiteToSite;
    uint8_t from = 0;         // column; the suit for CollectToSite; unused for talon moves
    uint8_t to = 0;           // column; the suit for moves to a foundation
    uint8_t count = 1;        // cards moved
    uint8_t talonPos = 0;     // talon moves: the waste count once the clicks are made (card = talon[pos-1])
    uint8_t oldTalonPos = 0;  // talon moves: the waste count before them
    uint8_t clicks = 0;       // talon moves: stock clicks made first
    bool flip = false;        // the move uncovers a face-down card, which is turned up
};

// Room for every legal move of any position (at most 4 per talon card, 3 per face-up column card, 7
// column tops, 12 foundation cards).
class KlondikeMoveList {
public:
    static constexpr int kCapacity = 256;
    void Clear() { size_ = 0; }
    void Push(const KlondikeMove& m) { moves_[size_++] = m; }
    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    KlondikeMove& operator[](int i) { return moves_[i]; }
    const KlondikeMove& operator[](int i) const { return moves_[i]; }
    const KlondikeMove* begin() const { return moves_.data(); }
    const KlondikeMove* end() const { return moves_.data() + size_; }

private:
    std::array<KlondikeMove, kCapacity> moves_;
    int size_ = 0;
};

class KlondikePosition {
public:
    struct Site {
        uint8_t count = 0;
        uint8_t hidden = 0;  // the lowest `hidden` cards lie face down
        std::array<uint8_t, kCardCount> cards{};
    };

    // From a deal; false with the reason when its codes are not 52 distinct cards.
    static bool FromDeal(const KlondikeDeal& deal, int drawCount, KlondikePosition& out, std::string& error);
    // From pile contents as the table holds them: columns and foundations bottom first (save codes), the
    // stock top first, the waste bottom first. Every one of the 52 cards exactly once; in a column no
    // face-down card above a face-up one; a foundation is one suit from the Ace up.
    static bool FromPiles(const std::array<std::vector<int>, kSiteCount>& sites,
                          const std::array<std::vector<int>, kSuitCount>& collects,
                          const std::vector<int>& stock, const std::vector<int>& waste, int drawCount,
                          KlondikePosition& out, std::string& error);

    // Every legal move; talon moves for each distinct talon card that clicks can bring to the waste's top,
    // and moves to an empty column only to the first empty one.
    void GenerateMoves(KlondikeMoveList& out) const;
    // The talon positions (waste counts, above 0) that clicks reach from here, each once, with the clicks
    // needed; returns how many were written.
    int ReachableTalon(std::array<uint8_t, kCardCount>& pos, std::array<uint8_t, kCardCount>& clicks) const;
    // Plays a move from GenerateMoves of this position; Undo takes back the last move played.
    void Apply(const KlondikeMove& m);
    void Undo(const KlondikeMove& m);

    bool IsWon() const { return collected_ == kCardCount; }
    // Equal for positions that play alike: columns in any order, and waste counts from which clicks reach
    // the same talon cards (under draw 1 all of them). Talons are told apart by their cards alone, so
    // compare positions of one search (or of one deal), whose talon order is the same.
    uint64_t Hash() const;

    int drawCount() const { return drawCount_; }
    // The same cards played with another draw count (1 to 52). Under draw 1 every talon card is in reach
    // at any time, so a position lost under draw 1 is lost under every draw count.
    KlondikePosition WithDrawCount(int drawCount) const;
    const Site& site(int i) const { return sites_[i]; }
    // Highest number on the foundation of a suit (0: empty).
    int collect(int suit) const { return collect_[suit]; }
    int collected() const { return collected_; }
    int talonCount() const { return talonCount_; }
    int wasteCount() const { return wasteCount_; }
    int talon(int i) const { return talon_[i]; }
    int hiddenCount() const;

private:
    void PushSite(int s, int card);
    int PopSite(int s);
    int TakeTalon(int pos);
    void InsertTalon(int pos, int card);

    std::array<Site, kSiteCount> sites_{};
    std::array<uint64_t, kSiteCount> siteHash_{};
    std::array<uint8_t, kSuitCount> collect_{};
    std::array<uint8_t, kCardCount> talon_{};
    uint64_t talonHash_ = 0;
    uint8_t talonCount_ = 0;
    uint8_t wasteCount_ = 0;
    uint8_t collected_ = 0;
    uint8_t drawCount_ = 1;
};

// The waste count after one stock click on a talon of talonCount cards: the next drawCount cards, or back
// to 0 (a redeal) when the stock is empty.
int NextTalonPos(int wasteCount, int talonCount, int drawCount);

}  // namespace solitaire::rules
