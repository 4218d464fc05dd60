/*
 * Computes digests with OpenSSL and writes them as hex. Strings are hashed in one call and throw
 * on failure, while files are streamed through a context and return nothing on failure.
 */
#include "engine/crypto/digest.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

std::string Hex(const unsigned char* bytes, unsigned int size, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first, so byte 0x3A becomes "3A", or "3a" in lower case.
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

std::string Digest(const EVP_MD* md, std::string_view bytes, bool upper) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), out, &size, md, nullptr))
        throw std::runtime_error("digest failed");
    return Hex(out, size, upper);
}

}  // namespace

std::string Md5Hex(std::string_view text) {
    return Digest(EVP_md5(), text, true);
}

std::string Sha256Hex(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes, false);
}

std::optional<std::string> Sha256FileHex(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The unique_ptr frees the context on every early return.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || !EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr)) return std::nullopt;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and puts the stream in a failed state, yet its
        // gcount bytes still belong to the digest. An empty file adds none and gets the digest of
        // no bytes.
        if (in.gcount() > 0 && !EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(in.gcount())))
            return std::nullopt;
    }
    // Reaching the end also ends the loop, so bad() is what tells a read error from a finished
    // file.
    if (in.bad()) return std::nullopt;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_DigestFinal_ex(ctx.get(), out, &size)) return std::nullopt;
    return Hex(out, size, false);
}

}  // namespace engine
