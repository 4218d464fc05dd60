/*
 * Drives the content update cycle against an HTTP server run by the test itself. A ContentServer
 * publishes a catalog, its hash and the files it names; the fixture's Run steps app frames until
 * an operation ends, and UpdateAll chains check, catalog update, size query and download in the
 * order they depend on each other. What the manager then serves for an address is read back from
 * the cache on disk. Several tests publish broken content and check that the earlier content stays
 * in use. Others cover cancelling, symbolic links around the cache, the command-line setting and
 * the parsing of catalog entries.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/assets/update_manager.h"
#include "engine/crypto/digest.h"
#include "engine/net/http_client.h"
#include "tests/support/test_app.h"
#include "tests/support/test_http_server.h"

using namespace engine;
namespace fs = std::filesystem;
using testing_support::TestApp;
using testing_support::TestHttpServer;

namespace {

// Catalog addresses, the keys content is asked for by. They are unrelated to the paths on the
// server, which each test picks itself.
constexpr const char* kCard = "Assets/ZBundles/Prefabs/Card.prefab";
constexpr const char* kAtlas = "Assets/ZBundles/SpriteAtlas/card.spriteatlas";

// Read in binary so the bytes compare exactly. A file that cannot be opened gives an empty string,
// not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the function returns.
    std::ofstream(file, std::ios::binary) << text;
}

// A content server: files by path, and a catalog published from entries.
class ContentServer {
public:
    // The constructor is there so that tests can write entries as short brace lists and leave out
    // the labels, which default to "default", and the served text.
    struct File {
        File(std::string fileAddress, std::string filePath, std::string fileContent,
             std::vector<std::string> fileLabels = {"default"}, std::string sent = {})
            : address(std::move(fileAddress)),
              path(std::move(filePath)),
              content(std::move(fileContent)),
              labels(std::move(fileLabels)),
              served(std::move(sent)) {}
        std::string address, path, content;
        std::vector<std::string> labels;
        std::string served;  // what the server sends, when it differs from what the catalog describes
    };

    ContentServer() {
        // One route takes every GET path. The handler runs on the server's threads while the test
        // thread may be publishing, hence the lock around the map.
        server.Routes().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            // This path is answered late, so that a test can act while its download is under way.
            // The wait comes before the lock; holding the lock through it would block Publish and
            // every other request.
            if (req.path == "/slow/file") server.Sleep(10);
            std::lock_guard lock(mutex_);
            // Request paths start with a slash and the keys of the map do not. The path arrives
            // decoded, so a file name with a space is found under its plain name.
            auto it = files_.find(req.path.substr(1));
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        EXPECT_TRUE(server.Start());
    }

    // Replaces everything served before, so a path left out this time answers 404. The lock is
    // held through SetCatalog, which takes none itself: the mutex is not recursive, and locking it
    // twice would hang.
    void Publish(const std::vector<File>& files) {
        nlohmann::json entries = nlohmann::json::array();
        std::lock_guard lock(mutex_);
        files_.clear();
        for (const auto& f : files) {
            // Size and hash are taken from content even when served differs. That is how a test
            // makes the server send something the catalog does not describe.
            entries.push_back({{"address", f.address},
                               {"path", f.path},
                               {"type", "prefab"},
                               {"labels", f.labels},
                               {"size", f.content.size()},
                               {"sha256", Sha256Hex(f.content)}});
            // An empty served text means that the content itself is sent.
            files_[f.path] = f.served.empty() ? f.content : f.served;
        }
        SetCatalog(nlohmann::json{{"entries", entries}}.dump());
    }

    // Publishes a catalog text as it is, with its true hash unless one is given.
    void SetCatalog(const std::string& text, std::string hash = {}) {
        files_["catalog.json"] = text;
        // The generated hash ends in a newline, as a hash file usually does, so each successful
        // update also shows that the reader copes with it. A hash passed in is served exactly as
        // given.
        files_["catalog.hash"] = hash.empty() ? Sha256Hex(text) + "\n" : hash;
    }

    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    // Declared last and so destroyed first: the handler uses the mutex and the map above, which
    // have to outlive the server.
    TestHttpServer server;
};

class UpdateManagerTest : public ::testing::Test {
protected:
    // Managers built from these options share the app's data folder, so a second one in the same
    // test finds what the first one cached.
    UpdateManager::Options Options() {
        UpdateManager::Options options;
        options.dataDir = app.DataDir();
        options.server = content.server.Url("/");
        options.http.timeout = 5;
        return options;
    }

    // Steps frames until the operation ends; it must not end inside the call that started it.
    std::shared_ptr<UpdateOperation> Run(std::shared_ptr<UpdateOperation> op) {
        EXPECT_FALSE(op->IsDone()) << op->Name();
        // An operation that never ends fails its test after five seconds instead of hanging the
        // whole run.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!op->IsDone() && std::chrono::steady_clock::now() < deadline) {
            // Operations move forward with the app's frames, so waiting without stepping would
            // never finish one. The short sleep leaves the network side time to answer between
            // frames.
            app.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(op->IsDone()) << op->Name();
        return op;
    }

    // Check, update, size and download everything; the download size or -1 when a step failed.
    int64_t UpdateAll(UpdateManager& m) {
        // Only the download step records its error. When the check or the catalog update fails, -1
        // is returned and lastError keeps its earlier value, so a test that inspects lastError is
        // also claiming that the first two steps passed.
        if (Run(m.CheckForCatalogUpdates())->Status() != UpdateStatus::Succeeded) return -1;
        auto update = Run(m.UpdateCatalogs());
        if (update->Status() != UpdateStatus::Succeeded) return -1;
        // The size has to be asked before the download: afterwards the files are cached and the
        // answer would be 0.
        int64_t size = Run(m.GetDownloadSize(m.CatalogKeys()))->DownloadSize();
        auto download = Run(m.DownloadDependencies(m.CatalogKeys()));
        lastError = download->Error();
        return download->Status() == UpdateStatus::Succeeded ? size : -1;
    }

    // No cached file means that the game's own copy would be used, which the tests see as the
    // marker "(built-in)".
    std::string Cached(UpdateManager& m, const std::string& address) {
        auto file = m.CachedFile(address);
        return file ? ReadAll(*file) : "(built-in)";
    }

    TestApp app;
    ContentServer content;
    // Taken from the app, so app has to be declared before it. The tests hand this one client to
    // each manager they build.
    HttpClient& http = app.App().Service<HttpClient>();
    std::string lastError;
};

TEST_F(UpdateManagerTest, AChangedCatalogReplacesContentAfterItsDownload) {
    content.Publish({{kCard, "prefabs/card.prefab", "card v1"}, {kAtlas, "atlas/card.png", "png v1"}});
    UpdateManager m(Options(), http);
    EXPECT_EQ(Run(m.Initialize())->Status(), UpdateStatus::Succeeded);
    // Initialize alone downloads nothing, even with a server holding newer content.
    EXPECT_EQ(Cached(m, kCard), "(built-in)");

    auto check = Run(m.CheckForCatalogUpdates());
    EXPECT_EQ(check->Catalogs(), (std::vector<std::string>{UpdateManager::kCatalogId}));
    // "card v1" is 7 bytes and "png v1" is 6.
    EXPECT_EQ(UpdateAll(m), 13) << lastError;
    EXPECT_EQ(Cached(m, kCard), "card v1");
    EXPECT_EQ(Cached(m, kAtlas), "png v1");

    // Unchanged: nothing to update, nothing to download.
    EXPECT_TRUE(Run(m.CheckForCatalogUpdates())->Catalogs().empty());
    EXPECT_EQ(Run(m.GetDownloadSize(m.CatalogKeys()))->DownloadSize(), 0);

    // The template changes: the old one serves until the new one is downloaded, and only it is downloaded.
    content.Publish({{kCard, "prefabs/card.prefab", "card v2!"}, {kAtlas, "atlas/card.png", "png v1"}});
    EXPECT_EQ(Run(m.CheckForCatalogUpdates())->Catalogs().size(), 1u);
    EXPECT_EQ(Run(m.UpdateCatalogs())->Status(), UpdateStatus::Succeeded);
    EXPECT_EQ(Cached(m, kCard), "card v1");
    // A label works as a key like an address does. Both files carry "default", but the atlas is
    // unchanged and already cached, so only the 8 bytes of "card v2!" count.
    EXPECT_EQ(Run(m.GetDownloadSize(std::vector<std::string>{"default"}))->DownloadSize(), 8);
    // Started without Run, so its progress can be read before a frame has been stepped.
    auto download = m.DownloadDependencies(m.CatalogKeys());
    EXPECT_LT(download->PercentComplete(), 1.0f);
    Run(download);
    EXPECT_EQ(download->Status(), UpdateStatus::Succeeded) << download->Error();
    EXPECT_EQ(download->PercentComplete(), 1.0f);
    EXPECT_EQ(Cached(m, kCard), "card v2!");

    // A later run finds the cached content without asking the server.
    content.server.Stop();
    // A new manager on the same data folder stands for the next launch. With the server stopped,
    // whatever it knows has to come from disk.
    UpdateManager again(Options(), http);
    Run(again.Initialize());
    EXPECT_EQ(Cached(again, kCard), "card v2!");
    EXPECT_EQ(Run(again.GetDownloadSize(again.CatalogKeys()))->DownloadSize(), 0);
}

// A first good update gives the manager content to fall back on; each bad catalog must then leave
// it as it was.
TEST_F(UpdateManagerTest, ACatalogThatPointsOutsideTheCacheIsRefusedWhole) {
    content.Publish({{kCard, "prefabs/card.prefab", "card v1"}});
    UpdateManager m(Options(), http);
    ASSERT_EQ(UpdateAll(m), 7) << lastError;

    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {"../../etc/passwd", "leaves the cache folder"},
        {"/etc/passwd", "leaves the cache folder"},
        {"a/../../b", "leaves the cache folder"},
        {"a\\..\\b", "leaves the cache folder"},
        {"./x", "leaves the cache folder"},
        {"a//b", "leaves the cache folder"},
        {"", "no path"},
    };
    for (const auto& c : cases) {
        // The sound atlas entry comes before the bad one, so accepting entries one by one until
        // the first error would leave the atlas known and fail the last check of the loop.
        content.Publish({{kAtlas, "atlas/ok.png", "fine"}, {kCard, c.path, "evil"}});
        auto update = Run(m.UpdateCatalogs());
        EXPECT_EQ(update->Status(), UpdateStatus::Failed) << c.path;
        EXPECT_NE(update->Error().find(c.error), std::string::npos) << c.path << ": " << update->Error();
        // The catalog in use is the old one: nothing of the refused catalog is known.
        EXPECT_EQ(Cached(m, kCard), "card v1") << c.path;
        EXPECT_EQ(m.Catalog()->Find(kAtlas), nullptr) << c.path;
    }

    // A catalog that does not match its hash, or a hash that is not one.
    content.SetCatalog(R"({"entries": []})", std::string(64, 'a'));
    // The hash has the right form, 64 hex digits, but belongs to another text, so the failure
    // shows only when the catalog is compared with it. The malformed hash that follows is already
    // refused by the check for updates.
    EXPECT_NE(Run(m.UpdateCatalogs())->Error().find("does not match its hash"), std::string::npos);
    content.SetCatalog(R"({"entries": []})", "not a hash");
    EXPECT_NE(Run(m.CheckForCatalogUpdates())->Error().find("is not valid"), std::string::npos);
    // The broken text is published with its true hash. It passes the hash comparison, and the
    // parser is what has to refuse it.
    content.SetCatalog("{not json");
    EXPECT_NE(Run(m.UpdateCatalogs())->Error().find("not JSON"), std::string::npos);
    EXPECT_EQ(Cached(m, kCard), "card v1");
}

TEST_F(UpdateManagerTest, AMismatchFailsTheDownloadAndKeepsTheOldContent) {
    content.Publish({{kCard, "prefabs/card.prefab", "card v1"}, {kAtlas, "atlas/card.png", "png v1"}});
    UpdateManager m(Options(), http);
    ASSERT_EQ(UpdateAll(m), 13) << lastError;

    struct Case {
        std::string served;
        std::string error;
    };
    // The catalog describes the 7 bytes of "card v2". The first case has the right length and
    // wrong bytes, the second is one byte too long and the third stops after four, so each ends in
    // a different error.
    for (const auto& c : {Case{"card vX", "does not match its hash"}, Case{"card v22", "larger than 7 bytes"},
                          Case{"card", "has 4 bytes where the catalog says 7"}}) {
        // The atlas downloads fine, the card does not: neither replaces what is cached.
        content.Publish({{kCard, "prefabs/card.prefab", "card v2", {"default"}, c.served},
                         {kAtlas, "atlas/card.png", "png v2"}});
        EXPECT_EQ(UpdateAll(m), -1);
        EXPECT_NE(lastError.find(c.error), std::string::npos) << lastError;
        EXPECT_EQ(Cached(m, kCard), "card v1");
        EXPECT_EQ(Cached(m, kAtlas), "png v1");
    }
    // Neither the failed card nor the atlas that arrived whole leaves a partial file behind after
    // three failed rounds.
    EXPECT_TRUE(fs::is_empty(m.Cache().Root() / "tmp"));

    // A server that is gone fails the download the same way.
    content.server.Stop();
    // The catalog from the last round is still loaded and names files that were never stored, so
    // the download has to ask the stopped server.
    auto download = Run(m.DownloadDependencies(m.CatalogKeys()));
    EXPECT_EQ(download->Status(), UpdateStatus::Failed);
    EXPECT_NE(download->Error().find("cannot download"), std::string::npos) << download->Error();
    EXPECT_EQ(Cached(m, kCard), "card v1");
}

TEST_F(UpdateManagerTest, StepsFailCleanlyWithoutAServer) {
    UpdateManager::Options options = Options();
    // An empty address is how the options say that there is no server. Steps that need one end
    // with an error through the operation, not by throwing or by returning null.
    options.server.clear();
    UpdateManager none(options, http);
    EXPECT_EQ(Run(none.CheckForCatalogUpdates())->Error(), "no content server is set");
    EXPECT_EQ(Run(none.UpdateCatalogs())->Error(), "no content server is set");
    EXPECT_EQ(Run(none.DownloadDependencies(std::vector<std::string>{"default"}))->Status(),
              UpdateStatus::Succeeded);  // nothing to download

    // A port nobody listens on makes the connection fail at once, so the test does not have to
    // wait for the timeout.
    options.server = "http://127.0.0.1:" + std::to_string(testing_support::ClosedPort());
    UpdateManager closed(options, http);
    auto check = Run(closed.CheckForCatalogUpdates());
    EXPECT_EQ(check->Status(), UpdateStatus::Failed);
    EXPECT_NE(check->Error().find("cannot connect"), std::string::npos) << check->Error();
    // The manager is a temporary that lives to the end of the whole expression, long enough for
    // Run to finish its operation and for the error to be read.
    EXPECT_EQ(Run(UpdateManager(Options(), http).UpdateCatalogs({"Other"}))->Error(),
              "there is no catalog Other");
}

TEST_F(UpdateManagerTest, LocationsByLabelPassTheInternalIdHook) {
    content.Publish({{kCard, "prefabs/card.prefab", "card", {"default"}},
                     {kAtlas, "atlas/card png.png", "png", {"english", "default"}},
                     {"Assets/ZBundles/Textures/gameBg/bg1", "bg/1.jpg", "jpg", {"french"}}});
    UpdateManager m(Options(), http);
    std::vector<std::string> seen;
    // Set before Initialize so that the locations used during the launch go through the hook too.
    // It returns each id unchanged and only records it.
    m.SetInternalIdTransform([&](const ResourceLocation& l) {
        seen.push_back(l.internalId);
        return l.internalId;
    });
    Run(m.Initialize());
    // The local hash file's location is among those seen (the launch records it).
    EXPECT_NE(std::find(seen.begin(), seen.end(), m.Cache().HashFile().string()), seen.end());

    Run(m.CheckForCatalogUpdates());
    Run(m.UpdateCatalogs());
    // Keys come in catalog order, each address followed by its labels, and a label seen before is
    // not repeated: "default" appears after the card but not again after the atlas.
    EXPECT_EQ(m.CatalogKeys(), (std::vector<std::string>{kCard, "default", kAtlas, "english",
                                                         "Assets/ZBundles/Textures/gameBg/bg1", "french"}));
    // Several labels give the union of their entries, here one for each label. The card, labelled
    // only "default", is left out.
    auto found = Run(m.GetResourceLocations({"english", "french"}));
    ASSERT_EQ(found->Locations().size(), 2u);
    EXPECT_EQ(found->Locations()[0].key, kAtlas);
    // A file that is not cached yet is located by its server URL, with the space in its path
    // escaped.
    EXPECT_EQ(found->Locations()[0].internalId, content.server.Url("/atlas/card%20png.png"));
    EXPECT_EQ(Run(m.GetDownloadSize(found->Locations()))->DownloadSize(), 6);

    // The hook can move a download elsewhere; a location it breaks fails the download.
    m.SetInternalIdTransform(
        [&](const ResourceLocation& l) { return l.key == kAtlas ? "file:///x" : l.internalId; });
    // These locations were made while the hook still returned ids unchanged, so the failure shows
    // that the hook is applied again when the download starts.
    auto download = Run(m.DownloadDependencies(found->Locations()));
    EXPECT_NE(download->Error().find("file:///x"), std::string::npos) << download->Error();
    m.SetInternalIdTransform(nullptr);
    // The failed attempt leaves the locations usable: the same list downloads once the hook is
    // removed.
    EXPECT_EQ(Run(m.DownloadDependencies(found->Locations()))->Status(), UpdateStatus::Succeeded);
    auto cachedNow = Run(m.GetResourceLocations({"english"}));
    // Once a file is cached, its location points at the local copy instead of the server.
    EXPECT_EQ(cachedNow->Locations()[0].internalId, m.CachedFile(kAtlas)->string());
}

TEST_F(UpdateManagerTest, AReleasedDownloadStopsAndCallsNothing) {
    content.Publish({{kCard, "slow/file", "slow"}});
    UpdateManager m(Options(), http);
    Run(m.CheckForCatalogUpdates());
    Run(m.UpdateCatalogs());
    // Not passed to Run, which would wait for the end. The server holds this answer back, so the
    // download is still open when it is released.
    auto download = m.DownloadDependencies(m.CatalogKeys());
    bool called = false;
    download->OnComplete([&](UpdateOperation&) { called = true; });
    // A couple of frames get the request going, so the release interrupts work in progress and not
    // an operation that never started.
    app.StepFrames(2);
    download->Release();
    download->Release();  // twice is harmless
    EXPECT_FALSE(download->IsValid());
    // Callbacks arrive while frames are stepped; these give a late one the chance to show itself.
    app.StepFrames(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(Cached(m, kCard), "(built-in)");
}

TEST_F(UpdateManagerTest, ClearingRemovesOnlyTheCacheAndFollowsNoLink) {
    content.Publish({{kCard, "prefabs/card.prefab", "card v1"}});
    UpdateManager m(Options(), http);
    ASSERT_EQ(UpdateAll(m), 7) << lastError;

    // The folder sits beside the cache in the same data folder. One link to it is placed deep in
    // the cache and one to its file at the top, so clearing meets both a linked folder and a
    // linked file.
    fs::path outside = fs::path(app.DataDir()) / "outside";
    WriteAll(outside / "keep.txt", "precious");
    fs::create_directory_symlink(outside, m.Cache().Root() / "files" / "link");
    fs::create_symlink(outside / "keep.txt", m.Cache().Root() / "file-link");

    EXPECT_TRUE(m.ClearCache());
    // is_empty throws for a path that does not exist, so this also shows that the cache folder
    // itself stays and only its contents go.
    EXPECT_TRUE(fs::is_empty(m.Cache().Root()));
    EXPECT_EQ(ReadAll(outside / "keep.txt"), "precious");
    EXPECT_EQ(Cached(m, kCard), "(built-in)");
    // The catalog in memory is dropped along with the files, so addresses fall back to the
    // built-in content at once.
    EXPECT_EQ(m.Catalog(), nullptr);

    // The folder itself replaced by a link: refused, and the target is untouched.
    fs::remove(m.Cache().Root());
    fs::create_directory_symlink(outside, m.Cache().Root());
    EXPECT_FALSE(m.ClearCache());
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "not a plain folder"));
    EXPECT_EQ(ReadAll(outside / "keep.txt"), "precious");
}

TEST_F(UpdateManagerTest, LinksInsideTheCacheCannotCarryFilesOut) {
    content.Publish({{kCard, "prefabs/card.prefab", "card v1"}});
    UpdateManager m(Options(), http);
    // This first download also creates the "files" folder in which the link is planted below.
    ASSERT_EQ(UpdateAll(m), 7) << lastError;
    fs::path outside = fs::path(app.DataDir()) / "outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, m.Cache().Root() / "files" / "evil");

    content.Publish({{kCard, "evil/card.prefab", "card v2"}});
    // The path has no dots or leading slash, so the catalog is accepted; only the download, which
    // sees where the folder really leads, can refuse it. The error comes from that step.
    EXPECT_EQ(UpdateAll(m), -1);
    EXPECT_NE(lastError.find("leaves the cache folder"), std::string::npos) << lastError;
    EXPECT_TRUE(fs::is_empty(outside));

    // The hash file the launch reads must lie inside the cache.
    EXPECT_TRUE(m.ReadHashFile(m.Cache().HashFile()));
    // The file really exists behind the link, so the refusal below cannot be put down to a missing
    // file.
    WriteAll(outside / "x.hash", "abc");
    // Four ways to miss the cache: an absolute path, a step up with "..", a way through the link
    // and an empty path.
    for (const fs::path& p : {fs::path("/etc/hostname"), m.Cache().Root() / ".." / "settings.db",
                              m.Cache().Root() / "files" / "evil" / "x.hash", fs::path("")})
        EXPECT_FALSE(m.ReadHashFile(p)) << p;
}

TEST(UpdateManagerSetting, TheServerComesFromTheCommandLineAndIsNoneByDefault) {
    auto cl = CommandLine::Parse({"--content-server", "https://content.example/game/"});
    ASSERT_TRUE(cl.ok) << cl.error;
    EXPECT_EQ(cl.config.contentServer, "https://content.example/game/");
    // The option without a value and an address that is not HTTP are both refused while parsing,
    // before an app exists.
    for (auto bad :
         std::vector<std::vector<std::string>>{{"--content-server"}, {"--content-server", "ftp://x"}})
        EXPECT_FALSE(CommandLine::Parse(bad).ok);

    TestApp app;
    EXPECT_FALSE(app.App().Service<UpdateManager>().HasServer());
}

}  // namespace

// These cases parse catalog text directly, with no server, cache or frames involved.
TEST(UpdateCatalogEntries, KeepTheirPropertiesSoADeliveredSheetKnowsItsClass) {
    const std::string hash(64, 'b');
    // The argument is pasted in right after the hash's closing quote, so it has to start with its
    // own comma; an empty one would give an entry without properties. The hash only needs the
    // right form here, since no content is compared with it.
    auto entry = [&](const std::string& properties) {
        return R"({"entries": [{"address": "Assets/ZBundles/Configs/Item.asset", "path": "Item.json",
                   "type": "sheet", "size": 3, "sha256": ")" +
               hash + "\"" + properties + "}]}";
    };
    std::string error;
    auto catalog = UpdateCatalog::Parse(entry(R"(, "properties": {"class": "Zanvo.ItemSheetData"})"), error);
    ASSERT_TRUE(catalog) << error;
    // Points into the catalog, which therefore has to stay alive while the parsed copy is compared
    // with it.
    const UpdateEntry* e = catalog->Find("Assets/ZBundles/Configs/Item.asset");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->properties.value("class", ""), "Zanvo.ItemSheetData");
    // Writing the catalog out and reading it back must keep the properties, or a catalog saved in
    // this form would lose the class on the next read.
    auto again = UpdateCatalog::Parse(catalog->ToJson(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->Find(e->address)->properties, e->properties);

    // Property values have to be strings, and the properties as a whole an object: the number and,
    // further down, the array each fail the parse.
    EXPECT_FALSE(UpdateCatalog::Parse(entry(R"(, "properties": {"class": 7})"), error));
    EXPECT_NE(error.find("is not a text"), std::string::npos) << error;
    EXPECT_FALSE(UpdateCatalog::Parse(entry(R"(, "properties": ["class"])"), error));
}
