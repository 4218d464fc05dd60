// The launch's content update against a content server on 127.0.0.1: the bar while the catalog is brought up
// to date and its content downloaded, the recorded catalog hash, and servers that fail, after which the
// launch goes on with the built-in content.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/update_manager.h"
#include "engine/core/time.h"
#include "engine/crypto/digest.h"
#include "framework/archive/e_player_prefs.h"
#include "framework/core/z_state_machine.h"
#include "framework/entry/z.h"
#include "framework/launch/z_asset_update_state.h"
#include "tests/desktop/launch_fixture.h"
#include "tests/support/test_http_server.h"

using namespace Zanvo;
using engine::LogLevel;
using testing_support::TestAppOptions;
using testing_support::TestHttpServer;
using Phase = ZAssetUpdateState::ECachePhase;

namespace {

// Runs the real launch against small HTTP servers inside the test process and follows the content
// update until the launch load starts. Each server publishes a catalog hash, the catalog and a
// file, or fails at one of these steps. The test steps frames, reads the bar from the update
// state, and then counts log lines and looks into the download cache. The servers answer on
// threads of their own, so what a test changes while a request runs is guarded by a mutex. This
// address is the key under which the downloaded file is looked up.
constexpr const char* kAddress = "Assets/ZBundles/Remote/notes.txt";
// The body is four chunks, 4000 bytes, so each chunk let through is a quarter of the download.
constexpr size_t kChunk = 1000;
constexpr size_t kChunks = 4;

// A content server publishing one file, which it sends a chunk at a time as the test lets it.
class ContentServer {
public:
    // Builds the catalog from the body, sets the routes and starts last, so no request can meet a
    // half-built server. Size and hash are taken from the bytes actually sent, which lets the
    // download pass its check.
    ContentServer() : body_(kChunk * kChunks, 'x') {
        nlohmann::json entry = {{"address", kAddress},  {"path", "remote/notes.txt"},
                                {"type", "text"},       {"labels", {"remote"}},
                                {"size", body_.size()}, {"sha256", engine::Sha256Hex(body_)}};
        catalog = nlohmann::json{{"entries", {entry}}}.dump();
        server.Routes().Get("/catalog.hash", [this](const httplib::Request&, httplib::Response& res) {
            // The hash of the exact text served as the catalog; the two must agree, so the catalog
            // stays unchanged once the server runs.
            res.set_content(engine::Sha256Hex(catalog), "text/plain");
        });
        server.Routes().Get("/catalog.json", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(catalog, "application/json");
        });
        server.Routes().Get("/remote/notes.txt", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            // Good for one request: the flag is cleared under the lock, so the retry gets the
            // file.
            if (failNext_) {
                failNext_ = false;
                res.status = 500;
                return;
            }
            // The provider runs after this handler has returned and released its lock, so it can
            // take the same mutex again. The library calls it repeatedly with the offset reached
            // so far.
            res.set_content_provider(body_.size(), "text/plain",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         std::unique_lock wait(mutex_);
                                         // Each call sends one whole chunk, so the offset gives
                                         // its index: at 2000 it is chunk 2, which waits until at
                                         // least 3 are allowed.
                                         size_t chunk = offset / kChunk;
                                         // The time limit keeps a server thread from waiting
                                         // forever when a test ends early. Running out of time or
                                         // stopping returns false, which breaks off the response.
                                         if (!cv_.wait_for(wait, std::chrono::seconds(10),
                                                           [&] { return stopping_ || allowed_ > chunk; }) ||
                                             stopping_)
                                             return false;
                                         // Released before the write, so a slow connection does
                                         // not hold up a test that calls Allow.
                                         wait.unlock();
                                         sink.write(body_.data() + offset, kChunk);
                                         return true;
                                     });
        });
        EXPECT_TRUE(server.Start());
    }
    // Waiting providers are woken first; otherwise Stop could be held up by their ten-second wait.
    // The server is stopped here because it is declared before the mutex and the condition
    // variable and would be destroyed after them, while its threads still use both.
    ~ContentServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_all();
        server.Stop();
    }

    // Takes the total number of chunks, not an addition: Allow(3) after Allow(2) lets one more
    // through. It may be called before the download begins.
    void Allow(size_t chunks) {
        {
            std::lock_guard lock(mutex_);
            allowed_ = chunks;
        }
        cv_.notify_all();
    }
    // Concerns the file alone; the hash and the catalog are still served.
    void FailNextDownload() {
        std::lock_guard lock(mutex_);
        failNext_ = true;
    }
    const std::string& Body() const { return body_; }

    // Public, so a test can work out the hash the launch should have recorded.
    std::string catalog;
    TestHttpServer server;

private:
    std::string body_;
    std::mutex mutex_;
    std::condition_variable cv_;
    // This count and the two flags below are shared between the test and the server threads and
    // are touched under the mutex.
    size_t allowed_ = 0;
    bool failNext_ = false;
    bool stopping_ = false;
};

class AssetUpdateStateTest : public launch_fixture::LaunchTest {
protected:
    // The game's launch with the content update asked for, against that server.
    void Launch(const std::string& server, const std::string& dataDir = "") {
        TestAppOptions options;
        options.contentUpdate = "request";
        options.contentServer = server;
        // Two launches given the same directory share the stored catalog and downloads, which is
        // how a test looks at the launch after.
        options.dataDir = dataDir;
        Start(options);
        InstallGame();
        ASSERT_TRUE(Manager());
    }
    // The content-update state while it is the game machine's state; kept once seen.
    std::shared_ptr<ZAssetUpdateState> State() {
        if (!state_)
            if (auto machine = Z::GameMachine())
                state_ = std::dynamic_pointer_cast<ZAssetUpdateState>(machine->trunkState());
        return state_;
    }
    // Steps frames for a while of real time, for the bytes in flight to arrive.
    void Settle(int frames = 100) {
        // The condition is never met, so the full number of frames is stepped.
        StepUntil([] { return false; }, frames);
    }

    std::shared_ptr<ZAssetUpdateState> state_;
};

}  // namespace

TEST_F(AssetUpdateStateTest, TheStepsFillTheFirstFifthAndTheDownloadTheRestFromWhereItWasFirstSeen) {
    ContentServer content;
    Launch(content.server.Url("/"));
    ASSERT_TRUE(StepUntil([&] { return State() != nullptr; }));
    EXPECT_FLOAT_EQ(State()->progressStart(), 0);
    // The update owns the bar from 0 to 0.6; the steps before the download take a fifth of that,
    // 0.12, and the download the other 0.48.
    EXPECT_FLOAT_EQ(State()->progressEnd(), 0.6f);

    std::vector<float> steps;
    ASSERT_TRUE(StepUntil([&] {
        // The condition also records the bar on each frame, so the loop below can show that it
        // never moves backwards.
        steps.push_back(State()->progress());
        return State()->cachePhase() == Phase::DownloadDependenciesAsync;
    }));
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_GE(steps[i], 0);
        EXPECT_LE(steps[i], 0.12f + 1e-6f);
        if (i) {
            EXPECT_GE(steps[i], steps[i - 1]);
        }
    }

    // Nothing received yet: one fifth of the range.
    Settle();
    // No chunk has been allowed yet, so the server holds back the whole body.
    EXPECT_FLOAT_EQ(State()->progress(), 0.12f);
    // The first quarter is where the download is first seen; the bar measures from there.
    content.Allow(1);
    Settle();
    // The first bytes seen set the starting point, so a quarter already received does not make the
    // bar jump.
    EXPECT_FLOAT_EQ(State()->progress(), 0.12f);
    const float b = 0.25f;
    for (size_t chunks : {2, 3}) {
        content.Allow(chunks);
        float p = static_cast<float>(chunks) / kChunks;
        // With 2 chunks p is 0.5, a third of the way from 0.25 to 1, which gives 0.6 * (0.2 + 0.8
        // / 3) = 0.28. With 3 chunks it is two thirds and gives 0.44.
        float expected = 0.6f * (0.2f + 0.8f * (p - b) / (1 - b));
        // Waits until the bar is just past its previous level, 0.13 and then 0.29, which shows
        // that the new chunk has arrived; the exact value is compared after a few more frames.
        EXPECT_TRUE(StepUntil([&] { return State()->progress() > 0.12f + (chunks - 2) * 0.16f + 0.01f; }));
        Settle(20);
        EXPECT_NEAR(State()->progress(), expected, 1e-5) << chunks << " chunks";
    }
    content.Allow(kChunks);
    ASSERT_TRUE(StepUntil([&] { return State()->phase() == EStatePhase::Complete; }));
    EXPECT_FLOAT_EQ(State()->progress(), 0.6f);

    // The launch load follows; the downloaded file serves its address, and the catalog's hash is kept.
    ASSERT_TRUE(StepUntil([&] { return Launches() == 1; }));
    auto cached = app->App().Service<engine::UpdateManager>().CachedFile(kAddress);
    ASSERT_TRUE(cached);
    std::ifstream in(*cached, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content.Body());
    const std::string hash = engine::Sha256Hex(content.catalog);
    // The hash is checked both in memory and in the stored preferences, which the next launch can
    // read.
    EXPECT_EQ(Z::currentCatalogHash(), hash);
    EXPECT_EQ(app->App().Store().GetString(PlayerPrefsKey(EPlayerPrefs::CurrentHashValue)), hash);
    EXPECT_EQ(Count(LogLevel::Error, ""), 0);
    EXPECT_EQ(Count(LogLevel::Warning, "资源未完整更新"), 0);
}

TEST_F(AssetUpdateStateTest, AFailedDownloadIsTriedAgainASecondLater) {
    ContentServer content;
    // Both settings come before the launch, so the first request for the file fails and the second
    // is served without a pause.
    content.FailNextDownload();
    content.Allow(kChunks);
    Launch(content.server.Url("/"));
    const char* retry = "更新资源失败,1秒后重试,error=";
    ASSERT_TRUE(StepUntil([&] { return Count(LogLevel::Error, retry) == 1; }));
    EXPECT_EQ(State()->phase(), EStatePhase::Doing) << "a failed download does not break the state";
    // The bar waits at the start of the download's share and does not fall back to zero.
    EXPECT_FLOAT_EQ(State()->progress(), 0.12f);
    // Counts requests to the server, so a retry that came too early would show even if it left no
    // log line.
    int served = content.server.Served();
    Settle(50);
    EXPECT_EQ(content.server.Served(), served) << "not again before a second has passed";
    ASSERT_TRUE(StepUntil([&] { return Launches() == 1; }));
    // One retry message means that the second attempt succeeded.
    EXPECT_EQ(Count(LogLevel::Error, retry), 1);
    EXPECT_EQ(Count(LogLevel::Error, ""), 1);
    EXPECT_TRUE(app->App().Service<engine::UpdateManager>().CachedFile(kAddress));
}

TEST_F(AssetUpdateStateTest, AServerThatFailsBeforeTheDownloadLeavesTheBuiltInContentAndTheLaunchGoesOn) {
    TestHttpServer broken;
    broken.Routes().Get(R"(/(.*))",
                        [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    ASSERT_TRUE(broken.Start());
    TestHttpServer badCatalog;
    // A JSON text cut off in the middle. Its hash is served correctly, so the failure comes from
    // reading the catalog and not from comparing it.
    const std::string garbage = "{\"entries\": [";
    badCatalog.Routes().Get("/catalog.hash", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(engine::Sha256Hex(garbage), "text/plain");
    });
    badCatalog.Routes().Get("/catalog.json", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(garbage, "application/json");
    });
    ASSERT_TRUE(badCatalog.Start());
    // A server that takes each connection and resets it at once.
    int resetPort = -1;
    int listener = testing_support::LoopbackListener(resetPort);
    ASSERT_GE(listener, 0);
    // Accepts connections until the listener is shut down at the end of the test, when accept
    // returns a negative value and the loop ends.
    std::thread resetter([listener] {
        for (int peer; (peer = accept(listener, nullptr, nullptr)) >= 0;) {
            // Lingering with a time of zero makes close send a reset instead of an orderly end, so
            // the client sees a broken connection.
            linger reset{1, 0};
            setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            close(peer);
        }
    });

    struct Row {
        const char* name;
        std::string server;
        // The failing step decides the text: checking the hash and applying the catalog each log
        // their own error, and only the unreadable catalog gets as far as the second.
        const char* error;
    };
    const Row rows[] = {
        {"no content server", "", "检测资源配置更新失败,error="},
        {"a refused connection", "http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()),
         "检测资源配置更新失败,error="},
        {"a server error", broken.Url("/"), "检测资源配置更新失败,error="},
        {"a catalog that does not parse", badCatalog.Url("/"), "执行资源配置更新失败,error="},
        {"a server that resets connections", "http://127.0.0.1:" + std::to_string(resetPort),
         "检测资源配置更新失败,error="},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this, State would return the state of the previous row's launch, and the check
        // that the update ran would prove nothing.
        state_.reset();
        Launch(row.server);
        ASSERT_TRUE(StepUntil([&] {
            // Asked on each frame because the state may be current for a short time; waiting for
            // the launch alone could miss it.
            State();
            return Launches() == 1;
        }));
        ASSERT_TRUE(State()) << "the content update ran";
        EXPECT_EQ(Count(LogLevel::Error, row.error), 1);
        EXPECT_EQ(Count(LogLevel::Error, ""), 1);
        EXPECT_EQ(Count(LogLevel::Warning, "资源未完整更新……,使用本地资源进入游戏……"), 1);
        // The launch load starts at 0.60 even though the update failed early, so the bar continues
        // from the end of the update's range.
        EXPECT_EQ(Count(LogLevel::Info, "launch load: solitaire::LaunchLoader, bar 0.60 to 1.00"), 1);
        // No catalog is taken over after a failure, not even the one that was received but could
        // not be read.
        EXPECT_FALSE(app->App().Service<engine::UpdateManager>().Catalog());
    }
    // The shutdown wakes the thread blocked in accept. It has to come before the join, which would
    // otherwise wait for a connection that never comes.
    shutdown(listener, SHUT_RDWR);
    close(listener);
    resetter.join();
}

// A server whose files never match their hash: each download fails after the whole file came.
TEST_F(AssetUpdateStateTest, AFailingDownloadIsRetriedFourTimesWithGrowingWaitsAndThenTheLaunchGoesOn) {
    TestHttpServer server;
    // The size is right and the hash has the proper length of 64 digits, so the file arrives whole
    // and fails on its content alone.
    const std::string body = "the file", catalog = nlohmann::json{{"entries",
                                                                   {{{"address", kAddress},
                                                                     {"path", "remote/notes.txt"},
                                                                     {"type", "text"},
                                                                     {"size", body.size()},
                                                                     {"sha256", std::string(64, 'a')}}}}}
                                                       .dump();
    server.Routes().Get("/catalog.hash", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(engine::Sha256Hex(catalog), "text/plain");
    });
    server.Routes().Get("/catalog.json", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(catalog, "application/json");
    });
    server.Routes().Get("/remote/notes.txt", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "text/plain");
    });
    ASSERT_TRUE(server.Start());
    Launch(server.Url("/"));
    // The waits alone add up to 15 seconds, so this launch gets a much larger frame limit.
    ASSERT_TRUE(StepUntil([&] { return Launches() == 1; }, 3000));
    EXPECT_EQ(server.Served(), 3 + 5) << "the hash twice, the catalog, and five tries of the file";
    const double seconds = engine::Time::TimeSinceStart();
    EXPECT_GT(seconds, 1 + 2 + 4 + 8);
    // The upper limit shows that no further wait follows the fourth: another doubling would add 16
    // seconds and end beyond 30.
    EXPECT_LT(seconds, 20);
    for (int wait : {1, 2, 4, 8})
        EXPECT_EQ(Count(LogLevel::Error, "更新资源失败," + std::to_string(wait) + "秒后重试,error="), 1)
            << wait;
    // Together with the loop above this shows that the four waits are 1, 2, 4 and 8 seconds, once
    // each and with no others.
    EXPECT_EQ(Count(LogLevel::Error, "秒后重试"), 4);
    EXPECT_EQ(Count(LogLevel::Error, "更新资源失败,重试4次后放弃,error="), 1);
    EXPECT_EQ(Count(LogLevel::Warning,
                    "资源未完整更新……,使用本地资源进入游戏…… (更新资源失败,重试4次后放弃,error="),
              1);
    EXPECT_EQ(Count(LogLevel::Warning, "does not match its hash"), 1) << "the cause beside the text";
    // The rejected bytes are not kept, so the address is not served from the download.
    EXPECT_FALSE(app->App().Service<engine::UpdateManager>().CachedFile(kAddress));
}

// A sheet that passes its hash but not its reading is discarded; the built-in sheet serves, that launch and
// the next, when the server is gone.
TEST_F(AssetUpdateStateTest, ADownloadedSheetThatCannotBeReadIsDiscardedAndTheBuiltInOneServes) {
    constexpr const char* kSheet = "Assets/ZBundles/Configs/Activity.asset";
    // Brackets nested 100000 deep and properly closed, far beyond the 256 levels the reader
    // accepts. The hash in the catalog is taken from this text, so the download passes and the
    // trouble appears when the sheet is read.
    const std::string deep = R"({"_rows": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string catalog = nlohmann::json{{"entries",
                                                {{{"address", kSheet},
                                                  {"path", "sheets/Activity.json"},
                                                  {"type", "sheet"},
                                                  {"labels", {"default"}},
                                                  {"properties", {{"class", "Zanvo.ActivitySheetData"}}},
                                                  {"size", deep.size()},
                                                  {"sha256", engine::Sha256Hex(deep)}}}}}
                                    .dump();
    // Held by pointer so that it can be destroyed between the two launches.
    auto server = std::make_unique<TestHttpServer>();
    server->Routes().Get("/catalog.hash", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(engine::Sha256Hex(catalog), "text/plain");
    });
    server->Routes().Get("/catalog.json", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(catalog, "application/json");
    });
    server->Routes().Get("/sheets/Activity.json", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(deep, "application/json");
    });
    ASSERT_TRUE(server->Start());
    const std::string dataDir = testing_support::MakeTempDir();
    // Copied while the server exists, because the second launch asks for the same address after it
    // is gone.
    const std::string url = server->Url("/");

    Launch(url, dataDir);
    ASSERT_TRUE(StepUntil([&] { return Launches() == 1; }));
    EXPECT_EQ(Count(LogLevel::Warning, "资源未完整更新"), 0) << "the download itself succeeded";
    EXPECT_EQ(Count(LogLevel::Error, "nested deeper than 256 levels"), 1);
    EXPECT_EQ(Count(LogLevel::Error, "The downloaded file of " + std::string(kSheet) + " cannot be used"), 1);
    EXPECT_EQ(Count(LogLevel::Error, "启动Loader加载失败"), 0);
    // The discarded file has left the cache, so later lookups fall back to the built-in sheet.
    EXPECT_FALSE(app->App().Service<engine::UpdateManager>().CachedFile(kSheet));

    server.reset();
    state_.reset();
    Launch(url, dataDir);
    ASSERT_TRUE(StepUntil([&] { return Launches() == 1; }));
    // The second launch does not meet the bad file again, although it uses the same data directory
    // and has no server to replace it.
    EXPECT_EQ(Count(LogLevel::Error, "nested deeper"), 0);
    EXPECT_EQ(Count(LogLevel::Error, "启动Loader加载失败"), 0);
    // The game is shut down before its data directory is deleted, so nothing is still using the
    // files.
    app.reset();
    std::filesystem::remove_all(dataDir);
}
