// ZTools: the framework's static helpers. Localised text: GetLanguageText gives the text of a text-sheet row
// in the current or a given language, with {0}, {1}... filled from the arguments. SetLayer puts a layer on an
// object tree.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/device/system_language.h"

namespace engine {
class GameObject;
}

namespace Zanvo {

class ZTools {
public:
    ZTools() = delete;

    // The text of a text-sheet row in the current language. With arguments the text is a format (Format);
    // without, it comes back as written. A missing row gives the empty text.
    template <class... Args>
    static std::string GetLanguageText(int key, const Args&... args) {
        return LanguageText(key, engine::SystemLanguage::Unknown, {ArgText(args)...});
    }
    // As above in the given language; Unknown means the current one. A language without a column of its own
    // reads the first language, in numbering order, that has one.
    template <class... Args>
    static std::string GetLanguageText(int key, engine::SystemLanguage language, const Args&... args) {
        return LanguageText(key, language, {ArgText(args)...});
    }

    // Fills the numbered placeholders {0}, {1}... of format; "{{" and "}}" stand for braces. A placeholder
    // past the arguments, or a malformed one, stays as written, with a warning.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

    // The MD5 digest of the text's UTF-8 bytes as 32 upper-case hex digits.
    static std::string CalculateMD5Hash(std::string_view text);
    // The object's layer, and with recurrence that of every descendant, inactive ones included. A null object
    // does nothing.
    static void SetLayer(const engine::Ref<engine::GameObject>& o, int layer, bool recurrence);

    // One format argument as text: numbers in their shortest form, booleans as True or False.
    template <class T>
    static std::string ArgText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buf[64];
            auto res = std::to_chars(buf, buf + sizeof buf, value);
            return std::string(buf, res.ptr);
        } else {
            static_assert(std::is_convertible_v<const T&, std::string_view>,
                          "a format argument is a number or a text");
            return std::string(std::string_view(value));
        }
    }

private:
    static std::string LanguageText(int key, engine::SystemLanguage language,
                                    const std::vector<std::string>& args);
};

}  // namespace Zanvo
