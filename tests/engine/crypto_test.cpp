/*
 * Checks the digests against known hex texts, and the Base64 decoder against a table of texts with
 * the bytes they stand for. A refused text is nullopt, which differs from an empty result.
 */
#include <gtest/gtest.h>

#include "engine/crypto/base64.h"
#include "engine/crypto/digest.h"

using namespace engine;

TEST(Digest, Md5IsUpperCaseHexOfUtf8Bytes) {
    EXPECT_EQ(Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9E107D9D372BB6826BD81D3542A419D6");
    EXPECT_EQ(Md5Hex("p1"), "EC6EF230F1828039EE794566B9C58ADC");
    // The hash runs over the bytes of the text, several for each of these characters.
    EXPECT_EQ(Md5Hex("中文存档"), "D3F34A636B8794FA306CA9B5A6EE0240");
}

TEST(Digest, Sha256IsLowerCaseHex) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Base64, DecodesStandardTextAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    // Four characters carry three bytes and each closing '=' takes one away, so "TWE=" gives the
    // two bytes of "Ma". The row with a zero byte states its length, because the text would
    // otherwise end there.
    const Case cases[] = {
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"", ""},
        {"6YeR5biBIDEwMA==", "金币 100"},
        {"TW\r\nFu", "Man"},  // line breaks are ignored
        {"AP8=", std::string("\x00\xff", 2)},
        {"TWF", std::nullopt},   // not whole groups
        {"TW=u", std::nullopt},  // padding inside
        {"T===", std::nullopt},
        {"TQ==TWFu", std::nullopt},  // padding before the end
        {"TWF!", std::nullopt},
        {"TWF-", std::nullopt},  // URL-safe alphabet is not standard
        {"100", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
}
