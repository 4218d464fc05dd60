/*
 * Strips whitespace, checks the grouping, alphabet and padding itself, then lets OpenSSL decode
 * and trims the padding bytes.
 */
#include "engine/crypto/base64.h"

#include <openssl/evp.h>

namespace engine {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    if (clean.size() % 4 != 0) return std::nullopt;

    size_t padding = 0;
    for (size_t i = 0; i < clean.size(); ++i) {
        char c = clean[i];
        // The size is a nonzero multiple of four here, so subtracting 2 cannot wrap. "QQ=A" fails
        // at the A, because nothing but padding may follow padding.
        if (c == '=') {
            // Padding: one or two characters, only in the last group.
            if (i < clean.size() - 2) return std::nullopt;
            ++padding;
        } else if (padding > 0 || !IsAlphabet(c)) {
            return std::nullopt;
        }
    }
    if (clean.empty()) return std::string();

    std::string out(clean.size() / 4 * 3, '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0 || static_cast<size_t>(n) != out.size()) return std::nullopt;
    // EVP_DecodeBlock writes three bytes per group and counts padding as zero bytes: "TQ==" yields
    // 3, and removing 2 leaves "M".
    out.resize(out.size() - padding);
    return out;
}

}  // namespace engine
