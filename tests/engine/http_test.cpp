#include <gtest/gtest.h>

#include <chrono>

#include "engine/net/http_client.h"
#include "tests/support/test_app.h"
#include "tests/support/test_http_server.h"

using namespace engine;
using testing_support::TestApp;
using testing_support::TestHttpServer;

namespace {

// Steps frames, a millisecond apart, until the condition holds: five seconds and more for the requests.
bool StepUntilReal(TestApp& app, const std::function<bool()>& condition) {
    return app.StepUntil(condition, 5000, std::chrono::milliseconds(1));
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Routes().Get("/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("now", "text/plain");
        });
        server.Routes().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        server.Routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.Sleep(10);
            res.set_content("late", "text/plain");
        });
        server.Routes().Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            for (const auto& [name, file] : req.files)
                received.push_back(file);
            res.set_content("ok", "text/plain");
        });
        server.SetDate("Sun, 01 Mar 2026 12:00:00 GMT");
        ASSERT_TRUE(server.Start());
    }

    TestApp app;
    TestHttpServer server;
    std::vector<httplib::MultipartFormData> received;
    HttpClient& http = app.App().Service<HttpClient>();
};

TEST_F(HttpTest, GetDeliversHeadersAndBodyOnALaterFrame) {
    auto request = http.Get(server.Url("/time"));
    std::vector<int> order;
    request->OnComplete([&](HttpRequest& r) {
        order.push_back(1);
        EXPECT_TRUE(r.IsDone());
    });
    request->OnComplete([&](HttpRequest&) { order.push_back(2); });
    EXPECT_FALSE(request->IsDone());

    ASSERT_TRUE(StepUntilReal(app, [&] { return request->IsDone(); }));
    EXPECT_TRUE(request->IsSuccess()) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Body(), "now");
    EXPECT_EQ(request->ResponseHeaders().Get("DATE"), "Sun, 01 Mar 2026 12:00:00 GMT");
    EXPECT_EQ(request->ResponseHeaders().Get("date"), "Sun, 01 Mar 2026 12:00:00 GMT");
    EXPECT_FALSE(request->ResponseHeaders().Has("X-Missing"));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // A callback added once the request is done runs in a later frame, not inside the call.
    bool late = false;
    request->OnComplete([&](HttpRequest&) { late = true; });
    EXPECT_FALSE(late);
    app.StepFrames(1);
    EXPECT_TRUE(late);
}

TEST_F(HttpTest, MultipartPostDeliversTextFieldsAndBinaryFileIntact) {
    std::string bytes("\x00\x01\xff\r\n--boundary\xe4\xb8\xad", 17);
    auto request = http.PostForm(server.Url("/upload"), {HttpFormField::Text("gameName", "solitaire"),
                                                         HttpFormField::Text("accountPlatform", "平台"),
                                                         HttpFormField::File("archive", bytes, "ABC.data")});
    ASSERT_TRUE(StepUntilReal(app, [&] { return request->IsDone(); }));
    ASSERT_TRUE(request->IsSuccess()) << request->Error();
    EXPECT_EQ(request->Body(), "ok");
    ASSERT_EQ(received.size(), 3u);
    std::map<std::string, httplib::MultipartFormData> byName;
    for (auto& f : received)
        byName[f.name] = f;
    EXPECT_EQ(byName["gameName"].content, "solitaire");
    EXPECT_EQ(byName["accountPlatform"].content, "平台");
    EXPECT_EQ(byName["archive"].content, bytes);
    EXPECT_EQ(byName["archive"].filename, "ABC.data");
    EXPECT_EQ(byName["archive"].content_type, "application/octet-stream");
}

TEST_F(HttpTest, FailuresCarryTheirText) {
    struct Case {
        std::string url;
        std::string error;
        int status;
    };
    const Case cases[] = {
        {server.Url("/fail"), "HTTP 500", 500},
        {server.Url("/missing"), "HTTP 404", 404},
        {"http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/time", "cannot connect", 0},
        {"ftp://127.0.0.1/file", "unsupported URL", 0},
    };
    for (const auto& c : cases) {
        auto request = http.Get(c.url);
        ASSERT_TRUE(StepUntilReal(app, [&] { return request->IsDone(); })) << c.url;
        EXPECT_FALSE(request->IsSuccess()) << c.url;
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << c.url << ": " << request->Error();
        EXPECT_EQ(request->StatusCode(), c.status) << c.url;
    }
}

TEST_F(HttpTest, TimeOutFiresAndCancelStops) {
    HttpOptions options;
    options.timeout = 0.3;
    auto start = std::chrono::steady_clock::now();
    auto timed = http.Get(server.Url("/slow"), options);
    auto canceled = http.Get(server.Url("/slow"));
    bool releasedCalled = false;
    auto released = http.Get(server.Url("/slow"));
    released->OnComplete([&](HttpRequest&) { releasedCalled = true; });
    app.StepFrames(1);
    canceled->Cancel();
    released->Release();

    ASSERT_TRUE(
        StepUntilReal(app, [&] { return timed->IsDone() && canceled->IsDone() && released->IsDone(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(timed->IsSuccess());
    EXPECT_NE(timed->Error().find("timed out"), std::string::npos) << timed->Error();
    EXPECT_EQ(canceled->Error(), "canceled");
    EXPECT_FALSE(releasedCalled);
}

TEST_F(HttpTest, DownloadToFileWritesOnlyASuccessfulBody) {
    HttpOptions options;
    options.downloadTo = app.DataDir() + "/time.txt";
    auto ok = http.Get(server.Url("/time"), options);
    ASSERT_TRUE(StepUntilReal(app, [&] { return ok->IsDone(); }));
    ASSERT_TRUE(ok->IsSuccess()) << ok->Error();
    EXPECT_TRUE(ok->Body().empty());
    EXPECT_EQ(ok->BytesReceived(), 3u);
    EXPECT_TRUE(std::filesystem::exists(options.downloadTo));

    options.downloadTo = app.DataDir() + "/fail.txt";
    auto failed = http.Get(server.Url("/fail"), options);
    ASSERT_TRUE(StepUntilReal(app, [&] { return failed->IsDone(); }));
    EXPECT_FALSE(failed->IsSuccess());
    EXPECT_FALSE(std::filesystem::exists(options.downloadTo));

    HttpOptions small;
    small.maxBodyBytes = 2;
    auto big = http.Get(server.Url("/time"), small);
    ASSERT_TRUE(StepUntilReal(app, [&] { return big->IsDone(); }));
    EXPECT_NE(big->Error().find("larger than 2 bytes"), std::string::npos) << big->Error();
}

TEST(HttpUrl, SplitsOriginAndTarget) {
    struct Case {
        std::string url;
        bool ok;
        std::string origin, target;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/a/b?x=1#frag", true, "http://127.0.0.1:8080", "/a/b?x=1"},
        {"HTTPS://example.org", true, "https://example.org", "/"},
        {"https://example.org?q", true, "https://example.org", "/?q"},
        {"ftp://example.org/", false, "", ""},
        {"http:///path", false, "", ""},
        {"http://user@host/", false, "", ""},
        {"http://host/a b", false, "", ""},
        {"no scheme", false, "", ""},
    };
    for (const auto& c : cases) {
        std::string origin, target;
        EXPECT_EQ(HttpClient::SplitUrl(c.url, origin, target), c.ok) << c.url;
        if (c.ok) {
            EXPECT_EQ(origin, c.origin) << c.url;
            EXPECT_EQ(target, c.target) << c.url;
        }
    }
}

}  // namespace
