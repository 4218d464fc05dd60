// Seeded mutations of the game's inputs from outside: the saved archive, a config sheet, the asset catalog,
// and a content server's answer. Every case must end within a bound without a crash (the sanitizer build runs
// them too), and every refusal must be logged. A few hundred cases run by default; SOLITAIRE_FUZZ_CASES=N
// runs N cases of each input, SOLITAIRE_FUZZ_SEED=S starts from another seed.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/archive/archive.h"
#include "app/tables/config_tables.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/catalog.h"
#include "engine/assets/sheet_asset.h"
#include "engine/assets/update_catalog.h"
#include "engine/net/http_client.h"
#include "framework/entry/z.h"
#include "tests/support/asset_fixture.h"
#include "tests/support/built_assets.h"
#include "tests/support/test_app.h"
#include "tests/support/test_http_server.h"

using engine::LogLevel;
using testing_support::TestApp;
using Zanvo::ZArchiveModule;
using Clock = std::chrono::steady_clock;

namespace {

// An unset or empty variable gives the fallback. Text that does not start with a number reads as
// 0, which for the case count means that no case runs.
uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// One variable sets the count for every test here, in place of the different defaults they pass.
int Cases(int fallback) {
    return static_cast<int>(EnvNumber("SOLITAIRE_FUZZ_CASES", static_cast<uint64_t>(fallback)));
}

// One to four edits from a table, each of a kind that broke a reader once or could.
class Mutator {
public:
    // The same seed repeats the same edits with the same standard library. Another library may map
    // the generator's output to ranges differently.
    explicit Mutator(uint64_t seed) : rng_(seed) {}

    // Works on a copy, so the caller's base text stays whole for the next case. Edits stack: each
    // one works on what the one before it left, which can already be empty or broken.
    std::string Mutate(std::string text) {
        applied_.clear();
        // Below(4) gives 0 to 3, so a case gets 1 to 4 edits, and the same edit may be drawn
        // twice.
        int edits = 1 + static_cast<int>(Below(4));
        for (int i = 0; i < edits; ++i) {
            const auto& [name, edit] = Table()[Below(Table().size())];
            applied_ += (applied_.empty() ? "" : ", ") + std::string(name);
            edit(*this, text);
        }
        return text;
    }
    // The edits of the last case, for the failure message.
    const std::string& Applied() const { return applied_; }

private:
    using Edit = std::function<void(Mutator&, std::string&)>;

    // Gives 0 to n - 1. For n = 0 the upper bound n - 1 would wrap to the largest size_t, so it
    // answers 0 without a draw, and the edits can pass an empty text's size.
    size_t Below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }
    // A position to insert at, so size() itself counts and means the end. An empty text gives 0.
    size_t At(const std::string& s) { return Below(s.size() + 1); }
    void InsertAt(std::string& s, const std::string& piece) { s.insert(At(s), piece); }
    // Nesting depths: three side by side around 256 to catch a limit that is off by one, and far
    // larger ones for a reader that recurses without a limit.
    size_t Levels() {
        static const size_t kLevels[] = {255, 256, 257, 1000, 100000};
        return kLevels[Below(std::size(kLevels))];
    }

    // Built once, on first use. Adding or moving an entry changes what a seed produces, so a case
    // number from an earlier failure then no longer gives the same text.
    static const std::vector<std::pair<const char*, Edit>>& Table() {
        static const std::vector<std::pair<const char*, Edit>> table = {
            {"flip a bit",
             [](Mutator& m, std::string& s) {
                 // The mask has one bit set, from 1 << 0 to 1 << 7, so the chosen byte does
                 // change.
                 if (!s.empty()) s[m.Below(s.size())] ^= static_cast<char>(1 << m.Below(8));
             }},
            {"any byte",
             [](Mutator& m, std::string& s) {
                 // The new byte may equal the old one, so this edit can leave the text as it was.
                 if (!s.empty()) s[m.Below(s.size())] = static_cast<char>(m.Below(256));
             }},
            {"drop a span",
             [](Mutator& m, std::string& s) {
                 // On an empty text the position is 0, which erase accepts because it equals the
                 // size. A span of 1 to 64 bytes that runs past the end is cut there.
                 size_t at = m.Below(s.size());
                 s.erase(at, m.Below(64) + 1);
             }},
            {"repeat a span",
             [](Mutator& m, std::string& s) {
                 size_t at = m.Below(s.size());
                 // The span, up to 256 bytes, is copied out first because the insertions below
                 // move the text it came from.
                 std::string span = s.substr(at, m.Below(256) + 1);
                 // The count, 1 to 8, is drawn once. Each copy then lands at a position of its
                 // own, even inside an earlier copy.
                 for (size_t i = m.Below(8) + 1; i > 0; --i)
                     m.InsertAt(s, span);
             }},
            {"cut short", [](Mutator& m, std::string& s) { s.resize(m.Below(s.size() + 1)); }},
            {"nest arrays",
             [](Mutator& m, std::string& s) {
                 size_t n = m.Levels();
                 // Half of the cases close every bracket, so that deep but balanced nesting is
                 // tried as well as text that ends inside it.
                 m.InsertAt(s, std::string(n, '[') + (m.Below(2) ? std::string(n, ']') : std::string()));
             }},
            {"nest objects",
             [](Mutator& m, std::string& s) {
                 std::string open;
                 // Each level adds five bytes and is never closed: 100000 levels make 500000 bytes
                 // of open objects.
                 for (size_t n = m.Levels(); n > 0; --n)
                     open += "{\"a\":";
                 m.InsertAt(s, open);
             }},
            {"odd number",
             [](Mutator& m, std::string& s) {
                 // Values at or past the edges of common types: exponents outside the range of a
                 // double, one below the smallest 32-bit integer, the largest one, 2 to the 64th,
                 // and negative zero.
                 static const char* kNumbers[] = {
                     "1e999999",   "-1e-999999",           "99999999999999999999999",  "-2147483649",
                     "2147483647", "18446744073709551616", "0.0000000000000000000001", "-0"};
                 m.InsertAt(s, kNumbers[m.Below(std::size(kNumbers))]);
             }},
            {"swap a structural character",
             [](Mutator& m, std::string& s) {
                 static const char kStructure[] = "{}[],:\"";
                 // Looks for a structural character by random probes. After 32 misses the text is
                 // left alone, so a text with few or none of them cannot hold up the case.
                 for (int tries = 0; tries < 32 && !s.empty(); ++tries) {
                     size_t at = m.Below(s.size());
                     if (std::string_view(kStructure).find(s[at]) == std::string_view::npos) continue;
                     // The size less one leaves out the literal's terminating null. The draw may
                     // pick the character already there.
                     s[at] = kStructure[m.Below(sizeof kStructure - 1)];
                     return;
                 }
             }},
            {"long text",
             [](Mutator& m, std::string& s) { m.InsertAt(s, "\"" + std::string(1 << 20, 'x') + "\""); }},
            {"many keys",
             [](Mutator& m, std::string& s) {
                 // Searches from a random point, so that different objects get the keys. With no
                 // brace after that point the edit does nothing.
                 size_t brace = s.find('{', m.Below(s.size()));
                 if (brace == std::string::npos) return;
                 std::string keys;
                 // 20000 keys with 15000 different names: k0 comes with 0 and again with 15000,
                 // and k0 to k4999 each appear twice. This tries both a large object and duplicate
                 // keys.
                 for (int i = 0; i < 20000; ++i)
                     keys += "\"k" + std::to_string(i % 15000) + "\":" + std::to_string(i) + ",";
                 s.insert(brace + 1, keys);
             }},
            {"broken UTF-8",
             [](Mutator& m, std::string& s) {
                 // The raw bytes are an invalid byte, a lead byte without its continuation, and an
                 // encoded surrogate. The two escapes stay as text for the JSON reader to decode.
                 // The null byte needs the count constructor, since a plain literal would end
                 // before it.
                 static const std::string kBytes[] = {"\xff",    "\xc3",    "\xed\xa0\x80",
                                                      "\\ud800", "\\u0000", std::string(1, '\0')};
                 m.InsertAt(s, kBytes[m.Below(std::size(kBytes))]);
             }},
        };
        return table;
    }

    // Every draw advances this state, so a case depends on all those before it. To repeat case 40,
    // run from case 0 with the same seed.
    std::mt19937_64 rng_;
    std::string applied_;
};

// A file that cannot be opened gives an empty string rather than an error, hence the checks for an
// empty base in the sheet and catalog tests.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Generous for the sanitizer build; a hang shows as many times this.
constexpr double kBound = 10;

// The framework state is global, so it is reset on both sides of a test, and the config tables are
// registered again after each reset in SetUp.
class HostileInputFuzz : public ::testing::Test {
protected:
    void SetUp() override {
        Zanvo::Z::Reset();
        Zanvo::RegisterConfigTables();
    }
    void TearDown() override { Zanvo::Z::Reset(); }

    // Each test adds its own offset, 0 to 3, so that the tests do not all draw the same sequence.
    uint64_t seed = EnvNumber("SOLITAIRE_FUZZ_SEED", 1);
};

}  // namespace

TEST_F(HostileInputFuzz, TheArchiveTextLoadsOrIsKeptAsideAndWhatIsSavedReadsBackCleanly) {
    TestApp t;
    auto& store = t.App().Store();
    // An archive with an item count changed by hand, so that the mutations also have item data to
    // hit.
    auto grown = Zanvo::Make<solitaire::Archive>();
    grown->ItemDict()->ModifyItemNum(solitaire::EItem::Coin, 40);
    const std::string base = engine::json::Write(*grown);
    Mutator mutator(seed);
    for (int i = 0, n = Cases(150); i < n; ++i) {
        std::string text = mutator.Mutate(base);
        SCOPED_TRACE("case " + std::to_string(i) + ": " + mutator.Applied());
        t.Logs().Clear();
        // A copy kept by an earlier case would make the HasKey check below true for a case that
        // refused nothing.
        store.DeleteKey(ZArchiveModule::kCorruptArchiveKey);
        store.SetString(ZArchiveModule::kArchiveKey, text);
        auto start = Clock::now();
        auto archive = ZArchiveModule::LoadArchive<solitaire::Archive>();
        ASSERT_TRUE(archive);
        // Either message counts as a refusal: the error says that the whole archive is lost, the
        // warning that a field of it cannot be read.
        bool complained = t.Logs().Contains(LogLevel::Error, "整个存档丢失 error:") ||
                          t.Logs().Contains(LogLevel::Warning, "存档字段无法读取");
        EXPECT_EQ(store.HasKey(ZArchiveModule::kCorruptArchiveKey), complained)
            << "a refusal is logged and keeps the text, and only a refusal does";
        if (complained) {
            // The kept text must be the input byte for byte, including null bytes and broken
            // UTF-8.
            EXPECT_EQ(store.GetString(ZArchiveModule::kCorruptArchiveKey), text);
        }
        std::string saved = archive->SaveAll();
        // What was saved reads back without a complaint, and saves as the same text.
        t.Logs().Clear();
        auto again = ZArchiveModule::LoadArchive<solitaire::Archive>();
        // Counts any error or warning, not just the two messages above: whatever was dropped on
        // the first load must not come up again.
        EXPECT_EQ(t.Logs().Count(LogLevel::Error) + t.Logs().Count(LogLevel::Warning), 0);
        EXPECT_EQ(again->SaveAll(), saved);
        EXPECT_LT(SecondsSince(start), kBound);
    }
}

TEST_F(HostileInputFuzz, ASheetLoadsOrIsRefusedWithItsAddressLogged) {
    TestApp t;
    testing_support::AssetFixture folder;
    constexpr const char* kAddress = "Assets/ZBundles/Configs/LevelLayout.asset";
    const std::string base = ReadAll(testing_support::BuiltAssets() / "sheets/LevelLayout.json");
    ASSERT_FALSE(base.empty());
    folder.Add(kAddress, "sheets/LevelLayout.json", "sheet", {"default"},
               {{"class", "Zanvo.LevelLayoutSheetData"}});
    // The catalog is written and opened once, after the entry is added. The cases rewrite only the
    // sheet file behind it, so the address keeps resolving.
    folder.WriteCatalog();
    auto& loader = t.App().Service<engine::AssetLoader>();
    ASSERT_TRUE(loader.OpenContent(folder.Folder()));
    Mutator mutator(seed + 1);
    for (int i = 0, n = Cases(150); i < n; ++i) {
        std::string text = mutator.Mutate(base);
        SCOPED_TRACE("case " + std::to_string(i) + ": " + mutator.Applied());
        folder.Write("sheets/LevelLayout.json", text);
        t.Logs().Clear();
        auto start = Clock::now();
        auto sheet = loader.LoadAsset<engine::SheetAsset>(kAddress);
        // No frame is stepped in between: the load has to finish within the call, whether it
        // succeeds or fails.
        ASSERT_TRUE(sheet.IsDone());
        if (!sheet.IsValid()) {
            EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, std::string("Asset ") + kAddress));
            EXPECT_FALSE(sheet.Error().empty());
        }
        // Given back before the next case rewrites the file, so that no case holds an asset made
        // from an earlier text.
        sheet.Release();
        EXPECT_LT(SecondsSince(start), kBound);
    }
}

TEST_F(HostileInputFuzz, TheCatalogOpensOrIsRefusedWithItsFileLogged) {
    TestApp t;
    const std::string base = ReadAll(testing_support::BuiltAssets() / "catalog.json");
    ASSERT_FALSE(base.empty());
    Mutator mutator(seed + 2);
    for (int i = 0, n = Cases(150); i < n; ++i) {
        std::string text = mutator.Mutate(base);
        SCOPED_TRACE("case " + std::to_string(i) + ": " + mutator.Applied());
        t.Logs().Clear();
        auto start = Clock::now();
        engine::Catalog catalog;
        // The last argument is the name the catalog goes by in its log messages, and the check
        // below looks for it.
        bool opened = catalog.Parse(text, testing_support::BuiltAssets(), "fuzzed catalog");
        if (!opened) {
            EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, "Asset catalog fuzzed catalog"));
            EXPECT_TRUE(catalog.Entries().empty());
        }
        // Compares addresses, not contents: if two entries shared a key, Find could return only
        // one of them and the other would fail here.
        for (const auto& entry : catalog.Entries())
            EXPECT_EQ(catalog.Find(entry.key), &entry);
        EXPECT_LT(SecondsSince(start), kBound);
    }
}

// A content server's answer, mutated whole: status line, headers and body. It fails with a reason, or
// succeeds with a body that the update catalog reads or refuses with a reason.
TEST_F(HostileInputFuzz, AContentServersAnswerFailsWithAReasonOrIsReadOrRefused) {
    const std::string body = ReadAll(testing_support::BuiltAssets() / "catalog.json");
    // The length is right for the unchanged body, so a mismatch between header and body comes from
    // a mutation.
    const std::string base = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    int port = -1;
    int listener = testing_support::LoopbackListener(port);
    ASSERT_GE(listener, 0);

    // Guards the answer, which the test thread replaces for each case while the server thread
    // reads it.
    std::mutex mutex;
    std::string answer;
    std::atomic<bool> stopping{false};
    std::thread server([&] {
        while (!stopping) {
            int peer = accept(listener, nullptr, nullptr);
            // A negative result is how the shutdown at the end of the test gets the thread out of
            // accept. The flag is read again because it may have been set during the wait.
            if (peer < 0 || stopping) {
                if (peer >= 0) close(peer);
                return;
            }
            std::string request;
            char chunk[4096];
            // Takes in the request headers before answering, since closing a socket with unread
            // input can reset the connection and lose the reply.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t got = recv(peer, chunk, sizeof chunk, 0);
                if (got <= 0) break;
                request.append(chunk, static_cast<size_t>(got));
            }
            std::string reply;
            {
                // Copied so that the lock is not held while sending to a slow client.
                std::lock_guard lock(mutex);
                reply = answer;
            }
            for (size_t sent = 0; sent < reply.size();) {
                // The client may hang up early, for example on a bad status line. Without
                // MSG_NOSIGNAL the write would then raise SIGPIPE and end the whole test program.
                ssize_t n = send(peer, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            close(peer);
        }
    });

    {
        // The inner scope destroys the app and its HTTP client while the server is still running.
        TestApp t;
        auto& http = t.App().Service<engine::HttpClient>();
        const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/catalog.json";
        engine::HttpOptions options;
        options.timeout = 3;
        options.maxBodyBytes = engine::UpdateCatalog::kMaxBytes;
        Mutator mutator(seed + 3);
        for (int i = 0, n = Cases(60); i < n; ++i) {
            {
                std::lock_guard lock(mutex);
                // Set before the request is sent, so the server answers with this case's text.
                answer = mutator.Mutate(base);
            }
            SCOPED_TRACE("case " + std::to_string(i) + ": " + mutator.Applied());
            auto start = Clock::now();
            auto request = http.Get(url, options);
            // Frames are stepped so that the app can carry the request forward. The limit is the
            // request's own timeout of 3 seconds plus the bound, 13 in all.
            while (!request->IsDone() && SecondsSince(start) < options.timeout + kBound) {
                t.StepFrames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_TRUE(request->IsDone());
            if (!request->IsSuccess()) {
                EXPECT_FALSE(request->Error().empty());
                continue;
            }
            std::string error;
            auto catalog = engine::UpdateCatalog::Parse(request->Body(), error);
            // Exactly one of the two must be there: a catalog with no error text, or an error text
            // with no catalog.
            EXPECT_EQ(!catalog, !error.empty());
        }
    }
    // The flag goes first, so that the thread sees it once shutdown wakes it from accept. The join
    // comes last, while the mutex and answer it uses still exist.
    stopping = true;
    shutdown(listener, SHUT_RDWR);
    close(listener);
    server.join();
}
