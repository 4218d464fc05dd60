// The SDK's text toolbox: the config-text syntax, weighted choice, number parsing with its warnings, store
// prices, joined keys and the JSON writer.
#include <gtest/gtest.h>

#include <map>

#include "engine/json/record.h"
#include "sdk/base/kz_util.h"
#include "tests/sdk/sdk_fixture.h"

using engine::LogLevel;
using Kuzo::KZDic;
using Kuzo::KZHashtable;
using Kuzo::KZOMathModel;
using Kuzo::KZUtil;

namespace {

// These tests feed text or tables to the shared KZUtil instance, or to its static helpers, and
// compare what comes back. The log in app is a second result: the parsers report bad input there
// and return a fallback value instead of failing.
class KZUtilTest : public SdkFixture {
protected:
    // The constructor runs before the test body, so the log switch is on by the first parser call
    // and the warnings can be read from app.Logs().
    KZUtilTest() { LogSwitch(true); }
    KZUtil& util = KZUtil::Instance();
};

}  // namespace

TEST_F(KZUtilTest, ConfigTextPairsReadAsThePiecesAndSkipsExactlyOneCharacterAfterEachBrace) {
    struct Case {
        const char* input;
        KZDic expected;
    };
    // After a closing brace one character is dropped unread, normally the comma. In "{a=1}{b=2}"
    // that character is the second opening brace, so b is lost, and in "}{a=1}" the stray first
    // brace costs the whole pair. Key and value are split at the first equals sign and trimmed, so
    // "a = x=y " gives a and "x=y". A piece without a key or without an equals sign is dropped,
    // but an empty value is kept.
    const Case cases[] = {
        {"{maxTimes=3},{cdSeconds=60}", {{"maxTimes", "3"}, {"cdSeconds", "60"}}},
        {"{a=1}, {b=2}", {{"a", "1"}, {"b", "2"}}},
        {"{a=1}{b=2}", {{"a", "1"}}},
        {"{a = x=y }", {{"a", "x=y"}}},
        {"  {glPart = main node } ", {{"glPart", "main node"}}},
        {"{=5},{a},{b=}", {{"b", ""}}},
        {"{a=1},{a=2}", {{"a", "1"}}},
        {"   ", {}},
        {"", {}},
        {"}{a=1}", {}},
        {"no braces", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util.ParseDic(c.input), c.expected) << c.input;
    // Comes from the case "{a=1},{a=2}": the first value stays and the second is only reported.
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "repeats the key a"));
}

TEST_F(KZUtilTest, ConditionListsSplitAtEveryCommaAndTheLongerOperatorWins) {
    using Models = std::vector<KZOMathModel>;
    struct Case {
        const char* input;
        Models expected;
    };
    // Each piece between commas loses its first and last character, whatever they are, and is then
    // cut at its operator. Two-character operators must be tried first: taking "=" first would
    // turn "lv>=10" into the key "lv>". Keys are trimmed but values are not, so "{platform =
    // android}" keeps the space before android. Pieces without a key or an operator are left out.
    const Case cases[] = {
        {"{lv>=10},{x},{day%=7}", Models{{"lv", ">=", "10"}, {"day", "%=", "7"}}},
        {"{a!=b},{a=b},{a<3},{a>3},{n+=2},{m<=1}", Models{{"a", "!=", "b"},
                                                          {"a", "=", "b"},
                                                          {"a", "<", "3"},
                                                          {"a", ">", "3"},
                                                          {"n", "+=", "2"},
                                                          {"m", "<=", "1"}}},
        {"{a= 3 }", Models{{"a", "=", " 3 "}}},
        {"{=3},{>2},{}", Models{}},
        {"{ lv >=5}", Models{{"lv", ">=", "5"}}},
        {"{platform = android}", Models{{"platform", "=", " android"}}},
        {"{a=1}, {b=2}", Models{{"a", "=", "1"}, {"{b", "=", "2"}}},  // " {b=2}" loses " " and "}"
        {"", Models{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util.ParseMathDic(c.input), c.expected) << c.input;
}

TEST_F(KZUtilTest, WeightedChoiceNeverPicksAZeroWeightAndFollowsTheWeights) {
    // With no positive weight there is nothing to choose, and the empty text says so.
    EXPECT_EQ(util.getWeightItem({}), "");
    EXPECT_EQ(util.getWeightItem({{"a", "-3"}}), "");
    EXPECT_EQ(util.getWeightItem({{"a", "0"}, {"b", "0"}}), "");
    util.Seed(7);
    std::map<std::string, int> picks;
    for (int i = 0; i < 4000; ++i) {
        EXPECT_EQ(util.getWeightItem({{"a", "0"}, {"b", "5"}}), "b");
        // The weight -2 must count as zero in the total too. The share of item is then 1 / (1 + 3)
        // = 0.25; adding -2 to the total would make it 1 / 2.
        ++picks[util.getWeightItem({{"item", "1"}, {"jump", "3"}, {"never", "-2"}})];
    }
    EXPECT_EQ(picks.count("never"), 0u);
    // Over 4000 draws the standard deviation of this share is about 0.007, so 0.03 leaves more
    // than four of them on either side.
    EXPECT_NEAR(picks["item"] / 4000.0, 0.25, 0.03);
}

TEST_F(KZUtilTest, NumbersParseWithThePlatformSyntaxAndEveryFailureButAnEmptyIntWarns) {
    EXPECT_EQ(util.ParseInt(" 42 "), 42);
    EXPECT_EQ(util.ParseInt("+7"), 7);
    EXPECT_EQ(util.ParseInt("-12"), -12);
    // This is 2^53 + 1, which a double cannot hold, so a parse that went through floating point
    // would fail here.
    EXPECT_EQ(util.ParseLong("9007199254740993"), 9007199254740993);
    EXPECT_EQ(util.ParseInt16("32767"), 32767);
    EXPECT_FLOAT_EQ(util.ParseFloat("0.15"), 0.15f);
    EXPECT_DOUBLE_EQ(util.ParseDouble(" -1.5e2 "), -150);
    EXPECT_DOUBLE_EQ(util.ParseDouble("0.0125"), 0.0125);
    // Shows that the valid inputs above logged nothing, so the total checked further down belongs
    // to the failures alone.
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 0);

    EXPECT_EQ(util.ParseInt(""), 0);
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 0);
    // 2147483648 is one above the largest 32-bit int. It gives 0 rather than a wrapped or clamped
    // value, the same as text that is no number.
    for (const char* bad : {"abc", "1.5", "2147483648", "+-1", "1,000", "0x10"})
        EXPECT_EQ(util.ParseInt(bad), 0) << bad;
    EXPECT_EQ(util.ParseInt16("40000"), 0);
    EXPECT_EQ(util.ParseLong(""), 0);
    EXPECT_EQ(util.ParseFloat(""), 0);
    EXPECT_EQ(util.ParseFloat("inf"), 0);
    EXPECT_EQ(util.ParseDouble("4,99"), 0);
    // Six bad ints, one Int16, one empty long, two floats and one double make 11. The empty int is
    // not among them.
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 11);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "Nubis-Core-Warning :  转换int失败 str = abc"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "Nubis-Core-Warning :  转换float失败 str = "));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, " 转换Int16失败 str = 40000"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, " 转换double失败 str = 4,99"));
}

TEST_F(KZUtilTest, PricesSplitBeforeTheirFirstDigitAndKeysJoin) {
    using Parts = std::vector<std::string>;
    EXPECT_EQ(KZUtil::GetPriceSplit("$4.99"), (Parts{"$", "4.99"}));
    EXPECT_EQ(KZUtil::GetPriceSplit("R$ 4,99"), (Parts{"R$ ", "4,99"}));
    EXPECT_EQ(KZUtil::GetPriceSplit("¥600"), (Parts{"¥", "600"}));
    // The digit comes first, so there is no currency part to split off and the result is empty,
    // the same as for a text without digits.
    EXPECT_EQ(KZUtil::GetPriceSplit("4,99 €"), Parts{});
    EXPECT_EQ(KZUtil::GetPriceSplit("free"), Parts{});
    EXPECT_EQ(KZUtil::GetPriceSplit(""), Parts{});

    // An empty part still gets its underscore in ConcatKey, while Concat adds nothing between its
    // parts.
    EXPECT_EQ(KZUtil::ConcatKey({"", "12"}), "_12");
    EXPECT_EQ(KZUtil::ConcatKey({"main"}), "main");
    EXPECT_EQ(KZUtil::ConcatKey({"res", "coin", "3"}), "res_coin_3");
    EXPECT_EQ(KZUtil::Concat({"a", "", "b"}), "ab");
    // The number is the largest count of parts: with 2, the last part keeps its remaining
    // separators.
    EXPECT_EQ(KZUtil::GetStringBySplit("a-b-c-d", '-', 2), (Parts{"a", "b-c-d"}));
    EXPECT_EQ(KZUtil::GetStringBySplit("a-b", '-', 5), (Parts{"a", "b"}));
    EXPECT_EQ(KZUtil::GetStringBySplit("a-b", '-', 0), Parts{});
    // The price is cut to two decimals; rounding would give 5.00.
    EXPECT_FLOAT_EQ(KZUtil::GetPriceByFloat(4.999f), 4.99f);
    for (int i = 0; i < 200; ++i) {
        // Both ends belong to the range, so five values are possible.
        int r = util.GetRandomRange(-2, 2);
        EXPECT_GE(r, -2);
        EXPECT_LE(r, 2);
    }
}

TEST_F(KZUtilTest, TheJsonWriterQuotesEveryValueEscapesWhatMustBeAndKeepsRawKeysAsTheyAre) {
    EXPECT_EQ(util.GetJsonByHashtable({}), "{}");
    auto nested = std::make_shared<KZHashtable>(KZHashtable{{"inner", 1}});
    KZHashtable table{{"event_id", "lvStart"},
                      {"lvTimes", 3},
                      {"flag", true},
                      {"off", false},
                      {"f", 0.15f},
                      {"whole", 3.0},
                      {"big", int64_t{9007199254740993}},
                      {"nested", nested}};
    // Scalars become quoted text, with booleans as True and False and a whole double without
    // decimals. A nested table stays an object, and keys keep the order in which they were given.
    EXPECT_EQ(
        util.GetJsonByHashtable(table),
        "{\"event_id\":\"lvStart\",\"lvTimes\":\"3\",\"flag\":\"True\",\"off\":\"False\",\"f\":\"0.15\","
        "\"whole\":\"3\",\"big\":\"9007199254740993\",\"nested\":{\"inner\":\"1\"}}");
    // A float is written with 7 significant digits and a double with 15.
    EXPECT_EQ(KZHashtable::TextOf(1.0f / 3), "0.3333333");
    EXPECT_EQ(KZHashtable::TextOf(1.0 / 3), "0.333333333333333");

    // The space after \x01 is needed: a hex escape takes in all hex digits that follow, so
    // "\x01end" would swallow the e.
    const std::string awkward = "say \"hi\"\\ path C:\\x\nline two\ttab \x01 end 中文";
    KZHashtable texts{{"text", awkward}, {"quo\"te", "plain"}, {"AILV", "{\"lv\":[1,2]}"}};
    // AILV is named as a raw key, so its text goes in unquoted and parses as an object. The other
    // values are checked by reading the escaped text back.
    std::string json = util.GetJsonByHashtable(texts, {"AILV"});
    auto parsed = engine::json::Json::parse(json);
    EXPECT_EQ(parsed["text"], awkward);
    EXPECT_EQ(parsed["quo\"te"], "plain");
    EXPECT_EQ(parsed["AILV"]["lv"][1], 2);
    // Plain texts are written byte for byte.
    EXPECT_NE(json.find("\"plain\""), std::string::npos);
    EXPECT_NE(json.find("中文"), std::string::npos);
}
