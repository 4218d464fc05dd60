/*
 * Turns configuration texts into tables, conditions and numbers, and builds JSON, joined keys and
 * random picks. The number parsers share ParseNumber through ParseOrWarn, so a bad text becomes a
 * warning and a 0. ParseInt in turn reads the weights for getWeightItem, which draws from the same
 * generator as GetRandomRange, so a draw by either moves the sequence of both.
 */
#include "sdk/base/kz_util.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/core/random.h"
#include "sdk/base/kz_log.h"

namespace Kuzo {
namespace {

// Shared by the whole process and off at the start; through IsEditor it also decides how KZLog
// filters lines and where KZUTime takes its time from.
bool gEditorEmulation = false;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The platform's number syntax: white space around, an optional sign, then digits (and for the floating
// kinds a decimal point and an exponent). Nothing else: no "inf", no hex, no thousands separators.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    text = KZTrim(text);
    if (text.empty()) return false;
    size_t at = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        at = 1;
    }
    // The character after the sign must already look like a number. This turns away "+-5", and for
    // the floating kinds "inf" and "nan", which from_chars would accept.
    if (at >= text.size() || !(IsDigit(text[at]) || (std::is_floating_point_v<T> && text[at] == '.')))
        return false;
    // from_chars takes a leading minus but no plus, so the text is rebuilt with only the minus.
    std::string digits = negative ? "-" : "";
    digits.append(text.substr(at));
    T value{};
    std::from_chars_result res;
    if constexpr (std::is_floating_point_v<T>)
        res =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    else
        res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up: "12ab" stops at the "a" and fails, as does a value outside
    // the range of T. In both cases out keeps its old value.
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) return false;
    out = value;
    return true;
}

template <class T>
T ParseOrWarn(std::string_view text, const char* warning) {
    T value{};
    if (ParseNumber(text, value)) return value;
    KZLog::Log_Warning(std::string(warning) + std::string(text));
    return T{};
}

}  // namespace

// The result is a view into the caller's text and must not outlive it.
std::string_view KZTrim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// One number from the engine's global generator seeds a private one, so later draws here leave the
// engine's sequence alone. Seed replaces that start with a repeatable one.
KZUtil::KZUtil() : random_(engine::Random::Global().NextU32()) {}

KZUtil& KZUtil::Instance() {
    static KZUtil util;
    return util;
}

bool KZUtil::IsEditor() {
    return gEditorEmulation;
}

void KZUtil::SetEditorEmulation(bool on) {
    gEditorEmulation = on;
}

KZDic KZUtil::ParseDic(std::string_view input) const {
    KZDic table;
    std::string_view rest = KZTrim(input);
    while (!rest.empty()) {
        size_t open = rest.find('{');
        if (open == rest.npos) break;
        size_t close = rest.find('}');
        // A missing brace ends the reading, and the pairs found so far are kept.
        if (close == rest.npos || close == 0) break;
        // A "}" standing before the next "{" gives an empty piece, which adds nothing and is
        // stepped over.
        std::string_view piece = close > open ? rest.substr(open + 1, close - open - 1) : std::string_view();
        size_t eq = piece.find('=');
        if (eq != piece.npos && eq > 0) {
            std::string key(KZTrim(piece.substr(0, eq)));
            if (!table.Add(key, std::string(KZTrim(piece.substr(eq + 1)))))
                KZLog::Log_Warning(" config text repeats the key " + key + ": " + std::string(input));
        }
        if (close + 1 >= rest.size()) break;
        // In "{maxTimes=3},{cdSeconds=60}" the first "}" is at 11, so reading goes on at 13, past
        // the comma. The separator is required: in "{a=1}{b=2}" the second "{" would be skipped
        // and only a read.
        rest = rest.substr(close + 2 <= rest.size() ? close + 2 : rest.size());
    }
    return table;
}

std::vector<KZOMathModel> KZUtil::ParseMathDic(std::string_view input) const {
    // The first operator in this order that occurs wins, wherever it stands in the condition. The
    // two-character ones must come first, or "lv>=10" would be split at ">" into "lv" and "=10".
    static constexpr std::string_view kOperators[] = {"+=", "%=", ">=", "<=", "!=", ">", "<", "="};
    std::vector<KZOMathModel> models;
    if (input.empty()) return models;
    std::string_view rest = KZTrim(input);
    models.reserve(static_cast<size_t>(std::count(rest.begin(), rest.end(), ',')) + 1);
    size_t at = 0;
    while (at <= rest.size()) {
        size_t comma = rest.find(',', at);
        if (comma == rest.npos) comma = rest.size();
        std::string_view part = rest.substr(at, comma - at);
        at = comma + 1;
        if (part.size() < 2) continue;
        // The first and last characters are dropped as the braces without a look at them, so no
        // white space may stand between a comma and a brace.
        std::string_view inner = part.substr(1, part.size() - 2);
        for (std::string_view op : kOperators) {
            size_t pos = inner.find(op);
            if (pos == inner.npos || pos == 0) continue;
            // Unlike ParseDic, the value is kept untrimmed; only the key loses its outer white
            // space.
            models.push_back({std::string(KZTrim(inner.substr(0, pos))), std::string(op),
                              std::string(inner.substr(pos + op.size()))});
            break;
        }
    }
    return models;
}

std::string KZUtil::getWeightItem(const KZDic& table) {
    int64_t total = 0;
    std::vector<int64_t> weights;
    for (const auto& [key, value] : table) {
        int64_t weight = ParseInt(value);
        // A negative weight counts as 0. The parsed weights are kept for the second pass, so a bad
        // text is warned about once.
        weights.push_back(weight > 0 ? weight : 0);
        total += weights.back();
    }
    if (total <= 0) return "";
    // With weights a=1 and b=3 the total is 4 and r runs from 0 to 3: 0 gives a, while 1, 2 and 3
    // give b. A key of weight 0 does not raise the sum and so is never chosen.
    int64_t r = std::uniform_int_distribution<int64_t>(0, total - 1)(random_);
    int64_t sum = 0;
    size_t i = 0;
    for (const auto& [key, value] : table) {
        sum += weights[i++];
        if (sum > r) return key;
    }
    return "";
}

int32_t KZUtil::ParseInt(std::string_view text) const {
    if (text.empty()) return 0;
    return ParseOrWarn<int32_t>(text, " 转换int失败 str = ");
}

int64_t KZUtil::ParseLong(std::string_view text) const {
    return ParseOrWarn<int64_t>(text, " 转换long失败 str = ");
}

int16_t KZUtil::ParseInt16(std::string_view text) const {
    return ParseOrWarn<int16_t>(text, " 转换Int16失败 str = ");
}

float KZUtil::ParseFloat(std::string_view text) const {
    return ParseOrWarn<float>(text, " 转换float失败 str = ");
}

double KZUtil::ParseDouble(std::string_view text) const {
    return ParseOrWarn<double>(text, " 转换double失败 str = ");
}

std::string KZUtil::Concat(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& text : texts)
        out += text;
    return out;
}

std::string KZUtil::ConcatKey(const std::vector<std::string>& texts) {
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += '_';
        out += texts[i];
    }
    return out;
}

std::vector<std::string> KZUtil::GetStringBySplit(std::string_view text, char separator, int count) {
    std::vector<std::string> parts;
    if (count < 1) return parts;
    // Stops one part short of count, leaving the remainder whole: "a,b,c" with count 2 gives "a"
    // and "b,c". An empty text gives one empty part.
    while (static_cast<int>(parts.size()) < count - 1) {
        size_t at = text.find(separator);
        if (at == text.npos) break;
        parts.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.emplace_back(text);
    return parts;
}

std::vector<std::string> KZUtil::GetPriceSplit(std::string_view showPrice) {
    size_t digit = 0;
    // Works byte by byte, so a currency sign of several bytes goes whole into the first part.
    while (digit < showPrice.size() && !IsDigit(showPrice[digit]))
        ++digit;
    if (digit == 0 || digit >= showPrice.size()) return {};
    return {std::string(showPrice.substr(0, digit)), std::string(showPrice.substr(digit))};
}

int32_t KZUtil::GetRandomRange(int32_t min, int32_t max) {
    if (max <= min) return min;
    return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(min, max)(random_));
}

float KZUtil::GetPriceByFloat(float y) {
    // Cuts to two decimals instead of rounding: 4.567 becomes 456 and then 4.56.
    float c = std::floor(y * 100);
    if (std::fmod(c, 10.0f) != 0) return c / 100;
    return (c / 10) / 10;
}

std::string KZUtil::QuoteJson(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string KZUtil::GetJsonByHashtable(const KZHashtable& table,
                                       const std::vector<std::string>& rawKeys) const {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : table) {
        if (!first) out += ',';
        first = false;
        out += QuoteJson(key);
        out += ':';
        // Nested tables are handled before the raw keys are looked at, and the same raw keys apply
        // at every depth. A null table is written as {}.
        if (const auto* nested = std::get_if<KZHashtable::Ptr>(&value)) {
            out += *nested ? GetJsonByHashtable(**nested, rawKeys) : "{}";
        } else if (std::find(rawKeys.begin(), rawKeys.end(), key) != rawKeys.end()) {
            // The text goes in without quotes or escapes, so it must be valid JSON by itself.
            out += KZHashtable::TextOf(value);
        } else {
            out += QuoteJson(KZHashtable::TextOf(value));
        }
    }
    out += '}';
    return out;
}

}  // namespace Kuzo
