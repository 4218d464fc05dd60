/*
 * Holds a whole Klondike position in small arrays with running hashes, so that moves can be played
 * and taken back in place. FromDeal and FromPiles check and build it, GenerateMoves lists the
 * moves, and Apply and Undo play and reverse one from the fields it carries, so moves must be
 * undone last first. Stock and waste share talon_, whose first wasteCount_ cards are the waste. A
 * card's place and its hash key must change together, which PushSite, PopSite, TakeTalon and
 * InsertTalon see to.
 */
#include "game/rules/klondike_position.h"

#include <algorithm>

#include "game/rules/klondike_rules.h"

namespace solitaire::rules {
namespace {

// Advances the state by a fixed odd constant and scrambles it with reversible steps, so the keys
// drawn from one seed all differ and are the same in every run.
constexpr uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Scrambles a column's XOR hash before Hash adds the columns up, so that the sum depends on which
// cards share a column.
constexpr uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 33)) * 0xFF51AFD7ED558CCDull;
    z = (z ^ (z >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return z ^ (z >> 33);
}

// Zobrist keys: a card at a depth of a column, a column's face-down count, a card in the talon, the waste
// count under draw 3 and more.
struct Keys {
    std::array<std::array<uint64_t, kCardCount>, kCardCount> site{};
    // Counts run from 0 to 52, one more value than there are cards.
    std::array<uint64_t, kCardCount + 1> hidden{};
    std::array<uint64_t, kCardCount> talon{};
    std::array<uint64_t, kCardCount + 1> waste{};
};

constexpr Keys MakeKeys() {
    Keys k;
    uint64_t state = 0x5EEDC0DE2024ull;
    for (auto& card : k.site)
        for (auto& key : card)
            key = SplitMix(state);
    for (auto& key : k.hidden)
        key = SplitMix(state);
    for (auto& key : k.talon)
        key = SplitMix(state);
    for (auto& key : k.waste)
        key = SplitMix(state);
    return k;
}

constexpr Keys kKeys = MakeKeys();

}  // namespace

int NextTalonPos(int wasteCount, int talonCount, int drawCount) {
    // With 24 talon cards and draw 3, a waste of 21 goes to 24, and one of 22 also stops at 24.
    // From 24 the next click is the redeal to 0; an empty talon stays at 0.
    if (wasteCount < talonCount) return std::min(wasteCount + std::max(drawCount, 1), talonCount);
    return 0;
}

bool KlondikePosition::FromDeal(const KlondikeDeal& deal, int drawCount, KlondikePosition& out,
                                std::string& error) {
    std::array<std::vector<int>, kSiteCount> sites;
    for (int s = 0; s < kSiteCount; ++s)
        for (size_t i = 0; i < deal.tableau[s].size(); ++i) {
            int code = deal.tableau[s][i];
            // Checked before the sign is added: FromPiles accepts negative save codes and would
            // not notice a negative code in the deal.
            if (!IsValidCode(code)) return error = "not a card code: " + std::to_string(code), false;
            // Only the last card of a column lies face up; the others get the negative save code.
            sites[s].push_back(i + 1 == deal.tableau[s].size() ? code : -code);
        }
    for (int code : deal.stock)
        if (!IsValidCode(code)) return error = "not a card code: " + std::to_string(code), false;
    return FromPiles(sites, {}, deal.stock, {}, drawCount, out, error);
}

bool KlondikePosition::FromPiles(const std::array<std::vector<int>, kSiteCount>& sites,
                                 const std::array<std::vector<int>, kSuitCount>& collects,
                                 const std::vector<int>& stock, const std::vector<int>& waste, int drawCount,
                                 KlondikePosition& out, std::string& error) {
    // Hash divides by the draw count, so 0 must not get in, and the upper bound fits the byte it
    // is stored in.
    if (drawCount < 1 || drawCount > kCardCount)
        return error = "the draw count must be 1 to 52, not " + std::to_string(drawCount), false;
    std::array<bool, kCardCount> seen{};
    int total = 0;
    // Gives the card's compact id and marks it as used, or sets the error and gives -1.
    auto take = [&](int saveCode) {
        int code = saveCode < 0 ? -saveCode : saveCode;
        if (!IsValidCode(code)) return error = "not a card code: " + std::to_string(saveCode), -1;
        int id = CardId(code);
        if (seen[id]) return error = "the card " + std::to_string(code) + " occurs twice", -1;
        seen[id] = true;
        ++total;
        return id;
    };
    // Built in a local and copied to out at the very end, so a failure leaves out as it was.
    KlondikePosition p;
    p.drawCount_ = static_cast<uint8_t>(drawCount);
    for (int s = 0; s < kSiteCount; ++s) {
        bool faceUp = false;
        for (int saveCode : sites[s]) {
            int id = take(saveCode);
            if (id < 0) return false;
            // Once a face-up card has been seen, a face-down one is refused, so the first hidden
            // cards of a column are exactly the face-down ones. Codes -5, -107, 3 give hidden 2.
            if (saveCode > 0)
                faceUp = true;
            else if (faceUp)
                return error = "column " + std::to_string(s + 1) + ": a face-down card lies on a face-up one",
                       false;
            else
                ++p.sites_[s].hidden;
            p.PushSite(s, id);
        }
    }
    for (const auto& pile : collects) {
        int suit = -1;
        for (size_t i = 0; i < pile.size(); ++i) {
            int id = take(pile[i]);
            if (id < 0) return false;
            // The first card names the suit, so the piles may come in any order while collect_ is
            // indexed by suit.
            if (i == 0) {
                suit = SuitOfId(id);
                if (p.collect_[suit] != 0) return error = "two foundations hold one suit", false;
            }
            // Index i must hold number i + 1 of that suit: 101, 102, 103 set collect_[1] to 3. The
            // count alone then describes the foundation.
            if (SuitOfId(id) != suit || NumOfId(id) != static_cast<int>(i) + 1)
                return error = "a foundation does not rise from the Ace in one suit", false;
            p.collect_[suit] = static_cast<uint8_t>(i + 1);
        }
        p.collected_ += static_cast<uint8_t>(pile.size());
    }
    for (int saveCode : waste) {
        int id = take(saveCode);
        if (id < 0) return false;
        p.InsertTalon(p.talonCount_, id);
    }
    // Taken after the waste and before the stock goes in behind it; stock[0] is thus the next card
    // drawn.
    p.wasteCount_ = p.talonCount_;
    for (int saveCode : stock) {
        int id = take(saveCode);
        if (id < 0) return false;
        p.InsertTalon(p.talonCount_, id);
    }
    // Duplicates were refused above, so a total of 52 means that each card is present exactly
    // once.
    if (total != kCardCount)
        return error = "the piles hold " + std::to_string(total) + " cards, not 52", false;
    out = p;
    return true;
}

void KlondikePosition::PushSite(int s, int card) {
    Site& site = sites_[s];
    // The key belongs to the depth the card will lie at, so it is read before the count rises.
    siteHash_[s] ^= kKeys.site[card][site.count];
    site.cards[site.count++] = static_cast<uint8_t>(card);
}

int KlondikePosition::PopSite(int s) {
    Site& site = sites_[s];
    // The count falls first, so the XOR uses the same depth as PushSite did and cancels its key.
    // The face-down count is left to the caller.
    int card = site.cards[--site.count];
    siteHash_[s] ^= kKeys.site[card][site.count];
    return card;
}

int KlondikePosition::TakeTalon(int pos) {
    int card = talon_[pos];
    // Closes the gap and keeps the order of the rest. The waste count is the caller's to set.
    std::copy(talon_.begin() + pos + 1, talon_.begin() + talonCount_, talon_.begin() + pos);
    --talonCount_;
    talonHash_ ^= kKeys.talon[card];
    return card;
}

void KlondikePosition::InsertTalon(int pos, int card) {
    // Copied from the back, because the ranges overlap and the cards move up by one.
    std::copy_backward(talon_.begin() + pos, talon_.begin() + talonCount_, talon_.begin() + talonCount_ + 1);
    talon_[pos] = static_cast<uint8_t>(card);
    ++talonCount_;
    talonHash_ ^= kKeys.talon[card];
}

int KlondikePosition::ReachableTalon(std::array<uint8_t, kCardCount>& pos,
                                     std::array<uint8_t, kCardCount>& clicks) const {
    int n = 0;
    uint64_t seen = 0;
    int p = wasteCount_;
    // Follows the clicks until a waste count comes round again. With 24 cards, draw 3 and a waste
    // of 4, it lists 4 at no click, 7 at one and 24 at seven, passes 0 at eight and goes on with 3
    // at nine. Counts are at most 52, so they fit the 64 bits of seen.
    for (int c = 0; !(seen & (1ull << p)); ++c) {
        seen |= 1ull << p;
        // A waste of 0 shows no card, so it is passed through but not listed.
        if (p > 0) {
            pos[n] = static_cast<uint8_t>(p);
            clicks[n] = static_cast<uint8_t>(c);
            ++n;
        }
        p = NextTalonPos(p, talonCount_, drawCount_);
    }
    return n;
}

void KlondikePosition::GenerateMoves(KlondikeMoveList& out) const {
    out.Clear();
    // The columns each card may go onto: the two cards that fit onto a face-up top, and the Kings onto the
    // first empty column.
    std::array<uint8_t, kCardCount> onto{};
    int firstEmpty = -1;
    for (int s = 0; s < kSiteCount; ++s) {
        const Site& site = sites_[s];
        if (site.count == 0) {
            // Empty columns are alike, so offering one of them loses nothing.
            if (firstEmpty < 0) firstEmpty = s;
            continue;
        }
        // FromPiles accepts a column that is wholly face down; such a column neither takes nor
        // gives a card.
        if (site.count == site.hidden) continue;
        int top = site.cards[site.count - 1];
        // Nothing goes onto an Ace, and the index below would be -1.
        if (NumOfId(top) == kAce) continue;
        // The zero-based rank of the next lower number. Flipping the suit's lowest bit with 1 or 3
        // gives the two suits of the other colour: the 8 of hearts lets in ids 6 and 32, the 7s of
        // spades and clubs.
        int below = NumOfId(top) - 2;
        onto[(SuitOfId(top) ^ 1) * kKing + below] |= static_cast<uint8_t>(1u << s);
        onto[(SuitOfId(top) ^ 3) * kKing + below] |= static_cast<uint8_t>(1u << s);
    }
    if (firstEmpty >= 0)
        for (int suit = 0; suit < kSuitCount; ++suit)
            onto[suit * kKing + kKing - 1] |= static_cast<uint8_t>(1u << firstEmpty);
    auto toSites = [&](KlondikeMove m, int card, int except) {
        // The source column is masked out, since Apply needs two different columns. Each round
        // takes the lowest set bit and clears it: columns 2 and 5 give one move to 2, then one to
        // 5.
        unsigned mask = onto[card] & ~(except >= 0 ? 1u << except : 0u);
        for (; mask; mask &= mask - 1) {
            m.to = static_cast<uint8_t>(__builtin_ctz(mask));
            out.Push(m);
        }
    };
    // Column tops to the foundations.
    for (int s = 0; s < kSiteCount; ++s) {
        const Site& site = sites_[s];
        if (site.count == site.hidden) continue;
        int card = site.cards[site.count - 1];
        // A foundation takes only the number after its count, so an Ace needs a count of 0.
        if (collect_[SuitOfId(card)] != NumOfId(card) - 1) continue;
        KlondikeMove m;
        m.kind = EMoveKind::SiteToCollect;
        m.from = static_cast<uint8_t>(s);
        m.to = static_cast<uint8_t>(SuitOfId(card));
        // Set when the card leaving is the only face-up one: with count 4 and hidden 3, the new
        // top has to turn over.
        m.flip = site.hidden > 0 && site.count - 1 == site.hidden;
        out.Push(m);
    }
    // Talon cards that clicks bring to the waste's top.
    std::array<uint8_t, kCardCount> pos, clicks;
    int reach = ReachableTalon(pos, clicks);
    for (int i = 0; i < reach; ++i) {
        int card = talon_[pos[i] - 1];
        KlondikeMove m;
        m.talonPos = pos[i];
        // Kept for Undo, which cannot work out the old waste count from the talon card alone.
        m.oldTalonPos = wasteCount_;
        m.clicks = clicks[i];
        if (collect_[SuitOfId(card)] == NumOfId(card) - 1) {
            m.kind = EMoveKind::TalonToCollect;
            m.to = static_cast<uint8_t>(SuitOfId(card));
            out.Push(m);
        }
        m.kind = EMoveKind::TalonToSite;
        toSites(m, card, -1);
    }
    // Runs between columns: any face-up card with the cards above it.
    for (int s = 0; s < kSiteCount; ++s) {
        const Site& site = sites_[s];
        for (int k = site.hidden; k < site.count; ++k) {
            if (!onto[site.cards[k]]) continue;
            KlondikeMove m;
            m.kind = EMoveKind::SiteToSite;
            m.from = static_cast<uint8_t>(s);
            m.count = static_cast<uint8_t>(site.count - k);
            // The run starts at the lowest face-up card, so taking it exposes a face-down one.
            m.flip = site.hidden > 0 && k == site.hidden;
            toSites(m, site.cards[k], s);
        }
    }
    // Foundation tops back to the columns.
    for (int suit = 0; suit < kSuitCount; ++suit) {
        if (collect_[suit] == 0) continue;
        KlondikeMove m;
        m.kind = EMoveKind::CollectToSite;
        m.from = static_cast<uint8_t>(suit);
        toSites(m, suit * kKing + collect_[suit] - 1, -1);
    }
}

// Legality is not checked here: the move must come from GenerateMoves for this very position.
void KlondikePosition::Apply(const KlondikeMove& m) {
    switch (m.kind) {
        case EMoveKind::SiteToSite: {
            Site& a = sites_[m.from];
            int start = a.count - m.count;
            for (int i = start; i < a.count; ++i) {
                // Each card's key is taken out at its old depth, and PushSite puts in the one for
                // its new depth. Going bottom first keeps the run's order.
                siteHash_[m.from] ^= kKeys.site[a.cards[i]][i];
                PushSite(m.to, a.cards[i]);
            }
            // Cut only after the loop, which still reads the cards and the old count.
            a.count = static_cast<uint8_t>(start);
            if (m.flip) --a.hidden;
            break;
        }
        case EMoveKind::SiteToCollect:
            PopSite(m.from);
            ++collect_[m.to];
            ++collected_;
            if (m.flip) --sites_[m.from].hidden;
            break;
        case EMoveKind::TalonToSite:
            // talonPos is the waste count with this card on top, so 7 takes index 6 and leaves a
            // waste of 6. The clicks need no steps of their own.
            PushSite(m.to, TakeTalon(m.talonPos - 1));
            wasteCount_ = static_cast<uint8_t>(m.talonPos - 1);
            break;
        case EMoveKind::TalonToCollect:
            TakeTalon(m.talonPos - 1);
            wasteCount_ = static_cast<uint8_t>(m.talonPos - 1);
            ++collect_[m.to];
            ++collected_;
            break;
        case EMoveKind::CollectToSite:
            // The card is worked out from the foundation's count, so this must come before the
            // count falls: suit 2 at count 5 gives id 30.
            PushSite(m.to, m.from * kKing + collect_[m.from] - 1);
            --collect_[m.from];
            --collected_;
            break;
    }
}

// Expects the position exactly as Apply left it after the same move; flip, count and the talon
// fields supply what the position no longer shows.
void KlondikePosition::Undo(const KlondikeMove& m) {
    switch (m.kind) {
        case EMoveKind::SiteToSite: {
            Site& a = sites_[m.from];
            Site& b = sites_[m.to];
            // hidden is not part of siteHash_, since Hash adds its key, so no hash needs to change
            // here.
            if (m.flip) ++a.hidden;
            int start = b.count - m.count;
            for (int i = start; i < b.count; ++i) {
                siteHash_[m.to] ^= kKeys.site[b.cards[i]][i];
                PushSite(m.from, b.cards[i]);
            }
            b.count = static_cast<uint8_t>(start);
            break;
        }
        case EMoveKind::SiteToCollect:
            if (m.flip) ++sites_[m.from].hidden;
            // Read while the count still includes the card being taken back.
            PushSite(m.from, m.to * kKing + collect_[m.to] - 1);
            --collect_[m.to];
            --collected_;
            break;
        case EMoveKind::TalonToSite:
            // The card returns to the index it was taken from, so the talon's order is restored as
            // well as its hash.
            InsertTalon(m.talonPos - 1, PopSite(m.to));
            wasteCount_ = m.oldTalonPos;
            break;
        case EMoveKind::TalonToCollect:
            InsertTalon(m.talonPos - 1, m.to * kKing + collect_[m.to] - 1);
            --collect_[m.to];
            --collected_;
            wasteCount_ = m.oldTalonPos;
            break;
        case EMoveKind::CollectToSite:
            PopSite(m.to);
            ++collect_[m.from];
            ++collected_;
            break;
    }
}

// Foundations need no key of their own: their cards are those found in neither the columns nor the
// talon. The talon hash ignores order, because play removes cards without rearranging the rest.
uint64_t KlondikePosition::Hash() const {
    uint64_t h = talonHash_;
    // Waste counts that a redeal passes through (0, d, 2d, ..., all) reach each other, so they play alike;
    // the others reach some talon cards only until the next redeal.
    if (wasteCount_ % drawCount_ != 0 && wasteCount_ != talonCount_) h ^= kKeys.waste[wasteCount_];
    // Adding makes the order of the columns irrelevant, so positions that differ only in swapped
    // columns hash alike. A plain XOR of all column hashes would also confuse columns that had
    // traded cards at equal depths, which Mix prevents.
    for (int s = 0; s < kSiteCount; ++s)
        h += Mix(siteHash_[s] ^ kKeys.hidden[sites_[s].hidden]);
    return h;
}

KlondikePosition KlondikePosition::WithDrawCount(int drawCount) const {
    KlondikePosition p = *this;
    // Clamped so that the division in Hash stays defined; the cards and the waste count are copied
    // unchanged.
    p.drawCount_ = static_cast<uint8_t>(std::clamp(drawCount, 1, kCardCount));
    return p;
}

int KlondikePosition::hiddenCount() const {
    int n = 0;
    for (const auto& s : sites_)
        n += s.hidden;
    return n;
}

}  // namespace solitaire::rules
