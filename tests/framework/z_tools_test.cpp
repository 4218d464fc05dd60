/*
 * Checks text formatting against a table of inputs: a placeholder is replaced by the argument at
 * its index, doubled braces become single ones, and whatever cannot be filled stays in the text
 * and causes a warning. A second test checks how single values turn into text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/core/z_tools.h"

using namespace Zanvo;
using engine::LogLevel;

namespace {

TEST(ZToolsFormat, FillsPlaceholdersAndKeepsMalformedOrUnfilledOnes) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
        // One warning is expected per call, however many placeholders fail: "missing {2} and {3}!"
        // has two unfilled ones and still counts 1.
        bool warns;
    };
    const std::vector<Case> cases = {
        {"Level {0}", {"5"}, "Level 5", false},
        {"{1} then {0}, {1}", {"a", "b"}, "b then a, b", false},
        {"{{0}} is {0}", {"x"}, "{0} is x", false},
        {"Level {1}", {"5"}, "Level {1}", true},
        {"missing {2} and {3}!", {"a"}, "missing {2} and {3}!", true},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten", false},
        {"open {0", {"a"}, "open {0", true},
        {"{x} and {0}", {"a"}, "{x} and a", true},
        {"{0:D2} {}", {"7"}, "{0:D2} {}", true},
        {"stray } brace", {"a"}, "stray } brace", true},
        {"{99999999999}", {"a"}, "{99999999999}", true},
        {"{-1}", {"a"}, "{-1}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        engine::LogCapture logs;
        EXPECT_EQ(ZTools::Format(c.format, c.args), c.expected);
        EXPECT_EQ(logs.Count(LogLevel::Warning), c.warns ? 1 : 0);
    }
}

TEST(ZToolsFormat, ArgumentsAsText) {
    EXPECT_EQ(ZTools::ArgText(5), "5");
    EXPECT_EQ(ZTools::ArgText(-12L), "-12");
    EXPECT_EQ(ZTools::ArgText(1.5f), "1.5");
    EXPECT_EQ(ZTools::ArgText(0.1), "0.1");
    // Booleans come out capitalised, unlike the C++ spelling.
    EXPECT_EQ(ZTools::ArgText(true), "True");
    EXPECT_EQ(ZTools::ArgText("text"), "text");
    EXPECT_EQ(ZTools::ArgText(std::string("s")), "s");
}

}  // namespace
