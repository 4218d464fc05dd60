/*
 * Converts between a deal's text and its piles and stock, and reads command-line numbers.
 * ParseDeal gathers the codes, checks them as a whole and only then deals them out, so a failed
 * parse leaves the caller's deal as it was.
 */
#include "content/tools/deal_text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <set>
#include <vector>

namespace content {

bool ParseDeal(const std::string& text, solitaire::rules::KlondikeDeal& deal, std::string& error) {
    std::vector<int> codes;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (*p == ',' || *p == ';' || *p == ' ' || *p == '\t' || *p == '\n') {
            ++p;
            continue;
        }
        int code = 0;
        auto res = std::from_chars(p, end, code);
        if (res.ec != std::errc() || !solitaire::rules::IsValidCode(code))
            return error = "not a card code at \"" + std::string(p, std::min<size_t>(8, end - p)) + "\"",
                   false;
        codes.push_back(code);
        p = res.ptr;
    }
    // Must come before the dealing below, which takes codes by index without a bounds check.
    if (codes.size() != solitaire::rules::kCardCount)
        return error = "a deal has 52 cards, this one " + std::to_string(codes.size()), false;
    if (std::set<int>(codes.begin(), codes.end()).size() != codes.size())
        return error = "a card occurs twice", false;
    deal = {};
    size_t next = 0;
    // Pile index 0 takes one code and index 6 takes seven, 28 in all, so codes 28 to 51 are left
    // for the stock.
    for (int pile = 0; pile < solitaire::rules::kSiteCount; ++pile)
        for (int i = 0; i <= pile; ++i)
            deal.tableau[pile].push_back(codes[next++]);
    deal.stock.assign(codes.begin() + static_cast<long>(next), codes.end());
    return true;
}

std::string DealText(const solitaire::rules::KlondikeDeal& deal) {
    std::string text;
    auto add = [&](int code) {
        if (!text.empty()) text += ',';
        text += std::to_string(code);
    };
    for (const auto& pile : deal.tableau)
        for (int code : pile)
            add(code);
    for (int code : deal.stock)
        add(code);
    return text;
}

bool ParseNumber(const char* text, unsigned long long& out) {
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    // strtoull alone would skip a leading space and accept a sign, wrapping a negative number
    // round; the test of *end refuses trailing text, as in 12x.
    return *text != '\0' && *text != '-' && *text != '+' && *text != ' ' && *end == '\0';
}

}  // namespace content
