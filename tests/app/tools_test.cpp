/*
 * Checks the pure helpers in Tools with tables of input and expected result, concentrating on the
 * limits: kinds outside the enum, malformed or overflowing versions, and spans around one day or
 * below zero.
 */
#include "app/ui/tools.h"

#include <gtest/gtest.h>

#include "engine/core/date_time.h"

using engine::DateTime;
using solitaire::EAsset;
using solitaire::Tools;

TEST(Tools, AddressOfEveryKind) {
    EXPECT_EQ(Tools::GetAddress("gamePanel", EAsset::Panel), "Assets/ZBundles/Panels/gamePanel.prefab");
    EXPECT_EQ(Tools::GetAddress("x", EAsset::Component), "Assets/ZBundles/Components/x.prefab");
    EXPECT_EQ(Tools::GetAddress("card", EAsset::Atlas), "Assets/ZBundles/SpriteAtlas/card.spriteatlas");
    EXPECT_EQ(Tools::GetAddress("Card", EAsset::Prefab), "Assets/ZBundles/Prefabs/Card.prefab");
    // The four kinds are 0 to 3, so 4 and -1 test both ends. Either gives an empty address.
    EXPECT_EQ(Tools::GetAddress("gamePanel", static_cast<EAsset>(4)), "");
    EXPECT_EQ(Tools::GetAddress("gamePanel", static_cast<EAsset>(-1)), "");
}

TEST(Tools, VersionToCode) {
    struct Case {
        const char* version;
        // The dots are dropped and the digits read as one number, so "5.0.0.0001" becomes 5000001.
        // Ten nines exceed the int32 range and give -1, as do letters and input without digits.
        int32_t code;
    } cases[] = {{"2.6.0", 260}, {"4.2.0", 420},          {"1.a", -1},   {"", -1},
                 {"...", -1},    {"5.0.0.0001", 5000001}, {" 1.2 ", 12}, {"9.9.9.9.9.9.9.9.9.9", -1},
                 {"-1.0", -10}};
    for (const auto& c : cases)
        EXPECT_EQ(Tools::VersionToCode(c.version), c.code) << c.version;
}

TEST(Tools, TimeFormatSwitchesToDaysAtOneWholeDayAndWritesANegativeSpanWithoutItsSign) {
    auto span = [](int64_t d, int64_t h, int64_t m, int64_t s) {
        return d * DateTime::kTicksPerDay + h * DateTime::kTicksPerHour + m * DateTime::kTicksPerMinute +
               s * DateTime::kTicksPerSecond;
    };
    struct Case {
        int64_t ticks;
        // Partial seconds are cut, not rounded, so one tick short of a day still reads 23:59:59.
        // Negative spans never switch to days: minus 2 days 05:03:09 loses its days. INT64_MIN has
        // no positive counterpart, so negating the whole span first would overflow.
        const char* text;
    } cases[] = {{span(0, 23, 59, 59), "23:59:59"},
                 {span(0, 23, 59, 59) + DateTime::kTicksPerSecond - 1, "23:59:59"},
                 {span(1, 0, 0, 0), "1d 0h"},
                 {span(1, 5, 59, 0), "1d 5h"},
                 {span(12, 23, 0, 0), "12d 23h"},
                 {span(0, 5, 3, 9), "05:03:09"},
                 {0, "00:00:00"},
                 {-span(0, 0, 0, 5), "00:00:05"},
                 {-span(0, 5, 3, 9), "05:03:09"},
                 {-span(2, 5, 3, 9), "05:03:09"},
                 {INT64_MIN, "02:48:05"}};
    for (const auto& c : cases)
        EXPECT_EQ(Tools::TimeFormat(c.ticks), c.text) << c.ticks;
}
