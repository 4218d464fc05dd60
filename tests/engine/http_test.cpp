/*
 * Exercises the HTTP client against real servers on the loopback address, and its URL handling as
 * plain string functions. The fixture starts a small server with fixed routes; a test then starts
 * requests through the app's client service and keeps stepping frames until they are done, because
 * results and callbacks arrive while the app steps. One test starts this same program again as a
 * child process, to see what a TLS connection broken in mid-send does to the whole process. The
 * table tests for redirect targets and URL splitting need neither an app nor a server.
 */
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/net/http_client.h"
#include "tests/support/test_app.h"
#include "tests/support/test_http_server.h"

using namespace engine;
using testing_support::TestApp;
using testing_support::TestHttpServer;

namespace {

// Steps frames, a millisecond apart, until the condition holds: the given seconds and more for the requests.
bool StepUntilReal(TestApp& app, const std::function<bool()>& condition, int seconds = 5) {
    // The limit is a number of steps, not a clock: 5 seconds become 5000 steps with a millisecond
    // between them, so frames that take time themselves stretch the wait. Without the pause the
    // steps could be used up before the network had answered.
    return app.StepUntil(condition, seconds * 1000, std::chrono::milliseconds(1));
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
            // Handlers run on the server's own threads, so tests read the received list after the
            // upload's request is done. The files are stored before the response is set, which
            // puts the writes ahead of that moment.
            for (const auto& [name, file] : req.files)
                received.push_back(file);
            res.set_content("ok", "text/plain");
        });
        // A fixed date lets a test compare the Date header as an exact string.
        server.SetDate("Sun, 01 Mar 2026 12:00:00 GMT");
        // The fixture's routes are in place before the server starts. A fatal failure here makes
        // gtest skip the test body, so no test runs against a server that did not start.
        ASSERT_TRUE(server.Start());
    }

    // Members are built in this order and destroyed in reverse. The app must come before the http
    // reference, which is taken from its services, and the server is gone before the app is torn
    // down.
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
    // Both callbacks write to the same list, which shows that several can be attached to one
    // request and that they run in the order they were added.
    request->OnComplete([&](HttpRequest&) { order.push_back(2); });
    EXPECT_FALSE(request->IsDone());

    ASSERT_TRUE(StepUntilReal(app, [&] { return request->IsDone(); }));
    EXPECT_TRUE(request->IsSuccess()) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Body(), "now");
    // The two spellings must give the same value, since HTTP header names do not depend on case.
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
    // The length is passed explicitly because the data starts with a zero byte, at which the plain
    // C string constructor would stop and give an empty string. The line break and the dashes
    // imitate a multipart delimiter, so an encoder or parser that splits on those alone would
    // damage the file.
    std::string bytes("\x00\x01\xff\r\n--boundary\xe4\xb8\xad", 17);
    auto request = http.PostForm(server.Url("/upload"), {HttpFormField::Text("gameName", "solitaire"),
                                                         HttpFormField::Text("accountPlatform", "平台"),
                                                         HttpFormField::File("archive", bytes, "ABC.data")});
    ASSERT_TRUE(StepUntilReal(app, [&] { return request->IsDone(); }));
    ASSERT_TRUE(request->IsSuccess()) << request->Error();
    EXPECT_EQ(request->Body(), "ok");
    ASSERT_EQ(received.size(), 3u);
    // Indexing the parts by name keeps the checks independent of the order in which the server
    // lists them.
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
    // A status of 0 means that no HTTP response was received, as with a refused connection or a
    // scheme the client does not speak. Where the server did answer, the status is kept beside the
    // error text.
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
    // A frame passes before Cancel and Release, so they act on requests made in an earlier frame
    // and not on ones just created.
    app.StepFrames(1);
    canceled->Cancel();
    released->Release();

    // The released request is waited for as well: it must still become done, although its callback
    // must not run. Cancel differs in that the test reads an error text from it afterwards.
    ASSERT_TRUE(
        StepUntilReal(app, [&] { return timed->IsDone() && canceled->IsDone() && released->IsDone(); }));
    // The bound leaves ample room above the 0.3 timeout, yet it fails if ending the three requests
    // takes much longer than that.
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
    // With a download path set the body goes to the file and Body() stays empty. The byte count
    // still reports the three bytes of "now".
    EXPECT_TRUE(ok->Body().empty());
    EXPECT_EQ(ok->BytesReceived(), 3u);
    EXPECT_TRUE(std::filesystem::exists(options.downloadTo));

    options.downloadTo = app.DataDir() + "/fail.txt";
    auto failed = http.Get(server.Url("/fail"), options);
    ASSERT_TRUE(StepUntilReal(app, [&] { return failed->IsDone(); }));
    EXPECT_FALSE(failed->IsSuccess());
    // The server did send a body with its status 500, so this checks that an error page does not
    // end up under the requested file name.
    EXPECT_FALSE(std::filesystem::exists(options.downloadTo));

    HttpOptions small;
    // The body "now" has three bytes, one more than this limit, so the request must fail instead
    // of handing over a shortened body.
    small.maxBodyBytes = 2;
    auto big = http.Get(server.Url("/time"), small);
    ASSERT_TRUE(StepUntilReal(app, [&] { return big->IsDone(); }));
    EXPECT_NE(big->Error().find("larger than 2 bytes"), std::string::npos) << big->Error();
}

TEST_F(HttpTest, RedirectsAreFollowedAFewTimesAndAFormOnlyWhereItIsSentAgain) {
    server.Routes().Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        // The number in the path is how many redirects are left. From /hop/5 the relative location
        // "4" resolves to /hop/4, and so on down to /hop/0, which makes five redirects; /hop/6
        // would need a sixth and is given up.
        int left = std::stoi(req.matches[1]);
        if (left == 0)
            res.set_content("arrived", "text/plain");
        else
            res.set_redirect(std::to_string(left - 1), 302);  // relative to the page
    });
    server.Routes().Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1/file", 301);
    });
    server.Routes().Post(
        "/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/upload", 302); });
    server.Routes().Post("/moved-keeping-the-form", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/upload", 307);
    });
    struct Case {
        const char* name;
        std::shared_ptr<HttpRequest> request;
        std::string error;  // empty: succeeds
    };
    auto form = [] { return std::vector<HttpFormField>{HttpFormField::File("archive", "bytes", "a.data")}; };
    // Building the table starts the requests, so they are under way together while the loop below
    // waits for them one by one.
    const Case cases[] = {
        {"five redirects", http.Get(server.Url("/hop/5")), ""},
        {"six", http.Get(server.Url("/hop/6")), "more than 5 redirects"},
        {"to another scheme", http.Get(server.Url("/to-ftp")),
         "refused to follow HTTP 301: the redirect to "
         "ftp://127.0.0.1/file leaves http and https"},
        {"a form moved for a GET", http.PostForm(server.Url("/moved"), form()), "HTTP 302"},
        {"a form sent again", http.PostForm(server.Url("/moved-keeping-the-form"), form()), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StepUntilReal(app, [&] { return c.request->IsDone(); }));
        EXPECT_EQ(c.request->IsSuccess(), c.error.empty()) << c.request->Error();
        if (!c.error.empty()) {
            // Position 0 demands that the error begins with the expected text; more may follow it.
            EXPECT_EQ(c.request->Error().find(c.error), 0u) << c.request->Error();
        }
    }
    EXPECT_EQ(cases[0].request->Body(), "arrived");
    // A 307 obliges the client to repeat the POST with its body, so that form reaches /upload.
    // After a 302 clients commonly switch to GET, which would lose the form, so this client
    // reports the 302 as an error and sends nothing on.
    ASSERT_EQ(received.size(), 1u) << "the form arrived once, by the 307";
    EXPECT_EQ(received[0].content, "bytes");
}

TEST(HttpUrl, RedirectsResolveAgainstTheirPageAndNeitherLeaveHttpsNorHttp) {
    struct Case {
        std::string from, location;
        std::string to;  // empty: refused
    };
    const Case cases[] = {
        {"http://h/a/b?q", "c", "http://h/a/c"},
        {"http://h/a/b", "/c?x", "http://h/c?x"},
        {"https://h/a", "//other:8443/p", "https://other:8443/p"},
        {"https://h/a", "https://other/p", "https://other/p"},
        {"http://h/a", "https://h/secure", "https://h/secure"},
        {"https://h/a", "http://h/a", ""},
        {"https://h/a", "HTTP://h/a", ""},
        {"http://h/a", "ftp://h/file", ""},
        {"http://h/a", "javascript:alert(1)", ""},
        {"http://h/a", "file:///etc/passwd", ""},
        {"http://h/a", "", ""},
    };
    for (const auto& c : cases) {
        std::string to, why;
        bool ok = HttpClient::RedirectTarget(c.from, c.location, to, why);
        EXPECT_EQ(ok, !c.to.empty()) << c.from << " -> " << c.location << ": " << why;
        if (ok) {
            EXPECT_EQ(to, c.to) << c.from << " -> " << c.location;
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
}

// A self-signed certificate for 127.0.0.1 and its key, as PEM files in the folder.
bool WriteCertificate(const std::filesystem::path& folder) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) return false;
    // The version field counts from zero, so 2 means X.509 version 3, the one that may carry
    // extensions such as the subject alternative name added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // The validity starts a minute in the past, so a small clock difference does not make the
    // certificate not yet valid; it ends an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Using the subject as the issuer is what makes the certificate self-signed.
    X509_set_issuer_name(cert, name);
    // When a host is given as an IP address, OpenSSL matches it against an IP entry in this
    // extension and not against the common name.
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    // Signing comes last because the signature covers the fields set above; a change made after it
    // would invalidate the certificate.
    X509_sign(cert, key, EVP_sha256());
    FILE* c = std::fopen((folder / "cert.pem").c_str(), "w");
    FILE* k = std::fopen((folder / "key.pem").c_str(), "w");
    bool ok = c && k && PEM_write_X509(c, cert) &&
              PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

// Run in a process of its own (below), where SIGPIPE still has its default action, which ends a program: an
// https server that takes the start of each request and then hangs up, while the client still sends.
TEST(HttpPeer, DISABLED_AServerThatHangsUpFailsAFormBeingSent) {
    auto folder = std::filesystem::path(testing_support::MakeTempDir("tls"));
    ASSERT_TRUE(WriteCertificate(folder));
    // The variable is set before the app and its client exist, because OpenSSL looks at it when
    // the default certificate locations are loaded.
    setenv("SSL_CERT_FILE", (folder / "cert.pem").c_str(), 1);  // the client trusts it
    SSL_CTX* tls = SSL_CTX_new(TLS_server_method());
    ASSERT_EQ(SSL_CTX_use_certificate_file(tls, (folder / "cert.pem").c_str(), SSL_FILETYPE_PEM), 1);
    ASSERT_EQ(SSL_CTX_use_PrivateKey_file(tls, (folder / "key.pem").c_str(), SSL_FILETYPE_PEM), 1);
    int port = -1;
    int listener = testing_support::LoopbackListener(port);
    ASSERT_GE(listener, 0);
    constexpr int kTries = 5;
    std::thread server([listener, tls] {
        // The thread ends after kTries connections, which matches one connection for each request
        // of the client loop. If the two counts drifted apart, the join below could wait forever
        // in accept.
        for (int i = 0; i < kTries; ++i) {
            int peer = accept(listener, nullptr, nullptr);
            if (peer < 0) return;
            SSL* ssl = SSL_new(tls);
            SSL_set_fd(ssl, peer);
            if (SSL_accept(ssl) == 1) {
                char start[1024];
                // At most 1024 bytes are taken from the request. Closing the socket with the rest
                // unread breaks the connection under a client that is still writing.
                SSL_read(ssl, start, sizeof start);
            }
            SSL_free(ssl);
            // SSL_free does not close a descriptor that was given with SSL_set_fd, so the socket
            // is closed separately.
            close(peer);
        }
    });
    {
        TestApp app;
        auto& http = app.App().Service<HttpClient>();
        std::string url = "https://127.0.0.1:" + std::to_string(port) + "/upload";
        for (int i = 0; i < kTries; ++i) {
            // The file is 8 MiB, that is 8388608 bytes, far more than the server reads, so the
            // client is still sending when the connection goes away.
            auto request =
                http.PostForm(url, {HttpFormField::File("archive", std::string(8u << 20, 'x'), "a.data")});
            ASSERT_TRUE(StepUntilReal(
                app, [&] { return request->IsDone(); }, 20));
            EXPECT_FALSE(request->IsSuccess());
            EXPECT_NE(request->Error().find("broke while sending"), std::string::npos) << request->Error();
        }
    }
    server.join();
    close(listener);
    SSL_CTX_free(tls);
    std::filesystem::remove_all(folder);
}

TEST(HttpPeer, AServerThatHangsUpWhileAFormIsSentDoesNotEndTheProgram) {
    // On Linux this link names the running executable, so the child is the same test program. The
    // filter must follow the name of the disabled test: a filter that matches nothing runs no test
    // and still exits with 0.
    std::string command = std::filesystem::read_symlink("/proc/self/exe").string() +
                          " --gtest_also_run_disabled_tests"
                          " --gtest_filter=HttpPeer.DISABLED_AServerThatHangsUpFailsAFormBeingSent"
                          " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // A shell reports a child killed by a signal as 128 plus its number, and SIGPIPE is 13, hence
    // 141. If the shell had replaced itself with the program, the signal would show here instead,
    // as a status that is not a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "141 is the end by SIGPIPE";
}

TEST(HttpUrl, SplitsOriginAndTarget) {
    struct Case {
        std::string url;
        bool ok;
        std::string origin, target;
    };
    // The scheme comes back in lower case, the fragment is dropped, and the target always starts
    // with a slash: an empty path gives "/" and "?q" gives "/?q". An empty host, user information
    // before the host, or a space makes the URL unusable.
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
        // For a refused URL the two outputs are not compared, so callers should not rely on what
        // they hold then.
        if (c.ok) {
            EXPECT_EQ(origin, c.origin) << c.url;
            EXPECT_EQ(target, c.target) << c.url;
        }
    }
}

}  // namespace
