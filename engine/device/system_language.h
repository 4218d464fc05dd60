// The system language in the device numbering the game stores (Afrikaans 0 ... Unknown 42), and its mapping
// from a POSIX locale name.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// "French" for French; "Unknown" for values outside the numbering.
const char* LanguageName(SystemLanguage language);

// Maps a locale name such as "fr_FR.UTF-8", "zh_TW", "sr_RS@latin" or "zh-Hant" to a language.
// Chinese is told apart by region or script: Taiwan, Hong Kong, Macau and "Hant" are traditional, everything
// else simplified. "C", "POSIX" and the empty locale are English: the C locale's messages are English, and a
// desktop started without a locale should still show text. A language outside the numbering is Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The locale of the environment as the C library chooses it for messages: LC_ALL, then LC_MESSAGES, then
// LANG, with the first entry of LANGUAGE before them unless the locale is C.
SystemLanguage LanguageFromEnvironment();
// The locale name that choice reads ("fr_FR.UTF-8"; empty when none is set).
std::string LocaleFromEnvironment();
// The language tag of a locale name: "fr_FR.UTF-8" gives "fr-FR", "de" gives "de"; the C locale "en-US".
std::string LanguageTag(std::string_view locale);

}  // namespace engine
