/*
 * Decides whether a configured condition holds for the user or for an event's properties.
 * AnalyzingCondition takes the parsed pieces from a cache, finds the subject's number or text for
 * each, and lets AnalyzingSymbol apply the operator. Before comparing, AnalyzingSymbol loads an
 * online parameter on the right side into the two m_OnLineValue fields, which the comparison
 * methods then read. These methods therefore depend on that earlier call and on state shared by
 * the whole object.
 */
#include "sdk/conditions/kzops_condition.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <variant>

#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/conditions/kzo_persona.h"
#include "sdk/conditions/kzops_user_portrait.h"
#include "sdk/facade/kuzo_sdk.h"

namespace Kuzo {
namespace {

// The shortest text of the number: as a float when it came from one ("4.99", "3", "0.5").
std::string NumberText(double v) {
    // Room enough for the shortest form of any double. std::to_chars writes no terminator, so the
    // length comes from its end pointer.
    char text[32];
    // A float 4.99 widened to double would print as 4.989999771118164; if the value survives the
    // trip through float, the float's short text is used.
    auto f = static_cast<float>(v);
    auto res = static_cast<double>(f) == v ? std::to_chars(text, text + sizeof text, f)
                                           : std::to_chars(text, text + sizeof text, v);
    return std::string(text, res.ptr);
}

int32_t Whole(std::string_view text) {
    return KZUtil::Instance().ParseInt(text);
}

}  // namespace

// A null table means the user portrait supplies the values. With a table, a key it lacks is
// compared as the number 0 without a text, so "{x < 5}" holds for a missing x.
bool KZOPSCondition::AnalyzingCondition(std::string_view condition, const KZHashtable* table) {
    if (condition.empty()) return true;
    auto& portrait = KZOPSUserPortrait::Instance();
    for (const auto& piece : Pieces(condition)) {
        // Fresh for each piece, so one piece's value cannot leak into the next. A text from the
        // table leaves v at 0.
        double v = 0;
        std::optional<std::string> t;
        if (table) {
            if (const auto* value = table->Find(piece.KEY)) {
                if (const auto* text = std::get_if<std::string>(value))
                    t = *text;
                else if (const auto* i = std::get_if<int32_t>(value))
                    v = *i;
                else if (const auto* l = std::get_if<int64_t>(value))
                    v = static_cast<double>(*l);
                else if (const auto* f = std::get_if<float>(value))
                    v = *f;
                else if (const auto* d = std::get_if<double>(value))
                    v = *d;
            }
        } else {
            portrait.Subject(piece.KEY, v, t);
        }
        // The pointer keeps "no text" apart from an empty text: the first is compared as a number,
        // the second as a text.
        if (AnalyzingSymbol(piece.KEY, piece, v, t ? &*t : nullptr)) continue;
        std::string s = t && !t->empty() ? *t : NumberText(v);
        std::string line =
            "不符合条件!  条件为 => (" + piece.KEY + " " + piece.SYMBOL + " " + piece.VALUE + ")， ";
        if (IsOnLineP(piece.VALUE))
            line += piece.KEY + " = " + s + ", " + piece.VALUE + " = " +
                    (!m_OnLineValueStr.empty() ? m_OnLineValueStr : NumberText(m_OnLineValueFloat));
        else
            line += "对应值为 = " + s;
        KZLog::Log_Strategy(line);
        return false;
    }
    return true;
}

// The lookup takes the view without building a string. The returned reference survives the map's
// growth but not the clear at the size limit, so no other condition may be requested while a
// caller still walks the pieces.
const std::vector<KZOMathModel>& KZOPSCondition::Pieces(std::string_view condition) {
    auto it = pieces_.find(condition);
    if (it != pieces_.end()) return it->second;
    if (pieces_.size() >= kMaxParsedTexts) pieces_.clear();
    return pieces_.emplace(std::string(condition), KZUtil::Instance().ParseMathDic(condition)).first->second;
}

bool KZOPSCondition::AnalyzingSymbol(std::string_view key, const KZOMathModel& piece, double v,
                                     const std::string* t) {
    // Must come first: the comparisons below read the fields this call fills.
    InitOnLineP(piece.VALUE);
    const std::string& op = piece.SYMBOL;
    if (op == "%=") return GetCompareResult_Surplus(key, v, piece.VALUE);
    if (op == "=")
        return t ? GetCompareResult_Equal(key, *t, piece.VALUE) : GetCompareResult_Equal(key, v, piece.VALUE);
    if (op == "!=")
        return t ? GetCompareResult_NotEqual(key, *t, piece.VALUE)
                 : GetCompareResult_NotEqual(key, v, piece.VALUE);
    // Needs a subject with a non-empty text; a number never satisfies it.
    if (op == "+=") return t && !t->empty() && t->find(piece.VALUE) != std::string::npos;
    // A plain right side is read as a whole number, while an online parameter of type FLOAT or
    // DOUBLE may carry a fraction. A text subject is still compared by v here.
    double threshold = IsOnLineP(piece.VALUE) ? m_OnLineValueFloat : Whole(piece.VALUE);
    if (op == ">") return v > threshold;
    if (op == "<") return v < threshold;
    if (op == ">=") return v >= threshold;
    if (op == "<=") return v <= threshold;
    // An operator not handled above does not block the condition.
    return true;
}

bool KZOPSCondition::IsOnLineP(std::string_view text) {
    return text.substr(0, 4) == "OLP_";
}

// "OLP_INT_30_gap" asks the host for "gap" and takes 30 when the answer is empty, so
// m_OnLineValueFloat becomes the answer or 30.
void KZOPSCondition::InitOnLineP(std::string_view value) {
    if (!IsOnLineP(value)) return;
    auto parts = KZUtil::GetStringBySplit(value, '_', 4);
    if (parts.size() < 4) return;
    std::string online = KuzoSDK::UTGetOnlineConfig(parts[3]);
    const std::string& effective = online.empty() ? parts[2] : online;
    const std::string& type = parts[1];
    auto& util = KZUtil::Instance();
    // The type words are matched exactly as spelled here, so the configuration must use these
    // spellings.
    if (type == "INT" || type == "LENGHT")
        m_OnLineValueFloat = util.ParseInt(effective);
    else if (type == "FLOAT" || type == "DOUBLE")
        m_OnLineValueFloat = util.ParseFloat(effective);
    else if (type == "STRGING")
        m_OnLineValueStr = effective;
}

// The return value says whether the key is a special one; the answer itself goes into matched.
// Callers must stop at a true return even when matched is false, or the tag or package name would
// be compared with the subject's value.
bool KZOPSCondition::SpecialMatch(std::string_view key, std::string_view alternative, bool& matched) {
    if (key == "TAG") {
        matched = KZOPersona::Instance().IsContainsTag(alternative);
        return true;
    }
    if (key == "package") {
        matched = KuzoSDK::UTGetAppInstall(std::string(alternative));
        return true;
    }
    return false;
}

// Exact equality: 3 matches "3|5", while 4.99 does not match "4".
bool KZOPSCondition::GetCompareResult_Equal(std::string_view key, double number, std::string_view compared) {
    return AnyAlternative(compared, [&](std::string_view a) {
        bool matched = false;
        if (SpecialMatch(key, a, matched)) return matched;
        return number == (IsOnLineP(a) ? m_OnLineValueFloat : Whole(a));
    });
}

bool KZOPSCondition::GetCompareResult_Equal(std::string_view key, std::string_view value,
                                            std::string_view compared) {
    return AnyAlternative(compared, [&](std::string_view a) {
        bool matched = false;
        if (SpecialMatch(key, a, matched)) return matched;
        return value == a || (IsOnLineP(a) && value == m_OnLineValueStr);
    });
}

// An empty right side makes "!=" fail instead of holding for everyone. With alternatives none may
// match: for "TAG", "a|b" holds when the user has neither tag.
bool KZOPSCondition::GetCompareResult_NotEqual(std::string_view key, double number,
                                               std::string_view compared) {
    return !compared.empty() && !GetCompareResult_Equal(key, number, compared);
}

bool KZOPSCondition::GetCompareResult_NotEqual(std::string_view key, std::string_view value,
                                               std::string_view compared) {
    return !compared.empty() && !GetCompareResult_Equal(key, value, compared);
}

// For the number 20240607 the remainder is 7, which matches "7|8". A fraction stays in the
// remainder, so 12.5 gives 2.5 and equals no whole alternative; an online value is cut to its
// whole part first.
bool KZOPSCondition::GetCompareResult_Surplus(std::string_view, double number, std::string_view compared) {
    double digit = std::fmod(number, 10.0);
    return AnyAlternative(compared, [&](std::string_view a) {
        return digit == (IsOnLineP(a) ? std::trunc(m_OnLineValueFloat) : Whole(a));
    });
}

}  // namespace Kuzo
