/*
 * Checks how the notification module turns a node and a delay into calls on the SDK's push
 * interface. The fixture installs a recorder as the KZOPush instance before the test body and
 * takes it out afterwards. Each call lands as one line of text in a single list, so comparing the
 * whole list checks names, numbers, order and the absence of extra calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/notifications/notific_module.h"
#include "sdk/facade/kzo_push.h"

using namespace std::chrono_literals;
using Kuzo::KZCOPSNode;
using Kuzo::KZOPush;
using solitaire::NotificModule;

namespace {

// What the game asked of the SDK's push scheduling, as "add node start interval" or "cancel node".
class RecordingPush : public KZOPush {
public:
    void AddNotific(const std::string& node, int32_t startSeconds, int32_t intervalSeconds) override {
        calls.push_back("add " + node + " " + std::to_string(startSeconds) + " " +
                        std::to_string(intervalSeconds));
    }
    void CancelNotific(const std::string& node) override { calls.push_back("cancel " + node); }
    std::vector<std::string> calls;
};

class NotificModuleTest : public testing::Test {
protected:
    // The recorder is a member of the fixture, so it exists before SetUp and starts with no calls
    // in each test.
    void SetUp() override { KZOPush::SetInstance(push); }
    void TearDown() override { KZOPush::SetInstance(nullptr); }

    std::shared_ptr<RecordingPush> push = std::make_shared<RecordingPush>();
    std::shared_ptr<NotificModule> module = Zanvo::Make<NotificModule>();
};

}  // namespace

// Two hours become 7200 seconds. Fractions are cut toward zero, so 90.9 gives 90 and -90.9 gives
// -90. A delay of 1e12 seconds stops at the largest 32-bit value, and NaN becomes 0.
TEST_F(NotificModuleTest, ANodeAndADelayBecomeTheNodesNameAndWholeSecondsWithoutRepeat) {
    module->SetPush(KZCOPSNode::push_halfGame, 2h);
    module->SetPush(KZCOPSNode::push_dailyChallenge, 1h);
    module->SetPush(KZCOPSNode::push_return, std::chrono::duration<double>(90.9));
    module->SetPush(KZCOPSNode::push_return, std::chrono::duration<double>(-90.9));
    module->SetPush(KZCOPSNode::push_return, std::chrono::duration<double>(1e12));
    module->SetPush(KZCOPSNode::push_return, std::chrono::duration<double>(std::nan("")));
    module->CanclePush(KZCOPSNode::push_halfGame);
    module->CanclePush(KZCOPSNode::push_dailyChallenge);
    EXPECT_EQ(push->calls,
              (std::vector<std::string>{
                  "add push_halfGame 7200 0",
                  "add push_dailyChallenge 3600 0",
                  "add push_return 90 0",
                  "add push_return -90 0",
                  "add push_return " + std::to_string(std::numeric_limits<int32_t>::max()) + " 0",
                  "add push_return 0 0",
                  "cancel push_halfGame",
                  "cancel push_dailyChallenge",
              }));
}
