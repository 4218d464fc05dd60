// The modal dialog queue on the launched game: requests shown one at a time in order, each button's
// callbacks, a turn while a dialog is up, the shared presets and an opening without a request.
#include <gtest/gtest.h>

#include <vector>

#include "screens/dialog_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;

namespace {

// Requests go into a static queue through DialogPanel::ShowDialog, and the tests step frames until
// the panel shows the first one. They then read its texts from the current view and end it by a
// real click or by calling the handler directly. Closing the panel makes room for the next
// request, so a test waits for the close before it looks at the following dialog. The queue does
// not belong to one launched game, which is why it is emptied before and after each test.
class DialogPanelTest : public screen_fixture::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        DialogPanel::ClearRequests();
    }
    void TearDown() override {
        DialogPanel::ClearRequests();
        ScreenTest::TearDown();
    }
    std::shared_ptr<DialogPanel> Dialog() { return Panel<DialogPanel>(); }
    // An open panel with an opening still asked for is not accepted, so a test reads the texts
    // after the opening has settled.
    bool WaitOpened() {
        return StepUntil([&] { return Dialog()->isOpened() && !Dialog()->requestOpened(); });
    }
    // Reads the view of the current orientation. A button that is switched off gives an empty
    // string, and a name other than title, message or ok falls through to the cancel button.
    std::string Shown(const char* element) {
        auto view = Dialog()->view();
        if (std::string(element) == "title") return view->title_text->GetText();
        if (std::string(element) == "message") return view->message_text->GetText();
        if (std::string(element) == "ok")
            return view->ok_button->GetGameObject()->ActiveSelf() ? view->ok_text->GetText() : "";
        return view->cancel_button->GetGameObject()->ActiveSelf() ? view->cancel_text->GetText() : "";
    }
};

TEST_F(DialogPanelTest, TwoRequestsInOneFrameOpenOneAfterTheOtherEachWithItsTextsAndCallbacks) {
    Launch();
    int ok = 0, cancel = 0, closed = 0;
    auto first = DialogArg::ClearDataDialog();
    first->okCallback = [&] { ++ok; };
    first->cancleCallback = [&] { ++cancel; };
    // The frames in which the dialog began to open and in which it closed.
    std::vector<int64_t> opening, closedAt;
    Dialog()->onPanelStateChange.Add([&](const Zanvo::ZPanel::Ptr&, Zanvo::EPanelState state) {
        if (state == Zanvo::EPanelState::Opening) opening.push_back(app->App().FramesRun());
        if (state == Zanvo::EPanelState::Closed) closedAt.push_back(app->App().FramesRun());
    });
    const int64_t asked = app->App().FramesRun();
    DialogPanel::ShowDialog(first);
    DialogPanel::ShowDialog(DialogArg::VegasDeskTip([&] { ++closed; }));

    ASSERT_TRUE(WaitOpened());
    EXPECT_EQ(Dialog()->arg(), first);
    // The request on show has already left the queue, so the count covers the waiting Vegas dialog
    // alone.
    EXPECT_EQ(DialogPanel::RequestCount(), 1u);
    EXPECT_EQ(Shown("title"), "Notice");
    EXPECT_EQ(Shown("message"), "Reset all statistics? This can't be undone.");
    EXPECT_EQ(Shown("ok"), "OK");
    EXPECT_EQ(Shown("cancel"), "Cancel");
    EXPECT_TRUE(Dialog()->view()->close_button->GetGameObject()->ActiveSelf());

    ASSERT_TRUE(Click(Dialog(), "portrait/window/buttons/ok"));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    // The handler is called directly because the panel is already closing; its callback must not
    // run a second time.
    Dialog()->OnClickOk();
    EXPECT_EQ(ok, 1) << "a late click after the close runs nothing";
    ASSERT_TRUE(StepUntil([&] { return Dialog()->isClosed(); }));

    ASSERT_TRUE(WaitOpened());
    EXPECT_EQ(Shown("message"), "The stock is empty. In Vegas scoring it can't be turned over again.");
    EXPECT_EQ(Shown("ok"), "Got It");
    EXPECT_EQ(Shown("cancel"), "") << "no Cancel text, no Cancel button";
    ASSERT_TRUE(Click(Dialog(), "portrait/window/close"));
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(StepUntil([&] { return Dialog()->isClosed(); }));
    // A few extra frames give an unwanted third opening time to appear before the queue is
    // checked.
    app->StepFrames(3);
    EXPECT_FALSE(Dialog()->requestOpened());
    EXPECT_EQ(DialogPanel::RequestCount(), 0u);
    // Asked for one frame later, then opened by the UI module; the second likewise after the first closed.
    ASSERT_EQ(opening.size(), 2u);
    ASSERT_EQ(closedAt.size(), 2u);
    // Both waits must be equally long. If the request came in frame 10 and opened in 12, a close
    // in frame 40 must lead to an opening in 42.
    EXPECT_EQ(opening[0] - asked, opening[1] - closedAt[0]);
    EXPECT_GT(opening[1], closedAt[0]);
    EXPECT_EQ(app->Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(DialogPanelTest, TheVegasDialogEndsWithItsCloseCallbackOnOkAndASharedPresetShowsTwice) {
    Launch();
    int closed = 0;
    DialogPanel::ShowDialog(DialogArg::VegasDeskTip([&] { ++closed; }));
    ASSERT_TRUE(WaitOpened());
    ASSERT_TRUE(Click(Dialog(), "portrait/window/buttons/ok"));
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(StepUntil([&] { return Dialog()->isClosed(); }));

    DialogPanel::ShowDialog(DialogArg::ErrorDialog());
    // The same preset is queued twice and must not be merged into one showing, hence the two
    // rounds below.
    DialogPanel::ShowDialog(DialogArg::ErrorDialog());
    for (int shown = 0; shown < 2; ++shown) {
        ASSERT_TRUE(WaitOpened()) << shown;
        EXPECT_EQ(Dialog()->arg(), DialogArg::ErrorDialog());
        EXPECT_EQ(Shown("cancel"), "");
        Dialog()->OnClickClose();
        // Waiting for the close makes the next round look at the second showing, not at this one
        // again.
        ASSERT_TRUE(StepUntil([&] { return Dialog()->isClosed(); }));
    }
    EXPECT_EQ(DialogPanel::RequestCount(), 0u);
}

TEST_F(DialogPanelTest, ATurnShowsTheSameRequestInTheOtherView) {
    Launch();
    DialogPanel::ShowDialog(DialogArg::ScoreModeChanged());
    ASSERT_TRUE(WaitOpened());
    // Kept from the portrait view, to be compared with the text that the landscape view shows
    // after the turn.
    const std::string message = Shown("message");
    Turn(1280, 720);
    ASSERT_EQ(Dialog()->view(), Dialog()->Landscape());
    EXPECT_EQ(Shown("title"), "Notice");
    EXPECT_EQ(Shown("message"), message);
    EXPECT_EQ(Shown("ok"), "OK");
    EXPECT_EQ(Shown("cancel"), "Cancel");
    ASSERT_TRUE(Click(Dialog(), "landscape/window/buttons/cancel"));
    EXPECT_TRUE(StepUntil([&] { return Dialog()->isClosed(); }));
}

TEST_F(DialogPanelTest, AnOpeningWithoutARequestLogsItsError) {
    Launch();
    // Opening the panel without ShowDialog leaves the queue empty. The panel still opens, but it
    // logs an error and holds no request.
    ASSERT_TRUE(Open<DialogPanel>());
    EXPECT_TRUE(
        app->Logs().Contains(engine::LogLevel::Error, "请求参数队列为空，请通过静态方法ShowDialog打开"));
    EXPECT_FALSE(Dialog()->arg());
}

}  // namespace
