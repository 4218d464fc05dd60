#include "desktop/desktop_host.h"

#include <gtest/gtest.h>

#include "tests/support/test_app.h"

using engine::LogLevel;
using testing_support::TestApp;

namespace {

TEST(DesktopHost, AnswersEmptyAndLogs) {
    TestApp app;
    desktop::DesktopHost host;
    EXPECT_EQ(host.Invoke(793, "OP_STRATEGY"), "");
    EXPECT_EQ(host.Invoke(2305, std::string(500, 'x')), "");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info, "request 793 \"OP_STRATEGY\""));
}

}  // namespace
