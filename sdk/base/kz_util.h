// KZUtil: the SDK's toolbox for the texts that drive it: the config-text syntax ({key=value} pairs and
// {key op value} conditions), weighted choice, number parsing with logged fallbacks, store prices, joined
// keys, and the flat JSON texts sent to the host. It also tells whether the SDK emulates the engine's editor,
// where several operations answer locally instead of asking the host; that is a test switch only, since the
// desktop program is a host platform.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/base/kz_dic.h"
#include "sdk/base/kz_hashtable.h"
#include "sdk/base/kzo_math_model.h"

namespace Kuzo {

class KZUtil {
public:
    static KZUtil& Instance();

    static bool IsEditor();
    static void SetEditorEmulation(bool on);

    // {maxTimes=3},{cdSeconds=60}: pairs split at the first "=", key and value trimmed; exactly one character
    // is skipped after each "}". A key read twice keeps its first value.
    KZDic ParseDic(std::string_view input) const;
    // {lv>=10},{day%=7}: the conditions in order; index i is the condition numbered i.
    std::vector<KZOMathModel> ParseMathDic(std::string_view input) const;
    // A key chosen with the chance of its whole-number weight; "" when no weight is above 0.
    std::string getWeightItem(const KZDic& table);

    // 0 when the text is not a number of the kind, with a warning (ParseInt is silent for an empty text).
    int32_t ParseInt(std::string_view text) const;
    int64_t ParseLong(std::string_view text) const;
    int16_t ParseInt16(std::string_view text) const;
    float ParseFloat(std::string_view text) const;
    double ParseDouble(std::string_view text) const;
    std::string GetNull(std::string_view text) const { return std::string(text); }

    static std::string Concat(const std::vector<std::string>& texts);
    static std::string ConcatKey(const std::vector<std::string>& texts);
    // At most count parts; the last one keeps the rest. None for a count below 1.
    static std::vector<std::string> GetStringBySplit(std::string_view text, char separator, int count);
    // "$4.99" gives "$" and "4.99"; a price without a currency part before its first digit gives nothing.
    static std::vector<std::string> GetPriceSplit(std::string_view showPrice);
    // From min to max, both included; min when max is below it.
    int32_t GetRandomRange(int32_t min, int32_t max);
    static float GetPriceByFloat(float y);

    // {"key":"value",...}: every value a quoted text unless it is a nested table or its key is a raw key,
    // whose value is inserted unchanged. Keys and quoted values are escaped as JSON requires.
    std::string GetJsonByHashtable(const KZHashtable& table,
                                   const std::vector<std::string>& rawKeys = {}) const;
    // The text as a JSON string, quotes included.
    static std::string QuoteJson(std::string_view text);

    // Restarts the generator of getWeightItem and GetRandomRange from a seed.
    void Seed(uint64_t seed) { random_.seed(seed); }

private:
    KZUtil();
    std::mt19937_64 random_;
};

// The text without white space at either end.
std::string_view KZTrim(std::string_view text);

// Whether pred holds for one of the alternatives of "a|b|c", tried in order; false for an empty text.
template <class Pred>
bool AnyAlternative(std::string_view alternatives, Pred&& pred) {
    if (alternatives.empty()) return false;
    while (true) {
        size_t bar = alternatives.find('|');
        if (pred(alternatives.substr(0, bar))) return true;
        if (bar == std::string_view::npos) return false;
        alternatives.remove_prefix(bar + 1);
    }
}

}  // namespace Kuzo
