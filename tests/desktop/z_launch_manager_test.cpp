// The launch manager on the built content: the scene values it hands on (the entry object's passes, the
// content-update mode, the time servers), the content cache on the first run of a version, and a language
// change that restarts the entry object and runs the game's launch again.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/launch/launch_loader.h"
#include "desktop/game_launch.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/update_manager.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "framework/archive/e_player_prefs.h"
#include "framework/archive/z_archive_module.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "framework/launch/z_base_loading_panel.h"
#include "framework/launch/z_launch_manager.h"
#include "framework/ui/z_ui_module.h"
#include "tests/desktop/launch_fixture.h"
#include "tests/support/test_app.h"
#include "tests/support/test_http_server.h"

using namespace Zanvo;
using engine::LogLevel;
using engine::SystemLanguage;
using testing_support::TestApp;
using testing_support::TestAppOptions;
using testing_support::TestHttpServer;
using Json = engine::json::Json;

namespace {

constexpr const char* kDefaultFont = "Assets/ZBundles/Fonts/DejaVuSans.asset";
constexpr const char* kKoreanFont = "Assets/ZBundles/Fonts/NanumGothic.asset";
constexpr int kNoThanks = 101001;  // a text id of the text sheet

// Writes the passes it is driven through.
class PassModule : public ZModule {
public:
    // The string is borrowed, not owned: it must outlive the module, which goes on appending to it
    // in every frame the entry drives.
    explicit PassModule(std::string* trace) : trace_(trace) {}
    void ZUpdate() override { *trace_ += "U"; }
    void ZFixedUpdate() override { *trace_ += "F"; }
    void ZLateUpdate() override { *trace_ += "L"; }
    void ZOnGUI() override { *trace_ += "G"; }

private:
    std::string* trace_;
};

// Gives these tests their own suite name on top of the shared launch fixture, whose helpers start
// the app, make the manager, step frames and count log lines.
class LaunchManagerTest : public launch_fixture::LaunchTest {};

}  // namespace

// Each row starts the app anew, adds a PassModule to the entry and compares the letters recorded
// in one whole frame with the expected ones, so both the set of passes and their order are
// checked.
TEST_F(LaunchManagerTest, TheScenesSwitchesChooseTheEntrysPasses) {
    struct Row {
        const char* name;
        Json fields;
        const char* frame;  // the passes of one frame
    };
#ifdef NDEBUG
    const char* gui = "";  // a release build switches the GUI pass off at wake-up
#else
    const char* gui = "G";
#endif
    // The first row shows the defaults: the frame pass runs and the other three do not. The later
    // rows turn _useUpdate off explicitly, since otherwise a U would appear in their traces.
    const Row rows[] = {
        {"construction defaults", Json::object(), "U"},
        {"fixed and late on, frame off",
         {{"_useUpdate", false}, {"_useFixedUpdate", true}, {"_useLateUpdate", true}},
         "FL"},
        {"every pass off", {{"_useUpdate", false}}, ""},
        {"the GUI pass", {{"_useUpdate", false}, {"_useOnGUI", true}}, gui},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TestAppOptions options;
        options.fixedDelta = 0.02;  // one fixed step a frame
        Start(options);
        std::string trace;
        // The setup has to be in place before the manager makes the entry, because the module is
        // added from this callback. The lambda holds the row's local trace by reference, so the
        // setup is replaced at the end of the row before that string goes away.
        ZEntry::SetGameSetup({[&](ZEntry& e) { e.AddModule(Make<PassModule>(&trace)); }, nullptr});
        auto manager = Manager(row.fields);
        ASSERT_TRUE(manager);
        app->StepFrames(1);
        ASSERT_TRUE(ZEntry::instance()) << "made at the first late frame";
        EXPECT_EQ(ZEntry::instance()->GetGameObject(), manager->currentInstance());
        app->StepFrames(1);
        // The entry appears late in the first frame, so the second is stepped to get past its
        // start. Clearing here leaves exactly one full frame in the trace, for example FL when
        // only the fixed and late passes are on.
        trace.clear();
        app->StepFrames(1);
        EXPECT_EQ(trace, row.frame);
        ZEntry::SetGameSetup({});
    }
}

// Without the game, the framework's own UI module registers the framework's launch panel, which the entry
// opens from its own address, and the launch runs to its end.
TEST_F(LaunchManagerTest, AFrameworkOnlyEntryLaunchesWithTheFrameworksLaunchPanel) {
    // InstallGame is not called here, and that is what leaves the framework's own module and panel
    // in charge.
    Start();
    auto manager = Manager();
    ASSERT_TRUE(StepUntil([&] { return Launches() == 1; }, 600));
    auto ui = Z::UIModule();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->GetZType(), ZType::Of<ZUIModule>());
    auto panel = ui->GetPanel<ZLaunchPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetZType(), ZType::Of<ZLaunchPanel>());
    EXPECT_EQ(panel->templateAddress(), "ZLaunchPanel");
    EXPECT_TRUE(panel->isOpened());
    EXPECT_EQ(panel->fixDepth(), ZLaunchPanel::kFixDepth);
    EXPECT_TRUE(panel->gameobject());
    EXPECT_EQ(Count(LogLevel::Error, ""), 0);
    EXPECT_EQ(Count(LogLevel::Warning, "未注册"), 0);
}

TEST_F(LaunchManagerTest, TheContentUpdateIsOffUnlessTheSceneOrTheCommandLineTurnsItOn) {
    using R = engine::NetworkReachability;
    using M = EAssetUpdateType;
    struct Row {
        const char* name;
        // Three cases share this field: no value loads the built scene, a text with at least one
        // character is passed as _assetUpdateType, and a text without any passes no field, so the
        // manager keeps its construction default.
        std::optional<const char*> scene;  // the scene's mode; none: the built first scene
        const char* commandLine;
        R network;
        M mode;
        bool update;
    };
    const Row rows[] = {
        {"the built first scene", std::nullopt, "", R::ReachableViaLocalAreaNetwork, M::OFF, false},
        {"construction default", "", "", R::ReachableViaLocalAreaNetwork, M::OFF, false},
        {"the scene asks AUTO, on carrier data", "AUTO", "", R::ReachableViaCarrierDataNetwork, M::AUTO,
         true},
        {"the command line asks for it off the network", "", "request", R::NotReachable, M::REQUEST, true},
        {"the command line turns the scene's off", "REQUEST", "off", R::ReachableViaLocalAreaNetwork, M::OFF,
         false},
        {"Wi-Fi only, on carrier data", "", "wifi", R::ReachableViaCarrierDataNetwork, M::WIFI, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TestAppOptions options;
        options.contentUpdate = row.commandLine;
        Start(options);
        // Set before the manager is made, because whether to update depends on the network as well
        // as on the mode.
        engine::Device::Current().Overrides().reachability = row.network;
        engine::Ref<ZLaunchManager> manager;
        if (row.scene) {
            manager = Manager(**row.scene ? Json{{"_assetUpdateType", *row.scene}} : Json::object());
        } else {
            ASSERT_FALSE(Loader().LoadScene(desktop::kFirstScene).empty());
            manager = ZLaunchManager::instance();
        }
        ASSERT_TRUE(manager);
        EXPECT_EQ(manager->assetUpdateType(), row.mode);
        // The mode and the decision are separate results: in the Wi-Fi row on carrier data the
        // mode stays WIFI while the decision is false. Z has to report the same decision as the
        // manager.
        EXPECT_EQ(manager->requestUpdateAssets(), row.update);
        EXPECT_EQ(Z::requestUpdateAssets(), row.update);
    }

    // Every mode against every kind of network.
    const R networks[] = {R::NotReachable, R::ReachableViaCarrierDataNetwork,
                          R::ReachableViaLocalAreaNetwork};
    // The columns of update follow the order of networks: none, carrier data, local network. AUTO
    // is therefore false, true, true, while REQUEST is true even with no network.
    const struct {
        M mode;
        bool update[3];
    } table[] = {{M::OFF, {false, false, false}},
                 {M::AUTO, {false, true, true}},
                 {M::WIFI, {false, false, true}},
                 {M::REQUEST, {true, true, true}}};
    for (const auto& t : table)
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(ZLaunchManager::RequestUpdateAssets(t.mode, static_cast<int>(networks[n])), t.update[n])
                << "mode " << static_cast<int>(t.mode) << ", network " << n;
}

// A version counts as run before when the store holds kVersionRunMark under that version's own
// text. Each row plants a file in the content cache and looks at whether making the manager
// removes it.
TEST_F(LaunchManagerTest, OnlyTheFirstRunOfAVersionClearsTheContentCache) {
    const std::string version = engine::Device::kAppVersion;
    struct Row {
        const char* name;
        const char* marked;  // the version marked as run before; empty: none
        bool cleared;
    };
    const Row rows[] = {
        {"a first run", "", true},
        {"a new version", "4.9.0.0001", true},
        {"this version again", engine::Device::kAppVersion, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        auto& store = app->App().Store();
        // The version is the key and the mark is the value. Marking 4.9.0.0001 leaves the current
        // version's key unset, so that row still counts as a first run and clears the cache.
        if (*row.marked) store.SetString(row.marked, ZLaunchManager::kVersionRunMark);
        auto cached =
            app->App().Service<engine::UpdateManager>().Cache().Root() / "files" / "prefabs" / "card.prefab";
        std::filesystem::create_directories(cached.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the check below.
        std::ofstream(cached) << "downloaded";
        ASSERT_TRUE(std::filesystem::exists(cached));

        // The test steps no frame of its own between this call and the checks, so the clearing and
        // the marking must be done by the time the manager is returned.
        ASSERT_TRUE(Manager());
        EXPECT_EQ(!std::filesystem::exists(cached), row.cleared);
        EXPECT_EQ(store.GetString(version), ZLaunchManager::kVersionRunMark);
        if (row.cleared) {
            EXPECT_FALSE(store.HasUnsavedChanges()) << "the mark is saved at once";
        }
    }
}

// Real local servers play the good and bad-date cases and an unused port the refused one. A batch
// succeeds with its first usable date. If no server gives one, a single warning is logged and
// another batch follows.
TEST_F(LaunchManagerTest, TimeServersAreAskedInBatchesUntilOneGivesADate) {
    const std::string date = "Sun, 01 Mar 2026 10:00:00 GMT";
    struct Row {
        const char* name;
        std::vector<std::string> servers;  // "good", "bad date" or "refused"
        int raised;
    };
    // In the second row two servers answer but the callback is expected once, so later answers in
    // a batch must not raise it again. A date that does not parse counts as a failure of that
    // server.
    const Row rows[] = {
        {"no servers: no request", {}, 0},
        {"a refused server, then two that answer", {"refused", "good", "good"}, 1},
        {"a server whose date does not parse", {"bad date"}, 0},
        {"a refused server", {"refused"}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Start();
        // Holding each server by pointer keeps the references and running servers in place while
        // the vector grows, and keeps them alive until the row ends.
        std::vector<std::unique_ptr<TestHttpServer>> servers;
        Json urls = Json::array();
        for (const auto& kind : row.servers) {
            if (kind == "refused") {
                urls.push_back("http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/");
                continue;
            }
            auto& server = *servers.emplace_back(std::make_unique<TestHttpServer>());
            server.Routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
                res.set_content("", "text/plain");
            });
            server.SetDate(kind == "good" ? date : "yesterday at noon");
            ASSERT_TRUE(server.Start());
            urls.push_back(server.Url("/"));
        }
        const auto refused = std::count(row.servers.begin(), row.servers.end(), "refused");
        int raised = 0;
        engine::DateTime answer;
        double answeredAt = 0;
        // This callback is global and captures the row's locals by reference, so it is set before
        // the manager starts asking and cleared at the end of the row.
        Z::onGetServerDateTime = [&](const engine::DateTime& d) {
            ++raised;
            answer = d;
            answeredAt = engine::Time::RealtimeSinceStartup();
        };
        auto manager = Manager({{"_timeServers", urls}});
        const char* allFailed = "所有接口都没有获取到服务器时间,5秒后再次尝试.";

        // A good answer may arrive before the refused connection is reported, so success also
        // waits for every refused warning; otherwise the counts below could come up short. With no
        // servers neither condition can hold, and all 400 steps run to show that nothing happens.
        // The result is left unasserted for that reason.
        StepUntil(
            [&] {
                return Count(LogLevel::Warning, allFailed) > 0 ||
                       (raised > 0 && Count(LogLevel::Warning, "的服务器时间网络错误") == refused);
            },
            400);
        // Extra frames give a second answer from the same batch time to arrive, so that a wrongly
        // repeated callback would show in raised.
        app->StepFrames(10);
        EXPECT_EQ(raised, row.raised);
        EXPECT_EQ(manager->hasServerTime(), row.raised > 0);
        if (row.raised) {
            EXPECT_EQ(answer, ZLaunchManager::GMT2Local(date));
            // Ticks are 100 nanoseconds, so dividing by 1e7 gives seconds: 5,000,000 ticks are 0.5
            // s. The time the server clock has moved since the answer must match the real time
            // passed to within a millisecond.
            double moved = static_cast<double>(manager->serverLocalNow().Ticks() - answer.Ticks()) / 1e7;
            EXPECT_NEAR(moved, engine::Time::RealtimeSinceStartup() - answeredAt, 1e-3)
                << "the server clock moves on with real time";
        } else {
            // Until a server has given a date, the clock reads the maximum value instead of
            // falling back to the device's time.
            EXPECT_EQ(manager->serverLocalNow(), engine::DateTime::MaxValue());
        }
        EXPECT_EQ(Count(LogLevel::Warning, allFailed), row.raised == 0 && !row.servers.empty() ? 1 : 0);
        EXPECT_EQ(Count(LogLevel::Warning, "的服务器时间网络错误,Error="), refused);
        // A bad date is reported as a conversion error and not as a network error, because the
        // server did answer.
        EXPECT_EQ(Count(LogLevel::Error, "GMT转本地时间出错,Erroe="),
                  std::count(row.servers.begin(), row.servers.end(), "bad date"));
        if (row.servers.empty()) {
            EXPECT_EQ(Count(LogLevel::Warning, "服务器"), 0);
        }

        // Once every server failed, the next batch starts five seconds later.
        if (row.servers == std::vector<std::string>{"refused"}) {
            // Ten frames have already passed since the failure, so these 280 bring the wait to 290
            // of the 300 frames in five seconds. The count must still be 1 just before the next
            // batch is due.
            app->StepFrames(5 * 60 - 20);
            EXPECT_EQ(Count(LogLevel::Warning, "的服务器时间网络错误"), 1);
            StepUntil([&] { return Count(LogLevel::Warning, allFailed) == 2; }, 200);
            EXPECT_EQ(Count(LogLevel::Warning, "的服务器时间网络错误"), 2);
        }
        Z::onGetServerDateTime = nullptr;
    }
}

// The app's clock is set two hours ahead of UTC. A plain GMT time of 10:00 becomes 12:00; 10:00 at
// GMT+0100 is 09:00 UTC and becomes 11:00; a text without a zone is taken as local and stays
// 10:00.
TEST_F(LaunchManagerTest, HttpDatesBecomeLocalTime) {
    Start();
    app->Clock().SetUtcOffsetMinutes(120);
    struct Row {
        const char* text;
        std::optional<engine::DateTime> local;  // none: refused
    };
    const Row rows[] = {
        {"Sun, 01 Mar 2026 10:00:00 GMT", engine::DateTime(2026, 3, 1, 12, 0, 0)},
        {"Sun, 01 Mar 2026 10:00:00 GMT+0100", engine::DateTime(2026, 3, 1, 11, 0, 0)},
        {"2026-03-01 10:00:00", engine::DateTime(2026, 3, 1, 10, 0, 0)},
        {"Mon, 01 Mar 2026 10:00:00 GMT", std::nullopt},  // the weekday does not match
        {"Sun, 01 Mar 2026 10:00 GMT", std::nullopt},
        {"soon", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Cleared for each row so that the error count below belongs to this text alone.
        app->Logs().Clear();
        auto local = ZLaunchManager::GMT2Local(row.text);
        // A refused text gives the minimum date instead of throwing, and logs exactly one error.
        EXPECT_EQ(local, row.local.value_or(engine::DateTime::MinValue()));
        EXPECT_EQ(Count(LogLevel::Error, "GMT转本地时间出错,Erroe="), row.local ? 0 : 1);
    }
}

TEST_F(LaunchManagerTest, TheLaunchWaitsNeitherForATimeServerNorForTheContentServerItDoesNotAsk) {
    // A time server that never answers, and a content server that must not be asked: the update is off.
    TestHttpServer silent;
    // Atomic because the server runs its handlers on its own threads while the test reads the
    // count on this one.
    std::atomic<int> asked{0};
    silent.Routes().Get("/", [&](const httplib::Request&, httplib::Response& res) {
        // Counted before the sleep, so the request is seen as soon as it arrives, although it is
        // still unanswered.
        ++asked;
        silent.Sleep(60);
        res.set_content("", "text/plain");
    });
    TestHttpServer content;
    content.Routes().Get(R"(/(.*))",
                         [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    ASSERT_TRUE(silent.Start());
    ASSERT_TRUE(content.Start());

    TestAppOptions options;
    options.contentServer = content.Url("/");
    Start(options);
    InstallGame();
    auto manager = Manager({{"_timeServers", {silent.Url("/")}}});
    ASSERT_TRUE(StepUntil([&] { return Launches() == 1; }, 1000));
    // The launch has finished although the one time query sent is still pending, so the query runs
    // beside the launch and not as a step of it.
    EXPECT_EQ(asked.load(), 1);
    EXPECT_FALSE(manager->hasServerTime());
    EXPECT_EQ(content.Served(), 0);
    EXPECT_FALSE(app->Logs().Contains("content update"));

    // The query times out after ten seconds of the app's clock, and the next batch follows five seconds
    // later.
    ASSERT_TRUE(StepUntil([&] { return Count(LogLevel::Warning, "所有接口都没有获取到服务器时间") == 1; },
                          10 * 60 + 60));
    // The warning names the server and the timeout. The wait before it allowed 660 frames: 600 for
    // the ten seconds and 60 to spare.
    EXPECT_EQ(Count(LogLevel::Warning,
                    "获取 " + silent.Url("/") + " 的服务器时间网络错误,Error=timed out after 10 s"),
              1);
    EXPECT_TRUE(StepUntil([&] { return asked.load() == 2; }, 5 * 60 + 60));
    // Asking the time servers again must not run the launch again.
    EXPECT_EQ(Launches(), 1);
    // The counter is declared after the server and so is destroyed before it, while the handler
    // still refers to it. Stopping the server here ends its work while the counter exists.
    silent.Stop();
}

// The change happens in stages: the setting and the archive are stored within the call, the old
// entry goes at the end of that frame, a new one is made in the next frame, and only then does the
// second launch run.
TEST_F(LaunchManagerTest, ALanguageChangeRestartsTheEntryAndLaunchesAgainInTheNewLanguage) {
    Start();
    InstallGame();
    ASSERT_FALSE(Loader().LoadScene(desktop::kFirstScene).empty());
    ASSERT_TRUE(StepUntil([&] { return Launches() == 1; }));
    EXPECT_EQ(ZTools::GetLanguageText(kNoThanks), "No Thanks");
    EXPECT_EQ(Loader().ReadCount(kDefaultFont), 1);

    // Both are kept across the restart: the entry's handle must turn empty once its object is
    // destroyed, while the archive module can still be asked whether it was destroyed and be
    // compared with its successor.
    auto first = ZEntry::instance();
    auto firstArchive = Z::ArchiveModule();
    ASSERT_TRUE(first && firstArchive);
    auto& store = app->App().Store();
    const char* archiveKey = PlayerPrefsKey(EPlayerPrefs::Wjydawa_Aoio_l9n93s3wuz6p80q2468mmf2102cc5);
    // Removed so that finding the key again after the language change proves that the change
    // itself saved the archive.
    store.DeleteKey(archiveKey);

    Z::currentLanguage(SystemLanguage::Korean);
    EXPECT_EQ(store.GetInt(PlayerPrefsKey(EPlayerPrefs::Pre_language)),
              static_cast<int>(SystemLanguage::Korean));
    EXPECT_TRUE(store.HasKey(archiveKey)) << "the archive is saved before the restart";
    EXPECT_EQ(ZEntry::instance(), first) << "destroyed at the end of the frame";
    EXPECT_FALSE(firstArchive->isDestroyed());

    // After this frame the old entry is gone and no new one exists yet, so code that runs in
    // between must cope with an empty instance.
    app->StepFrames(1);
    EXPECT_FALSE(ZEntry::instance());
    EXPECT_FALSE(first);
    EXPECT_TRUE(firstArchive->isDestroyed());

    app->StepFrames(1);
    auto second = ZEntry::instance();
    ASSERT_TRUE(second) << "made at the next late frame";
    EXPECT_EQ(second->GetGameObject(), ZLaunchManager::instance()->currentInstance());

    ASSERT_TRUE(StepUntil([&] { return Launches() == 2; }));
    EXPECT_EQ(Z::currentLanguage(), SystemLanguage::Korean);
    EXPECT_EQ(ZTools::GetLanguageText(kNoThanks), "괜찮아요");
    EXPECT_NE(Z::ArchiveModule(), firstArchive);

    // The default fonts stay from the first launch, locked once; the language's own font joins them.
    EXPECT_EQ(Loader().ReadCount(kDefaultFont), 1);
    EXPECT_EQ(Loader().ReadCount(kKoreanFont), 1);
    // The held list outlives the entry, so it covers both launches. A count of 1 for the default
    // font shows that the second launch did not lock it a second time.
    const auto& locked = solitaire::LaunchLoader::Held()._lockingFontAssetInternalIds;
    // The list stores internal ids, not addresses, so each address is looked up in the catalog
    // first. The result is dereferenced directly, so the address must be in the catalog.
    auto idOf = [&](const char* address) { return Loader().GetCatalog().Find(address)->internalId; };
    EXPECT_EQ(std::count(locked.begin(), locked.end(), idOf(kDefaultFont)), 1);
    EXPECT_EQ(std::count(locked.begin(), locked.end(), idOf(kKoreanFont)), 1);
    EXPECT_EQ(Count(LogLevel::Error, ""), 0);
}

TEST_F(LaunchManagerTest, ASheetPastItsLimitsIsRefusedAndTheLaunchThatLacksItSaysWhich) {
    // The damage is done to a private copy, which leaves the built content intact for other tests.
    const std::filesystem::path folder = testing_support::MakeTempDir();
    std::filesystem::copy(testing_support::BuiltAssets(), folder, std::filesystem::copy_options::recursive);
    // The brackets balance, so the text is well-formed JSON and only its depth can get it refused:
    // 100,000 nested arrays against a limit of 256 levels.
    std::ofstream(folder / "sheets/Activity.json", std::ios::trunc)
        << R"({"_rows": )" << std::string(100000, '[') << std::string(100000, ']') << "}";
    Start();
    // The altered folder has to be opened before the manager starts the launch, so that the launch
    // reads its sheets from there.
    ASSERT_TRUE(Loader().OpenContent(folder));
    InstallGame();
    Manager();
    ASSERT_TRUE(StepUntil([&] { return Count(LogLevel::Error, "启动Loader加载失败??????") == 1; }, 1000));
    EXPECT_EQ(Count(LogLevel::Error,
                    "sheets/Activity.json): the sheet does not parse: the text is nested deeper "
                    "than 256 levels"),
              1);
    // The loader's failure must name the missing sheet's type, which leads a reader from the
    // failed launch back to the parse error above.
    EXPECT_EQ(
        Count(LogLevel::Error, "启动Loader加载失败?????? (the sheets it lacks: Zanvo.ActivitySheetData)"), 1);
    EXPECT_EQ(Launches(), 0);
    // The app is torn down before its content folder is deleted, so nothing is still using the
    // files when they are removed.
    app.reset();
    std::filesystem::remove_all(folder);
}
