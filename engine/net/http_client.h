// HttpClient: GET and multipart POST over HTTP and HTTPS on a few worker threads. Results reach the game on
// the main thread through engine::MainThread (see HttpRequest). A watchdog stops requests that pass their
// time-out or were canceled. Redirects are followed a few times, never from https to http nor to another
// scheme; a form only through 307 and 308, which send it again. A peer that closes the connection fails the
// request (the client ignores SIGPIPE). The app's client is a service: App::Current()->Service<HttpClient>().
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_request.h"

namespace engine {

class App;

class HttpClient {
public:
    static constexpr int kMaxRedirects = 5;

    explicit HttpClient(int workers = 4);
    // The app's client: requests under way keep the app's frames coming.
    explicit HttpClient(App& app);
    // Cancels every request and waits for the workers.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& url, HttpOptions options = {});
    std::shared_ptr<HttpRequest> PostForm(const std::string& url, std::vector<HttpFormField> form,
                                          HttpOptions options = {});

    // The client of the running app.
    static HttpClient& Current();

    // Splits an http or https URL into its origin ("http://host:port") and target ("/path?query").
    static bool SplitUrl(const std::string& url, std::string& origin, std::string& target);
    // Where a redirect from `from` with that Location leads (resolved against `from`); false with the reason
    // when it leads out of http and https, or from https to http.
    static bool RedirectTarget(const std::string& from, const std::string& location, std::string& to,
                               std::string& why);

private:
    using SteadyTime = std::chrono::steady_clock::time_point;
    struct Active {
        std::shared_ptr<HttpRequest> request;
        SteadyTime deadline;
        std::shared_ptr<std::atomic<bool>> timedOut;
    };

    std::shared_ptr<HttpRequest> Start(std::shared_ptr<HttpRequest> request);
    void WorkerLoop();
    void WatchdogLoop();
    void Run(const std::shared_ptr<HttpRequest>& request);

    std::mutex mutex_;
    std::condition_variable workCv_;
    std::condition_variable watchCv_;
    std::deque<std::shared_ptr<HttpRequest>> queue_;
    std::vector<Active> active_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    std::thread watchdog_;
    App* app_ = nullptr;
    int frameSource_ = 0;
};

}  // namespace engine
