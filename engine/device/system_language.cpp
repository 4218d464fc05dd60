/*
 * Turns the process environment into a language number, and locale names into languages or tags.
 * LocaleFromEnvironment picks a name from the variables, and LanguageFromLocale cuts it into a
 * language part and a rest; the language part is looked up in a table, except for Chinese, which
 * is decided from the rest. LanguageTag cuts names in a similar way but keeps the region. Nothing
 * is remembered, so each call sees the environment as it is then.
 */
#include "engine/device/system_language.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Indexed by the enum's value, so the order here must follow SystemLanguage exactly; a missing or
// extra name shifts those after it. A new entry also needs the upper bound in LanguageName raised.
constexpr const char* kNames[] = {"Afrikaans",
                                  "Arabic",
                                  "Basque",
                                  "Belarusian",
                                  "Bulgarian",
                                  "Catalan",
                                  "Chinese",
                                  "Czech",
                                  "Danish",
                                  "Dutch",
                                  "English",
                                  "Estonian",
                                  "Faroese",
                                  "Finnish",
                                  "French",
                                  "German",
                                  "Greek",
                                  "Hebrew",
                                  "Hungarian",
                                  "Icelandic",
                                  "Indonesian",
                                  "Italian",
                                  "Japanese",
                                  "Korean",
                                  "Latvian",
                                  "Lithuanian",
                                  "Norwegian",
                                  "Polish",
                                  "Portuguese",
                                  "Romanian",
                                  "Russian",
                                  "SerboCroatian",
                                  "Slovak",
                                  "Slovenian",
                                  "Spanish",
                                  "Swedish",
                                  "Thai",
                                  "Turkish",
                                  "Ukrainian",
                                  "Vietnamese",
                                  "ChineseSimplified",
                                  "ChineseTraditional",
                                  "Unknown"};

// Several codes may lead to one language, such as the older "iw" beside "he" for Hebrew. Codes are
// lower case because they are compared with lowered text, and "zh" has no entry because
// LanguageFromLocale settles it before the search.
struct Code {
    const char* code;
    SystemLanguage language;
};

// ISO 639 codes, two-letter and the three-letter ones glibc uses where there is no two-letter code.
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// Changes ASCII letters by arithmetic, so the result does not depend on the C locale as that of
// std::tolower does.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so the search moves on to the next one.
    return value && *value ? value : nullptr;
}

}  // namespace

const char* LanguageName(SystemLanguage language) {
    int i = static_cast<int>(language);
    return i >= 0 && i <= 42 ? kNames[i] : "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; "-" also separates, as in "zh-Hant" or "en-US".
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    // With the codeset and modifier already cut, "C.UTF-8" compares as "c" and "sr_RS@latin"
    // becomes "sr_rs".
    std::string lower = Lower(base);
    if (lower.empty() || lower == "c" || lower == "posix") return SystemLanguage::English;

    size_t sep = lower.find_first_of("_-");
    std::string language = lower.substr(0, sep);
    std::string rest = sep == std::string::npos ? "" : lower.substr(sep + 1);

    if (language == "zh") {
        // The rest holds a script ("hant"), a region ("tw") or both ("hant_tw").
        size_t at = 0;
        // Parts are compared whole: "zh-Hant-TW" leaves "hant-tw" and matches at "hant", while
        // "zh_CN" runs out of parts and is simplified. The bound includes rest.size() so that an
        // empty rest or a trailing separator gives one empty part, which matches nothing.
        while (at <= rest.size()) {
            size_t next = rest.find_first_of("_-", at);
            std::string part = rest.substr(at, next == std::string::npos ? std::string::npos : next - at);
            if (part == "hant" || part == "tw" || part == "hk" || part == "mo")
                return SystemLanguage::ChineseTraditional;
            if (next == std::string::npos) break;
            at = next + 1;
        }
        return SystemLanguage::ChineseSimplified;
    }
    // The whole code must match, so "fil" is not taken for "fi" and ends as Unknown.
    for (const auto& c : kCodes)
        if (language == c.code) return c.language;
    return SystemLanguage::Unknown;
}

std::string LocaleFromEnvironment() {
    const char* locale = Env("LC_ALL");
    if (!locale) locale = Env("LC_MESSAGES");
    if (!locale) locale = Env("LANG");
    std::string name = locale ? locale : "";
    std::string lower = Lower(name.substr(0, name.find_first_of(".@")));
    // LANGUAGE is heeded only beside a real locale: LANG=de_DE.UTF-8 with LANGUAGE=fr:en gives
    // "fr", but LANG=C.UTF-8 with the same list stays "C.UTF-8".
    if (!lower.empty() && lower != "c" && lower != "posix") {
        if (const char* list = Env("LANGUAGE")) {
            std::string first(list);
            first = first.substr(0, first.find(':'));
            // A list that starts with a colon has an empty first entry, and the locale itself is
            // used.
            if (!first.empty()) return first;
        }
    }
    return name;
}

SystemLanguage LanguageFromEnvironment() {
    return LanguageFromLocale(LocaleFromEnvironment());
}

std::string LanguageTag(std::string_view locale) {
    std::string name(locale.substr(0, locale.find_first_of(".@")));
    std::string lower = Lower(name);
    if (lower.empty() || lower == "c" || lower == "posix") return "en-US";
    size_t cut = name.find_first_of("_-");
    std::string tag = Lower(name.substr(0, cut));
    // A trailing separator adds no region: "de_" gives "de", while "PT_br" gives "pt-BR".
    if (cut != std::string::npos && cut + 1 < name.size()) {
        std::string region = name.substr(cut + 1);
        // A plain char can be negative, which toupper does not accept, hence the cast to unsigned
        // char.
        for (char& c : region)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        tag += "-" + region;
    }
    return tag;
}

}  // namespace engine
