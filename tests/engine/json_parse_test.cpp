// Parsing outside JSON within limits, in time linear in the number of keys; keys kept through a write.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "engine/json/kept_keys.h"
#include "engine/json/parse.h"

using namespace engine;

namespace {

std::string Nested(int levels, char open, char close, const std::string& inner = "") {
    return std::string(levels, open) + inner + std::string(levels, close);
}

std::string ObjectsNested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "{\"a\":";
    return text + "1" + std::string(levels, '}');
}

// An object of that many keys, or (as a linear yardstick) an array of the same texts and numbers.
std::string ManyKeys(int count, bool object = true) {
    std::string text = object ? "{" : "[";
    for (int i = 0; i < count; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(count - i) + (object ? "\":" : "\",") + std::to_string(i);
    return text + (object ? "}" : "]");
}

// The best of three runs, against a busy machine.
double SecondsToParse(const std::string& text) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        auto start = std::chrono::steady_clock::now();
        json::Json out;
        std::string error;
        EXPECT_TRUE(json::Parse(text, {}, out, error)) << error;
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace

TEST(JsonParse, NestingAndSizeBeyondTheLimitsAreRefusedNamingTheLimit) {
    struct Row {
        const char* name;
        std::string text;
        json::ParseLimits limits;
        const char* error;  // empty: parses
    };
    const json::ParseLimits defaults;
    std::vector<Row> rows = {
        {"arrays at the limit", Nested(256, '[', ']'), defaults, ""},
        {"arrays one past it", Nested(257, '[', ']'), defaults, "nested deeper than 256 levels"},
        {"objects one past it", ObjectsNested(257), defaults, "nested deeper than 256 levels"},
        {"100,000 levels", Nested(100000, '[', ']'), defaults, "nested deeper than 256 levels"},
        {"a tighter depth", Nested(5, '[', ']'), {1 << 20, 4}, "nested deeper than 4 levels"},
        {"a text at its size", "[1,2]", {5, 8}, ""},
        {"a text over its size", "[1,2] ", {5, 8}, "larger than 5 bytes"},
        {"not JSON", "[1,", defaults, "parse error"},
        {"a second value", "{} {}", defaults, "parse error"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        json::Json out = json::Json::object();
        std::string error;
        bool ok = json::Parse(row.text, row.limits, out, error);
        if (!*row.error) {
            EXPECT_TRUE(ok) << error;
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(out.is_null());
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
        // The same limits hold for values whose objects are sorted.
        nlohmann::json sorted;
        EXPECT_FALSE(json::Parse(row.text, row.limits, sorted, error));
    }
}

TEST(JsonParse, ObjectsKeepTheirKeyOrderAndARepeatedKeyItsFirstPlaceAndLastValue) {
    for (int count : {3, 40}) {  // below and above the size at which an object indexes its keys
        std::string text = "{\"z\":1,\"a\":{\"y\":[1,{\"b\":2}]}";
        for (int i = 0; i < count; ++i)
            text += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
        text += ",\"z\":9,\"a\":{\"q\":true}}";
        json::Json out;
        std::string error;
        ASSERT_TRUE(json::Parse(text, {}, out, error)) << error;
        ASSERT_EQ(out.size(), static_cast<size_t>(count) + 2);
        EXPECT_EQ(out.begin().key(), "z");
        EXPECT_EQ(out["z"], 9);
        EXPECT_EQ(out["a"].dump(), R"({"q":true})");
        EXPECT_EQ(std::next(out.begin()).key(), "a");
        EXPECT_EQ((--out.end()).key(), "k" + std::to_string(count - 1));
    }
}

TEST(JsonParse, ObjectsWithManyKeysParseInLinearTime) {
    std::string large = ManyKeys(40000), yardstick = ManyKeys(40000, false);
    double object = SecondsToParse(large), array = SecondsToParse(yardstick);
    // Linear: a small multiple of the array of the same bytes. When each key looks through all the keys
    // before it, 40,000 keys take hundreds of times as long.
    EXPECT_LT(object, array * 25) << "40,000 keys: " << object << " s, the same as an array: " << array << " s";
    json::Json out;
    std::string error;
    ASSERT_TRUE(json::Parse(large, {}, out, error));
    EXPECT_EQ(out.begin().key(), "k40000");
    EXPECT_EQ((--out.end()).value(), 39999);
}

TEST(JsonKeptKeys, KeysTheWriterLacksGoBackAfterItsOwnAndIntoItsObjects) {
    auto parse = [](const char* text) {
        json::Json j;
        std::string error;
        EXPECT_TRUE(json::Parse(text, {}, j, error)) << error;
        return j;
    };
    json::Json stored = parse(R"({"a":1,"new":{"x":[1]},"rec":{"b":2,"later":"v","deep":{"c":1,"d":2}},)"
                              R"("list":[{"gone":1}],"kind":{"e":1}})");
    json::Json written = parse(R"({"a":5,"rec":{"b":3,"deep":{"c":4}},"list":[{}],"kind":7})");
    json::Json kept = json::KeysNotIn(stored, written);
    EXPECT_EQ(kept.dump(), R"({"new":{"x":[1]},"rec":{"later":"v","deep":{"d":2}}})");

    json::AddKeptKeys(written, kept);
    EXPECT_EQ(
        written.dump(),
        R"({"a":5,"rec":{"b":3,"deep":{"c":4,"d":2},"later":"v"},"list":[{}],"kind":7,"new":{"x":[1]}})");
}
