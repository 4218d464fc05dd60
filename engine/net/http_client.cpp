/*
 * Runs HTTP requests on worker threads and posts each outcome to the main thread. Start queues a
 * request, a worker takes it and Run carries it through its redirects, while one watchdog thread
 * breaks off transfers that are late or canceled. The queue, the active list and the stopping flag
 * are shared under mutex_; a request's stopper has a lock of its own, taken after mutex_. The
 * destructor cancels what is left and joins the threads.
 */
#include "engine/net/http_client.h"

#include <httplib.h>

#include <signal.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "engine/app/app.h"
#include "engine/core/internal/main_thread.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using Steady = std::chrono::steady_clock;

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void SetTimeout(double seconds, const std::function<void(time_t, time_t)>& set) {
    // Zero, negative, tiny, infinite and NaN values all become one millisecond. The rest is split
    // into whole seconds and microseconds: 2.5 gives 2 and 500000.
    seconds = std::isfinite(seconds) && seconds > 0.001 ? seconds : 0.001;
    auto whole = static_cast<time_t>(seconds);
    set(whole, static_cast<time_t>((seconds - static_cast<double>(whole)) * 1e6));
}

std::string Seconds(double s) {
    char text[32];
    // The %g format drops trailing zeros, so 30.0 reads "30" and 0.5 reads "0.5".
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

// Describes what the connection itself reported. Run replaces this text when a timeout, a cancel,
// the size limit or a file error was the real cause.
std::string FailureText(httplib::Error error, const std::string& origin) {
    switch (error) {
        case httplib::Error::Connection:
            return "cannot connect to " + origin;
        case httplib::Error::ConnectionTimeout:
            return "timed out connecting to " + origin;
        case httplib::Error::SSLConnection:
            return "secure connection to " + origin + " failed";
        case httplib::Error::SSLServerVerification:
            return "the certificate of " + origin + " was refused";
        case httplib::Error::Read:
            return "the connection to " + origin + " broke while reading";
        case httplib::Error::Write:
            return "the connection to " + origin + " broke while sending";
        default:
            return "request to " + origin + " failed (" + httplib::to_string(error) + ")";
    }
}

}  // namespace

// A peer that closes the connection while a request is sent must fail that request, not end the program:
// writing to a closed socket raises SIGPIPE, which kills by default. Ignored unless the program handles it.
void IgnoreBrokenPipes() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            std::signal(SIGPIPE, SIG_IGN);
    });
}

HttpClient::HttpClient(int workers) {
    IgnoreBrokenPipes();
    // At least one worker is started, or queued requests would never run.
    for (int i = 0; i < (workers > 0 ? workers : 1); ++i)
        workers_.emplace_back([this] { WorkerLoop(); });
    watchdog_ = std::thread([this] { WatchdogLoop(); });
}

HttpClient::HttpClient(App& app) : HttpClient(4) {
    app_ = &app;
    // Gives 0.0 while a request is queued or active and kNoFrame otherwise. The lock is needed
    // because the workers change both lists.
    frameSource_ = app.AddFrameSource([this] {
        std::lock_guard lock(mutex_);
        return queue_.empty() && active_.empty() ? App::kNoFrame : 0.0;
    });
}

HttpClient::~HttpClient() {
    // The frame source captures this client, so it is removed before any of the members it reads
    // go away.
    if (app_) app_->RemoveFrameSource(frameSource_);
    std::deque<std::shared_ptr<HttpRequest>> queued;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Taken out under the lock so that the completions can be posted after it is released.
        queued.swap(queue_);
        for (auto& a : active_)
            a.request->cancel_ = true;
    }
    workCv_.notify_all();
    watchCv_.notify_all();
    for (auto& request : queued) {
        // Workers leave on stopping_ without emptying the queue, so requests that never started
        // are completed here as canceled.
        HttpRequest::Outcome outcome;
        outcome.error = "canceled";
        MainThread::Post([request, outcome]() mutable { request->Complete(std::move(outcome)); },
                         "HTTP completion of " + request->Url());
    }
    // The watchdog is joined last, because workers still in a transfer rely on its stop calls to
    // end early.
    for (auto& w : workers_)
        w.join();
    watchdog_.join();
}

HttpClient& HttpClient::Current() {
    App* app = App::Current();
    if (!app) throw std::logic_error("HttpClient::Current needs a running app");
    return app->Service<HttpClient>();
}

bool HttpClient::SplitUrl(const std::string& url, std::string& origin, std::string& target) {
    auto sep = url.find("://");
    if (sep == std::string::npos) return false;
    std::string scheme = Lower(url.substr(0, sep));
    if (scheme != "http" && scheme != "https") return false;
    // Spaces and control characters are refused, so a line break cannot reach the request line. As
    // unsigned char, bytes from 0x80 up are not negative and pass this test.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    size_t hostStart = sep + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string host =
        url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // A name or password before the host is not accepted.
    if (host.empty() || host.find('@') != std::string::npos) return false;
    origin = scheme + "://" + host;
    target = hostEnd == std::string::npos ? "/" : url.substr(hostEnd);
    if (auto hash = target.find('#'); hash != std::string::npos) target.resize(hash);
    if (target.empty() || target[0] != '/') target.insert(0, "/");
    return true;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpOptions options) {
    return Start(std::make_shared<HttpRequest>(HttpRequest::Method::Get, url, std::move(options)));
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url, std::vector<HttpFormField> form,
                                                  HttpOptions options) {
    auto request = std::make_shared<HttpRequest>(HttpRequest::Method::Post, url, std::move(options));
    // Set before Start, since a worker may take the request as soon as it is queued.
    request->form_ = std::move(form);
    return Start(request);
}

// The caller gets its request back in either case. Once the client is stopping, the request is
// completed as canceled through a post, not from inside this call.
std::shared_ptr<HttpRequest> HttpClient::Start(std::shared_ptr<HttpRequest> request) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.push_back(request);
            workCv_.notify_one();
            return request;
        }
    }
    HttpRequest::Outcome outcome;
    outcome.error = "canceled";
    MainThread::Post([request, outcome]() mutable { request->Complete(std::move(outcome)); },
                     "HTTP completion of " + request->Url());
    return request;
}

void HttpClient::WorkerLoop() {
    for (;;) {
        std::shared_ptr<HttpRequest> request;
        {
            std::unique_lock lock(mutex_);
            workCv_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Checked before the queue is touched, so a stopping client starts no further request.
            // The lock is released before Run, which lets the other workers and Start go on during
            // the transfer.
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        Run(request);
    }
}

void HttpClient::WatchdogLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_ || !active_.empty()) {
        // With nothing active it sleeps until notified; otherwise it looks about every 20
        // milliseconds, which bounds how late a deadline or a cancel is noticed. After stopping_
        // is set it goes on until the active list is empty.
        if (active_.empty())
            watchCv_.wait(lock);
        else
            watchCv_.wait_for(lock, std::chrono::milliseconds(20));
        auto now = Steady::now();
        for (auto& a : active_) {
            bool late = now >= a.deadline;
            // Set before the stop, so that Run sees a timeout and not just a broken connection.
            if (late) *a.timedOut = true;
            // Repeated: a stop that lands before the socket opens has nothing to stop yet.
            if (late || a.request->CancelRequested()) {
                // Under the request's lock, so the transfer cannot end (and its client go) meanwhile.
                std::lock_guard stopLock(a.request->stopMutex_);
                if (a.request->stopper_) a.request->stopper_();
            }
        }
    }
}

namespace {

// Other 3xx codes, such as 304, are not followed; Run reports them as errors because they are not
// 2xx.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// Works out the address a redirect leads to and checks it. On false, why holds the reason and to
// may already have been written, so callers must use to only on true.
bool HttpClient::RedirectTarget(const std::string& from, const std::string& location, std::string& to,
                                std::string& why) {
    std::string origin, target;
    if (!SplitUrl(from, origin, target)) {
        why = "the address " + from + " is not http or https";
        return false;
    }
    if (location.empty()) {
        why = "the redirect names no address";
        return false;
    }
    std::string scheme = origin.substr(0, origin.find("://"));
    // Tested before the single slash, which would match too: "//h2/x" names another host and takes
    // over only the scheme.
    if (location.rfind("//", 0) == 0) {
        to = scheme + ":" + location;
    } else if (location[0] == '/') {
        to = origin + location;
    } else if (location.find("://") != std::string::npos ||
               location.find(':') < location.find_first_of("/?#")) {
        // A colon before any slash, question mark or hash also marks a scheme, so "mailto:x" comes
        // here and is then refused by SplitUrl.
        to = location;  // absolute, of some scheme
    } else {
        std::string base = target.substr(0, target.find_first_of("?#"));
        to = origin + base.substr(0, base.rfind('/') + 1) + location;
    }
    std::string nextOrigin, nextTarget;
    if (!SplitUrl(to, nextOrigin, nextTarget)) {
        why = "the redirect to " + location + " leaves http and https";
        return false;
    }
    // Going from http to https is allowed; only the way back is refused.
    if (scheme == "https" && Lower(nextOrigin).rfind("https://", 0) != 0) {
        why = "the redirect to " + location + " leaves https for http";
        return false;
    }
    return true;
}

// Carries one request from start to posted completion on a worker's thread. Each pass of the loop
// is one connection to one address; a redirect changes url and goes round again. Failures do not
// return early but leave the loop, so that the active entry is removed, the file is closed and the
// completion is posted in every such case.
void HttpClient::Run(const std::shared_ptr<HttpRequest>& request) {
    HttpRequest::Outcome outcome;
    const HttpOptions& options = request->Options();
    const bool isGet = request->GetMethod() == HttpRequest::Method::Get;
    double timeout = std::isfinite(options.timeout) && options.timeout > 0 ? options.timeout : 0.001;
    auto timedOut = std::make_shared<std::atomic<bool>>(false);
    bool tooLarge = false, writeFailed = false, toFile = false;
    std::ofstream file;
    // Taken once, so all redirects share a single time limit rather than getting a fresh one each.
    auto started = Steady::now();
    auto keepGoing = [&] { return !request->CancelRequested() && !*timedOut; };

    // A request canceled while it was queued opens no connection.
    if (request->CancelRequested()) {
        outcome.error = "canceled";
    } else {
        {
            std::lock_guard lock(mutex_);
            active_.push_back({request,
                               started + std::chrono::duration_cast<Steady::duration>(
                                             std::chrono::duration<double>(timeout)),
                               timedOut});
        }
        // The watchdog may be sleeping without a time limit, so it must be told that there is now
        // something to watch.
        watchCv_.notify_all();

        std::string url = request->Url();
        for (int redirects = 0;; ++redirects) {
            std::string origin, target;
            if (!SplitUrl(url, origin, target)) {
                outcome.error = "unsupported URL: " + url;
                break;
            }
            httplib::Client client(origin);
            // Connecting never gets longer than the whole request: a connectTimeout of 10 with a
            // timeout of 5 waits 5 seconds.
            SetTimeout(std::min(options.connectTimeout, timeout),
                       [&](time_t s, time_t us) { client.set_connection_timeout(s, us); });
            // The watchdog ends the request at its deadline; the socket time-outs are only a backstop.
            SetTimeout(timeout + 1, [&](time_t s, time_t us) { client.set_read_timeout(s, us); });
            SetTimeout(timeout + 1, [&](time_t s, time_t us) { client.set_write_timeout(s, us); });
            // Redirects are followed here, where each one is checked.
            client.set_follow_location(false);
            client.set_keep_alive(false);
            httplib::Headers headers;
            for (const auto& [name, value] : options.headers)
                headers.emplace(name, value);
            // The stopper refers to this pass's client, so it has to be cleared before that client
            // is destroyed at the end of the pass.
            request->SetStopper([&client] { client.stop(); });
            // Counted afresh for each address, so the size limit holds for each response and not
            // for their sum.
            request->received_ = 0;
            request->expected_ = 0;
            outcome.status = 0;
            outcome.body.clear();

            httplib::Result result{nullptr, httplib::Error::Unknown};
            if (isGet) {
                bool redirect = false;
                auto onResponse = [&](const httplib::Response& response) {
                    redirect = IsRedirect(response.status);
                    if (response.has_header("Content-Length")) {
                        auto length =
                            std::strtoull(response.get_header_value("Content-Length").c_str(), nullptr, 10);
                        // Text that is not a number gives 0. The size limit does not rely on this
                        // value; it counts the bytes that arrive.
                        request->expected_ = length;
                    }
                    // The file is opened only for a 2xx answer, so a redirect or an error answer
                    // leaves an existing file as it was, and an error's body goes to outcome.body
                    // instead.
                    if (!options.downloadTo.empty() && response.status >= 200 && response.status < 300) {
                        file.open(options.downloadTo, std::ios::binary | std::ios::trunc);
                        if (!file) {
                            writeFailed = true;
                            return false;
                        }
                        toFile = true;
                    }
                    return keepGoing();
                };
                auto onData = [&](const char* data, size_t size) {
                    uint64_t received = request->received_ += size;
                    // Checked before the data is stored; a body of exactly maxBodyBytes still
                    // passes.
                    if (received > options.maxBodyBytes) {
                        tooLarge = true;
                        return false;
                    }
                    // A redirect's body counts towards the limit but is thrown away.
                    if (redirect) return keepGoing();
                    if (toFile) {
                        file.write(data, static_cast<std::streamsize>(size));
                        if (!file) {
                            writeFailed = true;
                            return false;
                        }
                    } else {
                        outcome.body.append(data, size);
                    }
                    return keepGoing();
                };
                auto onProgress = [&](uint64_t, uint64_t) { return keepGoing(); };
                result = client.Get(target, headers, onResponse, onData, onProgress);
            } else {
                httplib::MultipartFormDataItems items;
                for (const auto& f : request->form_)
                    items.push_back({f.name, f.content, f.fileName, f.contentType});
                result = client.Post(target, headers, items);
            }
            // Cleared while the client still exists, so the watchdog cannot call into a destroyed
            // one.
            request->SetStopper(nullptr);
            // Catches a transfer that ended past its deadline before the watchdog next looked.
            if (Steady::now() >= started + std::chrono::duration<double>(timeout)) *timedOut = true;

            if (*timedOut || request->CancelRequested() || tooLarge || writeFailed || !result) {
                // A first guess at the reason, which the checks after the loop may replace.
                if (!result && outcome.error.empty()) outcome.error = FailureText(result.error(), origin);
                break;
            }
            outcome.status = result->status;
            outcome.headers = {};
            for (const auto& [name, value] : result->headers)
                outcome.headers.Add(name, value);
            if (!isGet) outcome.body = result->body;
            // A form goes on only where it is sent again as it was; any other redirect of it is its answer.
            bool follow =
                IsRedirect(result->status) && (isGet || result->status == 307 || result->status == 308);
            if (!follow) {
                // The status, headers and body stay in the outcome, so the receiver can still read
                // what an error answer said.
                if (result->status < 200 || result->status > 299) {
                    outcome.error = "HTTP " + std::to_string(result->status);
                    if (!result->reason.empty()) outcome.error += " " + result->reason;
                }
                break;
            }
            std::string next, why;
            // The counter holds the redirects already followed: with a limit of 5, five are
            // followed and the sixth is refused.
            if (redirects == kMaxRedirects) {
                outcome.error =
                    "more than " + std::to_string(kMaxRedirects) + " redirects from " + request->Url();
                break;
            }
            if (!RedirectTarget(url, result->get_header_value("Location"), next, why)) {
                outcome.error = "refused to follow HTTP " + std::to_string(result->status) + ": " + why;
                break;
            }
            url = next;
        }

        {
            std::lock_guard lock(mutex_);
            // Once the entry is gone the watchdog no longer sets timedOut, so the flag is settled
            // before it is read below.
            std::erase_if(active_, [&](const Active& a) { return a.request == request; });
        }
        if (file.is_open()) {
            // Closing writes out what is still buffered, so a full disk may show only here.
            file.close();
            if (!file) writeFailed = true;
        }
        // The reasons that end a transfer early come before what the connection said of it.
        if (*timedOut) {
            outcome.error = "timed out after " + Seconds(timeout) + " s";
        } else if (request->CancelRequested()) {
            outcome.error = "canceled";
        } else if (tooLarge) {
            outcome.error = "the response is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        } else if (writeFailed) {
            outcome.error = "cannot write " + options.downloadTo.string();
        }
    }

    // Removes a partial download. Since toFile is set only after the file was opened here, a file
    // that could not be opened is left alone, and a failed removal is ignored.
    if (!outcome.error.empty() && toFile) {
        std::error_code ec;
        std::filesystem::remove(options.downloadTo, ec);
    }
    // The posted function holds the request, keeping it alive until Complete has run even if the
    // caller dropped it.
    MainThread::Post(
        [request, outcome = std::move(outcome)]() mutable { request->Complete(std::move(outcome)); },
        "HTTP completion of " + request->Url());
}

}  // namespace engine
