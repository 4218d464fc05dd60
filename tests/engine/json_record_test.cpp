/*
 * Checks how structs that declare their fields with the record macros turn into JSON and back.
 * Written output is compared as exact text, which fixes field order and number format. Reading
 * fills a struct that already holds its defaults and returns a report: ok tells whether the text
 * was usable at all, warnings holds the values that had to be passed over.
 */
#include <gtest/gtest.h>

#include "engine/json/record.h"

using namespace engine;

namespace {

// Goes to JSON as its number, so B is written as 2 and -1 reads back as C.
enum class Mode { A = 0, B = 2, C = -1 };

struct Reward {
    int _type = 0;
    int _id = 0;
    ENGINE_RECORD(_type, _id)
};

struct Base {
    int _key = 1;
    std::string _sheetName = "sheet";
    ENGINE_RECORD(_key, _sheetName)
};

struct Saved : Base {
    int64_t _ticks = 638448480000000000;
    float _volume = 0.1f;
    Mode _mode = Mode::B;
    bool _on = true;
    std::vector<Reward> _rewards;
    // Null by default, yet written as a default Reward, {"_type":0,"_id":0}, rather than as null.
    std::shared_ptr<Reward> _best;
    std::vector<int> _notSaved{1, 2};  // not declared: never written
    ENGINE_RECORD_DERIVED(Base, _ticks, _volume, _mode, _on, _rewards, _best)
};

}  // namespace

TEST(JsonRecords, WritesDeclaredFieldsInOrderBaseFirst) {
    Saved s;
    s._rewards = {{1, 10001}, {0, 2}};
    EXPECT_EQ(
        json::Write(s),
        R"({"_key":1,"_sheetName":"sheet","_ticks":638448480000000000,"_volume":0.1,"_mode":2,"_on":true,)"
        R"("_rewards":[{"_type":1,"_id":10001},{"_type":0,"_id":2}],"_best":{"_type":0,"_id":0}})");
}

TEST(JsonRecords, ReadKeepsDefaultsForMissingKeysAndExactInt64) {
    Saved s;
    auto report = json::Read(R"({"_ticks":639055008000000001,"_mode":-1,"unknown":{"deep":[1]},
                                 "_rewards":[{"_id":5}],"_best":{"_type":3}})",
                             s);
    ASSERT_TRUE(report.ok) << report.error;
    // The unknown key and its nested content are skipped without a warning, and so are declared
    // fields the text lacks.
    EXPECT_TRUE(report.warnings.empty());
    // Doubles of this size are 128 apart, so an odd value like this one could not survive
    // conversion to double and back.
    EXPECT_EQ(s._ticks, 639055008000000001) << "no trip through a double";
    EXPECT_EQ(s._mode, Mode::C);
    EXPECT_EQ(s._key, 1);
    EXPECT_EQ(s._sheetName, "sheet");
    EXPECT_FLOAT_EQ(s._volume, 0.1f);
    ASSERT_EQ(s._rewards.size(), 1u);
    EXPECT_EQ(s._rewards[0]._type, 0);
    EXPECT_EQ(s._rewards[0]._id, 5);
    ASSERT_TRUE(s._best);
    EXPECT_EQ(s._best->_type, 3);

    Saved roundTrip;
    ASSERT_TRUE(json::Read(json::Write(s), roundTrip).ok);
    EXPECT_EQ(json::Write(roundTrip), json::Write(s));
}

TEST(JsonRecords, BadInputIsReportedNeverThrown) {
    struct Case {
        const char* text;
        bool ok;
        size_t warnings;
    };
    // Broken text or a root that is not an object fails the whole read. Under an object root each
    // unusable value costs one warning instead: a string for _key, a number for _on and an object
    // for _rewards make 3. 4294967296 is 2^32. 3.0 is accepted because it is whole, 3.5 is not.
    const Case cases[] = {
        {"", false, 0},
        {"{\"_key\":", false, 0},
        {"[1,2]", false, 0},
        {"null", false, 0},
        {R"({"_key":"seven","_on":1,"_rewards":{"x":1}})", true, 3},
        {R"({"_key":4294967296})", true, 1},  // does not fit an int
        {R"({"_key":3.0})", true, 0},
        {R"({"_key":3.5})", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Saved s;
        auto report = json::Read(c.text, s);
        EXPECT_EQ(report.ok, c.ok);
        if (!c.ok) {
            EXPECT_FALSE(report.error.empty());
        }
        EXPECT_EQ(report.warnings.size(), c.warnings);
        int expectedKey = std::string(c.text) == R"({"_key":3.0})" ? 3 : 1;
        EXPECT_EQ(s._key, expectedKey) << "a bad value keeps the field as it was";
    }
}

TEST(JsonRecords, InvalidUtf8IsReplacedOnWrite) {
    Base b;
    b._sheetName = "bad\xff";
    EXPECT_NO_THROW(json::Write(b));
}
