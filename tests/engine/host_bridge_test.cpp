/*
 * Checks how engine code talks to its host in both directions: requests go out as a number and a
 * text and get a string back at once, while callbacks come in as text addressed to a named
 * receiver. The fixture registers a receiver on the scripted host that records what arrives, so a
 * test scripts answers or callbacks, calls Invoke, steps the app and then looks at the texts and
 * their timing. The last two tests need no app: they cover the process-wide current host and the
 * lookup of host classes, objects and methods.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/host/host_bridge.h"
#include "engine/host/host_classes.h"
#include "tests/support/scripted_host.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::ScriptedHost;
using testing_support::ScriptedHostClasses;
using testing_support::TestApp;

namespace {

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame count is read at delivery, not when a callback is scheduled, which is what
        // lets tests check the delay.
        host->SetReceiver(HostBridge::kDefaultCallbackTarget, [this](const std::string& text) {
            received.push_back({app.App().FramesRun(), text});
        });
    }

    TestApp app;
    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();
    std::vector<std::pair<int64_t, std::string>> received;  // (frames run before delivery, text)
};

TEST_F(HostBridgeTest, AnswersByTableAndRecordsEveryRequest) {
    host->Answer(1281, "false");
    host->AnswerSequence(775, {"1", "2"});
    host->AnswerWith(2304, [](const std::string& key) { return "value of " + key; });

    app.StepFrames(2);
    EXPECT_EQ(host->Invoke(1281, "n_lvStartgame"), "false");
    EXPECT_EQ(host->Invoke(775, ""), "1");
    EXPECT_EQ(host->Invoke(775, ""), "2");
    EXPECT_EQ(host->Invoke(775, ""), "2");  // the last answer repeats
    EXPECT_EQ(host->Invoke(2304, "a1"), "value of a1");
    EXPECT_EQ(host->Invoke(519, "mail"), "");  // no answer scripted

    // One request for 1281, three for 775, one for 2304 and one for 519 make six, so a request
    // without an answer is recorded too.
    ASSERT_EQ(host->Requests().size(), 6u);
    EXPECT_EQ(host->Requests()[0].frame, Time::FrameCount());
    EXPECT_EQ(host->Requests()[0].message, "n_lvStartgame");
    EXPECT_EQ(host->Count(775), 3);
    EXPECT_EQ(host->Messages(2304), (std::vector<std::string>{"a1"}));
}

TEST_F(HostBridgeTest, CallbacksArriveAfterTheRequestOnLaterFrames) {
    // The last argument is a delay in frames. A delay of 1 means the first frame stepped, when no
    // frame has completed yet, so the recorded pair starts with 0; a delay of 3 is recorded as 2.
    host->CallbackOn(1282, 1282, "show", 1);
    host->CallbackOn(1282, 1282, "success", 3);
    host->Invoke(1282, "n_afterWin");
    EXPECT_TRUE(received.empty());  // never inside the call

    app.StepFrames(5);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (std::pair<int64_t, std::string>{0, "1282,show"}));
    EXPECT_EQ(received[1], (std::pair<int64_t, std::string>{2, "1282,success"}));
}

TEST_F(HostBridgeTest, EditorEmulationCallsBackInsideTheRequest) {
    host->SetEditorEmulation(true);
    host->CallbackOn(1537, 1537, "failed");
    // No frame is stepped in this test, so the receiver must run before Invoke returns. A caller
    // has to have its own state ready before it makes the request.
    host->Invoke(1537, "remove_ads");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].second, "1537,failed");
}

TEST_F(HostBridgeTest, TextsArriveAsSentAndBadReceiversAreContained) {
    // Number and payload are joined by one comma. An empty payload leaves "256,", and commas
    // inside a payload are not escaped, so "1538,a|b,c" can be taken apart only at its first
    // comma.
    host->ScheduleCallback(256, "");
    host->ScheduleCallback(1538, "a|b,c");
    host->ScheduleText("no comma");
    host->PostText("NoSuchObject", "1,x");
    app.StepFrames(1);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].second, "256,");
    EXPECT_EQ(received[1].second, "1538,a|b,c");
    EXPECT_EQ(received[2].second, "no comma");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "NoSuchObject"));

    // A receiver that throws is logged; the next message still arrives, and a replaced receiver gets it.
    host->SetReceiver(HostBridge::kDefaultCallbackTarget,
                      [](const std::string&) { throw std::runtime_error("boom"); });
    host->ScheduleCallback(257, "");
    app.StepFrames(1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "boom"));
    std::string last;
    host->SetReceiver(HostBridge::kDefaultCallbackTarget, [&](const std::string& text) { last = text; });
    host->ScheduleCallback(257, "");
    app.StepFrames(1);
    EXPECT_EQ(last, "257,");

    // A host that is gone delivers nothing.
    host->ScheduleCallback(256, "");
    // The callback is still pending when the fixture drops its host. Had it been delivered, last
    // would read "256," instead of the earlier text.
    host.reset();
    app.StepFrames(2);
    EXPECT_EQ(last, "257,");
}

TEST(HostBridge, CurrentHostDefaultsToOneThatAnswersNothing) {
    EXPECT_EQ(HostBridge::Current().Invoke(793, ""), "");
    auto scripted = std::make_shared<ScriptedHost>();
    scripted->Answer(793, "variant");
    HostBridge::SetCurrent(scripted);
    EXPECT_EQ(HostBridge::Current().Invoke(793, ""), "variant");
    // Null brings back the default host instead of leaving none, so Current() can be used straight
    // afterwards. It also undoes the change for later tests, since the current host is shared by
    // the process.
    HostBridge::SetCurrent(nullptr);
    EXPECT_EQ(HostBridge::Current().Invoke(793, ""), "");
}

TEST(HostClasses, DesktopHasNoClassesAndScriptedOnesAnswer) {
    NoHostClasses none;
    for (const HostResult& r :
         {none.GetStatic("com.player.Player", "currentActivity"), none.NewObject("com.app.Helper", {}),
          none.CallStatic("com.app.Helper", "f", {})}) {
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("no such class"), std::string::npos) << r.error;
        EXPECT_EQ(r.Text(), nullptr);
    }

    ScriptedHostClasses classes;
    auto activity = classes.NewObject("Activity", {});
    EXPECT_FALSE(activity.ok);  // not scripted yet
    // Defining a method is what makes the class known: NewObject fails for "Activity" before this
    // call and succeeds after it.
    classes.DefineMethod("Activity", "toString",
                         [](const auto&) { return HostResult::Ok(std::string("activity")); });
    activity = classes.NewObject("Activity", {});
    ASSERT_TRUE(activity.Object());
    classes.SetStatic("Player", "currentActivity", activity.value);
    classes.DefineMethod("Helper", "getValue", [](const std::vector<HostValue>& args) {
        // The size is tested first because args[0] must not be read from an empty list; the call
        // without arguments further down ends here.
        if (args.size() != 1 || !std::holds_alternative<std::shared_ptr<HostObject>>(args[0]))
            return HostResult::Fail("getValue needs the activity");
        return HostResult::Ok(std::string("themeLock:1\ncoin:NTA="));
    });

    auto current = classes.GetStatic("Player", "currentActivity").Object();
    ASSERT_TRUE(current);
    auto helper = classes.NewObject("Helper", {}).Object();
    ASSERT_TRUE(helper);
    auto text = helper->Call("getValue", {current});
    ASSERT_TRUE(text.Text());
    EXPECT_EQ(*text.Text(), "themeLock:1\ncoin:NTA=");
    EXPECT_FALSE(helper->Call("getValue", {}).ok);
    EXPECT_FALSE(helper->Call("missing", {}).ok);
    EXPECT_FALSE(classes.GetStatic("Player", "other").ok);
    // The log holds method calls on objects in the order made, failed ones included. Creating
    // objects and reading statics leave no entry.
    EXPECT_EQ(classes.Calls(),
              (std::vector<std::string>{"Helper.getValue", "Helper.getValue", "Helper.missing"}));
}

}  // namespace
