// KZOPSCondition: the condition language of the strategy configuration. A condition list
// "{key op value},..." holds when every piece holds; the first piece that fails ends it and is logged.
// Operators: ">", "<", ">=", "<=" against a whole number; "=", "!=" against alternatives "a|b" (texts or
// whole numbers; for the key "TAG" persona tags, for "package" installed apps); "%=" tests the last digit;
// "+=" tests that a text contains a part. A right side "OLP_TYPE_DEFAULT_KEY" is the host's online parameter
// KEY (DEFAULT when it has none) of TYPE INT, LENGHT, FLOAT, DOUBLE or STRGING.
//
// The values come from the user portrait, or from a table (an analytics event's properties). Numbers are
// compared in double precision, so that date numbers and large counts stay exact.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sdk/base/kz_hashtable.h"
#include "sdk/base/kz_singleton.h"
#include "sdk/base/kzo_math_model.h"

namespace Kuzo {

class KZOPSCondition : public KZSingleton<KZOPSCondition> {
public:
    // True for an empty condition.
    bool AnalyzingCondition(std::string_view condition, const KZHashtable* table = nullptr);
    // One piece against the subject's number v and text t (null when the subject has no text).
    bool AnalyzingSymbol(std::string_view key, const KZOMathModel& piece, double v, const std::string* t);

    static bool IsOnLineP(std::string_view text);
    // Reads the online parameter of the text into the field of its kind; anything else changes nothing.
    void InitOnLineP(std::string_view value);

    bool GetCompareResult_Equal(std::string_view key, double number, std::string_view compared);
    bool GetCompareResult_Equal(std::string_view key, std::string_view value, std::string_view compared);
    bool GetCompareResult_NotEqual(std::string_view key, double number, std::string_view compared);
    bool GetCompareResult_NotEqual(std::string_view key, std::string_view value, std::string_view compared);
    bool GetCompareResult_Surplus(std::string_view key, double number, std::string_view compared);

    // The last numeric and text online parameters read; never cleared.
    double m_OnLineValueFloat = 0;
    std::string m_OnLineValueStr;

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // The pieces of a condition text, parsed once: the configuration's texts are few and fixed.
    const std::vector<KZOMathModel>& Pieces(std::string_view condition);
    std::unordered_map<std::string, std::vector<KZOMathModel>, TextHash, std::equal_to<>> pieces_;
    static constexpr size_t kMaxParsedTexts = 1024;

    // Whether the alternative names one of the special subjects' members: a tag or an installed app.
    static bool SpecialMatch(std::string_view key, std::string_view alternative, bool& matched);
};

}  // namespace Kuzo
