/*
 * Tests the archive module's counters, its loading by the entry object, and its uploads to a save
 * server. Uploads are queued by UploadArchive2Cloud and move on only in ZUpdate, so the tests
 * drive the app and the archive together through Frame, or through FramesUntil when a real answer
 * has to arrive. SaveServer plays the other end on this machine and keeps what it receives. Z is
 * global, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app_config.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "framework/archive/z_archive_module.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "tests/support/test_app.h"
#include "tests/support/test_http_server.h"

using namespace Zanvo;
using engine::LogLevel;
using testing_support::TestApp;
using testing_support::TestHttpServer;

namespace {

// A type that no test adds as a module. Asking for it must give null rather than the archive that
// is there.
class OtherArchive : public ZArchiveModule {};

class ArchiveModuleTest : public testing::Test {
protected:
    void SetUp() override { Z::Reset(); }
    void TearDown() override { Z::Reset(); }
};

// An archive bound to an account, as one read from a stored text.
std::shared_ptr<ZArchiveModule> BoundArchive(const std::string& server, const std::string& name = "p",
                                             const std::string& id = "1") {
    // The account goes in by reading JSON, the way a stored archive gets it. An empty id leaves
    // the archive without an account. Both values are pasted in unescaped, so they must not
    // contain quotes.
    auto archive = Make<ZArchiveModule>("solitaire-test", server);
    auto text = R"({"_bind_platform_name":")" + name + R"(","_bind_platform_id":")" + id + R"("})";
    EXPECT_TRUE(engine::json::Read(text, *archive).ok);
    return archive;
}

// The upload server: keeps each upload's form and answers with the status set.
struct SaveServer {
    struct Upload {
        std::string gameName, accountPlatform, archive, fileName, contentType;
    };
    // The handler runs on the server's thread while the test reads on its own, hence the lock
    // around the list and the atomic status. The route is set before the server starts, so no
    // request can arrive ahead of it.
    SaveServer() {
        server.Routes().Post(
            ZArchiveModule::kUploadPath, [this](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(mutex);
                uploads.push_back(
                    {req.get_file_value("gameName").content, req.get_file_value("accountPlatform").content,
                     req.get_file_value("archive").content, req.get_file_value("archive").filename,
                     req.get_file_value("archive").content_type});
                res.status = status.load();
                res.set_content("ignored", "text/plain");
            });
        EXPECT_TRUE(server.Start());
    }
    // Returns a copy made under the lock, so the test can look through it while further uploads
    // arrive.
    std::vector<Upload> Uploads() {
        std::lock_guard lock(mutex);
        return uploads;
    }
    TestHttpServer server;
    std::mutex mutex;
    std::vector<Upload> uploads;
    std::atomic<int> status{200};
};

// One frame of the app, then the archive's own pass, as the entry object runs it.
void Frame(TestApp& t, ZArchiveModule& archive) {
    // The app steps first and the archive second. These archives belong to no entry object, so
    // nothing else would call their ZUpdate.
    t.StepFrames(1);
    archive.ZUpdate();
}

// Frames (with a little real time between them) until the condition holds; false after five seconds.
bool FramesUntil(TestApp& t, ZArchiveModule& archive, const std::function<bool()>& condition) {
    // The limit is measured in real time, because the answer comes over a real connection and not
    // with the app's clock. A condition that already holds returns true without running a frame.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame(t, archive);
    }
    return true;
}

}  // namespace

TEST_F(ArchiveModuleTest, LaunchCountVersionsAndClock) {
    TestApp t;
    auto archive = Make<ZArchiveModule>();
    // Made without arguments, the archive takes the app identifier as its folder name and has no
    // upload address.
    EXPECT_EQ(archive->archiveFolderName(), engine::Device::kAppIdentifier);
    EXPECT_EQ(archive->upload_full_url(), "");

    // The count can only be raised by exactly one. From 0, the values 0, 2 and -1 are each refused
    // with a warning and leave it unchanged, while 1 is accepted.
    for (int wrong : {0, 2, -1}) {
        archive->launch_count(wrong);
        EXPECT_EQ(archive->launch_count(), 0);
    }
    EXPECT_EQ(t.Logs().Count(LogLevel::Warning), 3);
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Warning, "错误的操作?????"));
    archive->launch_count(1);
    EXPECT_EQ(archive->launch_count(), 1);

    // The first read stores the running version; a stored one is kept through updates.
    EXPECT_EQ(archive->storedFirstLaunchVersion(), "");
    // Reading has a side effect: the stored value is empty until this call fills it with the
    // running version.
    EXPECT_EQ(archive->firstLaunchVersion(), engine::Device::kAppVersion);
    auto updated = Make<ZArchiveModule>();
    ASSERT_TRUE(engine::json::Read(R"({"_firstLaunchVersion":"1.0.0"})", *updated).ok);
    EXPECT_EQ(updated->firstLaunchVersion(), "1.0.0");

    EXPECT_EQ(archive->currentVersionCompleteLaunchTimesKey(),
              std::string(engine::Device::kAppVersion) + "CurrentVersionCompleteLaunchTime");
    EXPECT_EQ(archive->currentVersionCompleteLaunchTimes(), 0);
    // The key contains the version, so a new version begins again at 0. The number goes straight
    // to the app's store, not into the archive text.
    archive->currentVersionCompleteLaunchTimes(3);
    EXPECT_EQ(t.App().Store().GetInt(archive->currentVersionCompleteLaunchTimesKey()), 3);

    t.Clock().Set(engine::DateTime(2026, 5, 4, 23, 59, 0));
    // The archive takes its time from the app's clock, so a test can set it.
    EXPECT_EQ(archive->now(), engine::DateTime(2026, 5, 4, 23, 59, 0));
}

TEST_F(ArchiveModuleTest, WithoutAGameArchiveTheEntryLoadsOrMakesTheFrameworksOwn) {
    struct Row {
        const char* name;
        const char* stored;  // null: nothing stored
        int launchCount;
        bool keptAside;
    };
    // The entry adds one launch to whatever it loads: a stored 6 becomes 7, while a missing or
    // unreadable archive starts at 0 and becomes 1. Only the unreadable text is kept under the
    // corrupt key and logged as an error.
    const Row rows[] = {
        {"nothing stored", nullptr, 1, false},
        {"a stored archive", R"({"_launch_count":6,"_bind_platform_name":"p"})", 7, false},
        {"an unreadable text", "garbage", 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture resets Z once per test, so each row has to do it again or it would find the
        // previous row's archive.
        Z::Reset();
        TestApp t;
        // Stored before the entry exists, because the entry reads it when it starts in the next
        // frame.
        if (row.stored) t.App().Store().SetString(ZArchiveModule::kArchiveKey, row.stored);
        engine::GameObject::Create("Entry")->AddComponent<ZEntry>();
        t.StepFrames(1);
        auto archive = Z::ArchiveModule();
        ASSERT_TRUE(archive);
        // The archive comes first in the list of modules.
        EXPECT_EQ(ZEntry::instance()->typesList().front(), ZType::Of<ZArchiveModule>());
        EXPECT_EQ(archive->launch_count(), row.launchCount);
        EXPECT_EQ(Z::ArchiveModule<OtherArchive>(), nullptr);
        // Asked again after the failed request for another type, to show that the request did not
        // replace the archive.
        EXPECT_EQ(Z::ArchiveModule(), archive);
        EXPECT_EQ(t.App().Store().HasKey(ZArchiveModule::kCorruptArchiveKey), row.keptAside);
        // (The bare entry cannot show its launch panel either: it has neither template nor content.)
        EXPECT_EQ(t.Logs().Contains(LogLevel::Error, "整个存档丢失"), row.keptAside);

        // A pause writes the module's keys.
        t.App().InjectEvent({engine::PlatformEvent::Type::FocusLost});
        t.StepFrames(1);
        // rfind with position 0 can match only at the very start, so this asks whether the stored
        // text begins with the module's first key. In the row with nothing stored, the pause is
        // what the text comes from.
        EXPECT_EQ(
            t.App().Store().GetString(ZArchiveModule::kArchiveKey).rfind(R"({"_bind_platform_name":)", 0),
            0u);
    }
}

TEST_F(ArchiveModuleTest, UploadsWithoutAnAccountOrAServerAreAnsweredFalseOnePerFrame) {
    SaveServer save;
    struct Row {
        const char* name;
        std::string server;
        std::string account;
    };
    // Each row lacks one of the two things an upload needs. The first has a working server, so its
    // empty upload list at the end proves that nothing was sent.
    const Row rows[] = {
        {"no account", save.server.Url(), ""},
        {"no save server", "", "1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        auto archive = BoundArchive(row.server, "p", row.account);
        std::vector<std::pair<int, bool>> answers;
        for (int i = 0; i < 3; ++i)
            archive->UploadArchive2Cloud([&answers, i](bool ok) { answers.emplace_back(i, ok); });
        // After frame 1 there is one answer, after frame 2 two, after frame 3 three. An upload
        // that cannot be made still takes its turn in the queue and is not answered inside the
        // call.
        for (size_t frame = 1; frame <= 3; ++frame) {
            Frame(t, *archive);
            EXPECT_EQ(answers.size(), frame);
        }
        EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}}));
        EXPECT_TRUE(t.Logs().Lines().empty());
    }
    EXPECT_TRUE(save.Uploads().empty());
}

// The archive goes out only over https, or over plain http to this machine (the tests' servers). Any other
// address is refused before anything is saved or sent, and the upload is answered false at once.
TEST_F(ArchiveModuleTest, UploadsGoOnlyToHttpsOrToThisMachine) {
    const char* refused[] = {"http://save.example",
                             "HTTP://save.example:8080/game",
                             "ftp://save.example",
                             "http://127.0.0.1.save.example",
                             "http://localhost.save.example",
                             "http://128.0.0.1",
                             "save.example"};
    for (const char* server : refused) {
        SCOPED_TRACE(server);
        TestApp t;
        auto archive = BoundArchive(server);
        std::vector<bool> answers;
        archive->UploadArchive2Cloud([&](bool ok) { answers.push_back(ok); });
        Frame(t, *archive);
        EXPECT_EQ(answers, (std::vector<bool>{false}));
        EXPECT_EQ(t.Logs().Count(LogLevel::Error), 1);
        EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, "not https"));
        EXPECT_FALSE(t.App().Store().HasKey(ZArchiveModule::kArchiveKey));
    }

    // Scheme and host are matched without regard to case, and plain http is accepted for
    // localhost, the 127 block and the IPv6 loopback. Whether anything answers on port 1 does not
    // matter here.
    const char* allowed[] = {"https://127.0.0.1:1", "HTTPS://LOCALHOST:1", "http://localhost:1",
                             "http://127.0.0.9:1", "http://[::1]:1"};
    for (const char* server : allowed) {
        SCOPED_TRACE(server);
        TestApp t;
        auto archive = BoundArchive(server);
        // A null callback is allowed for a caller that does not need the answer.
        archive->UploadArchive2Cloud(nullptr);
        Frame(t, *archive);
        EXPECT_FALSE(t.Logs().Contains(LogLevel::Error, "not https"));
        // The archive is saved only once the address is accepted, so the stored key shows that the
        // upload got past the check.
        EXPECT_TRUE(t.App().Store().HasKey(ZArchiveModule::kArchiveKey));
        // Ends the upload that was just started before the next address is tried.
        archive->ZDestroy();
    }
}

TEST_F(ArchiveModuleTest, UploadsGoOneAtATimeAndAFailedAnswerIsReported) {
    SaveServer save;
    TestApp t;
    auto archive = BoundArchive(save.server.Url());
    EXPECT_EQ(archive->upload_full_url(), save.server.Url() + "/upload_data_file.php");
    std::vector<bool> answers;
    archive->UploadArchive2Cloud([&](bool ok) { answers.push_back(ok); });
    // Queued while the first is still waiting, so the two must be sent one after the other.
    archive->UploadArchive2Cloud([&](bool ok) { answers.push_back(ok); });

    Frame(t, *archive);
    ASSERT_TRUE(FramesUntil(t, *archive, [&] { return !answers.empty(); }));
    // The first is answered in the frame it is seen finished; the second starts no sooner than the next.
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(save.Uploads().size(), 1u);
    // The second upload has not been sent yet, so changing the status now affects it alone: the
    // first was answered with 200 and this one gets 500.
    save.status = 500;
    ASSERT_TRUE(FramesUntil(t, *archive, [&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, "存档上传错误 error "));

    auto uploads = save.Uploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].gameName, "solitaire-test");
    EXPECT_EQ(uploads[0].accountPlatform, "p");
    EXPECT_EQ(uploads[0].fileName, "EC6EF230F1828039EE794566B9C58ADC.data");
    EXPECT_EQ(uploads[0].contentType, "application/octet-stream");
    // Each upload first saves the archive: what is sent is what is stored.
    EXPECT_EQ(uploads[0].archive, t.App().Store().GetString(ZArchiveModule::kArchiveKey));
    EXPECT_EQ(uploads[0].archive.rfind(R"({"_bind_platform_name":"p","_bind_platform_id":"1",)", 0), 0u);
}

TEST_F(ArchiveModuleTest, AnArchiveDestroyedWithAnUploadInFlightNeverAnswersIt) {
    SaveServer save;
    TestApp t;
    auto archive = BoundArchive(save.server.Url());
    bool answered = false;
    // The callback refers to a local variable, and a late answer would set it. This frame starts
    // the upload, and ZDestroy then comes while it is under way.
    archive->UploadArchive2Cloud([&](bool) { answered = true; });
    Frame(t, *archive);
    archive->ZDestroy();
    // Twenty frames with a little real time between them give the server's answer a chance to
    // arrive. Without the wait the check below would prove little.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        t.StepFrames(1);
    }
    EXPECT_FALSE(answered);
}

TEST_F(ArchiveModuleTest, TheGameArchiveTakesTheConfiguredSaveServer) {
    testing_support::TestAppOptions options;
    options.saveServer = "https://save.example/game";
    TestApp t(options);
    // An empty server argument means the configured one is used, and a given address takes its
    // place. With no arguments at all the configured server is ignored and there is no address.
    EXPECT_EQ(Make<ZArchiveModule>("", "")->upload_full_url(),
              "https://save.example/game/upload_data_file.php");
    // Building the address does not check it. Plain http to another host is turned down only when
    // an upload is tried.
    EXPECT_EQ(Make<ZArchiveModule>("", "http://other")->upload_full_url(),
              "http://other/upload_data_file.php");
    EXPECT_EQ(Make<ZArchiveModule>()->upload_full_url(), "");

    EXPECT_EQ(engine::CommandLine::Parse({"--save-server", "https://save.example"}).config.saveServer,
              "https://save.example");
    // The command line rejects a save server with an unsuitable scheme, and also the option
    // without a value, so neither gets as far as the archive.
    EXPECT_FALSE(engine::CommandLine::Parse({"--save-server", "ftp://save.example"}).ok);
    EXPECT_FALSE(engine::CommandLine::Parse({"--save-server"}).ok);
}
