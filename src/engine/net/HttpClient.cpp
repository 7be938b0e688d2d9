/*
 * Performs HTTP requests with libcurl on a background thread and hands each reply back through an
 * exchange that the calling coroutine awaits. Send runs Precheck, creates the Worker for the first
 * request that passes, and queues the request with Submit. The worker's loop takes over the queue,
 * starts transfers, drops cancelled ones, lets curl make progress and posts results, then sleeps
 * until there is socket activity or a wakeup. The mutex covers only the queue and the stop flag;
 * cancellation reaches the worker through a flag in the exchange.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpExchange.h"
#include "engine/net/HttpInFlight.h"

namespace eng {
namespace {

constexpr long kMaxRedirects = 5;
// Upper bound on one sleep of the worker; new requests, cancellations and shutdown cut it short
// with curl_multi_wakeup.
constexpr int kIdlePollMs = 1000;
constexpr std::chrono::milliseconds kDefaultTimeout{10000};

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Trim(std::string_view s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == s.npos) return {};
    auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

}  // namespace

// Owns the libcurl multi handle and the thread that drives it. Requests come in through a locked queue;
// replies leave through MainThread::Post. The transfers themselves are touched by the worker thread only.
class HttpClient::Worker {
public:
    Worker() : multi_(curl_multi_init()), thread_([this] { Run(); }) {}

    // The order matters: the flag is set before the wakeup so the worker sees it, and the multi
    // handle is freed only after the thread, which uses it until its last step, has ended.
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Submit(HttpRequest request, std::shared_ptr<net_detail::HttpExchange> exchange) {
        {
            std::lock_guard lock(mutex_);
            // The ticket is taken here, not in Start, so a request already counts as in flight
            // while it waits in the queue.
            incoming_.push_back({std::move(request), std::move(exchange), HttpInFlight::Begin()});
        }
        // A wakeup sent while the worker is not polling is remembered by curl and ends the next
        // poll at once, so a request cannot be slept through.
        curl_multi_wakeup(multi_);
    }

    void Wake() { curl_multi_wakeup(multi_); }

private:
    struct Pending {
        HttpRequest request;
        std::shared_ptr<net_detail::HttpExchange> exchange;
        HttpInFlight::Ticket ticket;
    };

    // curl keeps raw pointers to this object, its error buffer and the request body, so a Transfer
    // must stay at one address while it runs; active_ therefore holds it by unique_ptr.
    struct Transfer {
        HttpRequest request;
        std::shared_ptr<net_detail::HttpExchange> exchange;
        HttpInFlight::Ticket ticket;
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        std::string text;
        HttpHeaders headers;
        bool tooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        ~Transfer() {
            // The easy handle goes first because it still refers to the header list. By then it
            // must already have been removed from the multi handle.
            if (easy) curl_easy_cleanup(easy);
            curl_slist_free_all(headerList);
        }
    };

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        const std::size_t cap = t->request.maxReplyBytes ? t->request.maxReplyBytes : kMaxReplyBytes;
        // A chunk that would pass the cap is rejected whole: with a cap of 100 and 90 bytes held,
        // 20 more are refused and none of them is stored.
        if (t->text.size() + n > cap) {
            t->tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        t->text.append(data, n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        std::string_view line(data, n);
        if (line.starts_with("HTTP/")) {
            t->headers.clear();  // a new reply starts (a redirect or an interim 100)
        } else if (auto colon = line.find(':'); colon != line.npos) {
            // Only the first colon splits, so "Host: a:80" yields "Host" and "a:80". Lines without
            // a colon, like the blank one that ends the headers, are ignored.
            t->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return n;
    }

    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        // A non-zero result makes curl abort the transfer, and Finish then finds the cancel flag
        // set and reports Canceled.
        return t->exchange->cancel.load() ? 1 : 0;
    }

    void Start(Pending& p) {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(p.request);
        t->exchange = std::move(p.exchange);
        t->ticket = std::move(p.ticket);
        // Cancelled while still queued: answered without creating a curl handle. Post can be used
        // this early because it needs only the exchange and the ticket.
        if (t->exchange->cancel.load()) {
            Post(*t, HttpResponse::Failure(HttpResult::Canceled, "request canceled"));
            return;
        }
        t->easy = curl_easy_init();
        if (!t->easy) {
            Post(*t, HttpResponse::Failure(HttpResult::ConnectionError, "could not create a transfer"));
            return;
        }
        CURL* e = t->easy;
        const HttpRequest& r = t->request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // The same restriction applies to redirects, so a server cannot send the client on to
        // another scheme such as file.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        // Keeps curl from using signals for its timeouts, which is unsuitable in a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // A zero or negative timeout falls back to the default of 10 seconds, so no request runs
        // without a limit.
        auto timeout = r.timeout.count() > 0 ? r.timeout : kDefaultTimeout;
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
        if (r.connectTimeout.count() > 0)
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeout.count()));
        if (!r.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Plumora");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        // Progress reporting is off by default in curl; without this line OnProgress would never
        // be called.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Worker::OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

        if (r.method == HttpMethod::Post || !r.body.empty()) {
            // The explicit size lets a body contain zero bytes. curl does not copy the body, which
            // stays valid because the Transfer owns the request.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
            // Setting a body switches curl to POST, so a GET that carries one needs its method
            // name put back.
            if (r.method == HttpMethod::Get) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "GET");
        }
        // No "Expect: 100-continue" round trip before a body.
        t->headerList = curl_slist_append(t->headerList, "Expect:");
        for (const auto& [name, value] : r.headers) {
            // curl reads "Name:" as an order to leave the header out; "Name;" is its form for
            // sending a header with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            t->headerList = curl_slist_append(t->headerList, line.c_str());
        }
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

        // On failure the handle never joined the multi handle, so letting the Transfer go out of
        // scope is enough to free it.
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            Post(*t, HttpResponse::Failure(HttpResult::ConnectionError, "could not start the transfer"));
            return;
        }
        active_.push_back(std::move(t));
    }

    // Must run before Remove, because it reads the status from the easy handle and moves data out
    // of the Transfer. The cancel and size checks come before the curl codes, since curl reports
    // those cases only as a generic abort or write error.
    void Finish(Transfer& t, CURLcode code) {
        HttpResponse r;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.code = static_cast<int>(status);
        r.headers = std::move(t.headers);
        // curl does not fill the buffer for every error, so the general text for the code serves
        // as a fallback.
        std::string detail = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
        if (code == CURLE_OK) {
            r.text = std::move(t.text);
            // Anything below 400 is a success, including a 302 that the request asked not to
            // follow.
            if (r.code >= 400) {
                r.result = HttpResult::ProtocolError;
                r.error = "HTTP " + std::to_string(r.code);
            } else {
                r.result = HttpResult::Success;
                r.ok = true;
            }
        } else if (t.exchange->cancel.load()) {
            r = HttpResponse::Failure(HttpResult::Canceled, "request canceled");
        } else if (t.tooLarge) {
            const std::size_t cap = t.request.maxReplyBytes ? t.request.maxReplyBytes : kMaxReplyBytes;
            r = HttpResponse::Failure(HttpResult::DataProcessingError,
                                      "reply larger than " + std::to_string(cap) + " bytes");
            // Failure replaced the whole response, so the status the server did send is put back.
            r.code = static_cast<int>(status);
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r = HttpResponse::Failure(HttpResult::Timeout, "request timeout: " + detail);
        } else if (code == CURLE_BAD_CONTENT_ENCODING) {
            r = HttpResponse::Failure(HttpResult::DataProcessingError, detail);
            r.code = static_cast<int>(status);
        } else {
            r = HttpResponse::Failure(HttpResult::ConnectionError, detail);
        }
        Post(t, std::move(r));
    }

    // The exchange leaves the in-flight count only once its reply is in the main thread's queue.
    static void Post(Transfer& t, HttpResponse r) {
        net_detail::PostComplete(t.exchange, std::move(r));
        t.ticket.Release();
    }

    void Remove(std::vector<std::unique_ptr<Transfer>>::iterator it) {
        // Detached before the erase, since erasing destroys the Transfer and with it the easy
        // handle.
        curl_multi_remove_handle(multi_, (*it)->easy);
        active_.erase(it);
    }

    void Run() {
        for (;;) {
            std::vector<Pending> batch;
            bool stopping;
            {
                std::lock_guard lock(mutex_);
                // Swapping the queue out keeps the lock short: Submit never has to wait while curl
                // is working.
                batch.swap(incoming_);
                stopping = stop_;
            }
            // Both the requests just taken from the queue and the running transfers get a failure,
            // so no caller is left waiting after shutdown.
            if (stopping) {
                auto failure = HttpResponse::Failure(HttpResult::ConnectionError, "HTTP client shut down");
                for (auto& p : batch) {
                    net_detail::PostComplete(p.exchange, failure);
                    p.ticket.Release();
                }
                while (!active_.empty()) {
                    Post(*active_.back(), failure);
                    Remove(active_.end() - 1);
                }
                return;
            }
            for (auto& p : batch) Start(p);

            // Cancelled transfers are answered here right after a Wake, without waiting for curl
            // to call OnProgress.
            for (auto it = active_.begin(); it != active_.end();) {
                if ((*it)->exchange->cancel.load()) {
                    Post(**it, HttpResponse::Failure(HttpResult::Canceled, "request canceled"));
                    curl_multi_remove_handle(multi_, (*it)->easy);
                    it = active_.erase(it);
                } else {
                    ++it;
                }
            }

            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            // The message belongs to curl and becomes invalid once its handle is removed, so its
            // result is passed to Finish before Remove is called.
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = std::find_if(active_.begin(), active_.end(),
                                       [&](const auto& t) { return t->easy == msg->easy_handle; });
                if (it == active_.end()) continue;
                Finish(**it, msg->data.result);
                Remove(it);
            }
            curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
        }
    }

    CURLM* multi_;
    std::mutex mutex_;
    std::vector<Pending> incoming_;
    bool stop_ = false;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::thread thread_;  // last: starts once everything above exists
};

HttpClient::HttpClient() { GlobalInit(); }

// Releasing the last reference to the worker runs its destructor, which blocks until the thread
// has failed all outstanding requests and ended.
HttpClient::~HttpClient() = default;

Task<HttpResponse> HttpClient::Send(HttpRequest request, CancellationToken token) {
    auto exchange = std::make_shared<net_detail::HttpExchange>();
    HttpResponse early;
    if (net_detail::Precheck(request, token, early)) {
        net_detail::PostComplete(exchange, std::move(early));
    } else {
        // Created on demand, so a client that sends nothing starts no thread.
        if (!worker_) worker_ = std::make_shared<Worker>();
        // The exchange holds only a weak reference. A strong one would let the worker's own
        // transfers keep it alive; this way a cancellation after the client is gone does nothing.
        std::weak_ptr<Worker> weak = worker_;
        // Set before Submit, because from then on the worker thread shares the exchange.
        exchange->onCancel = [weak] {
            if (auto w = weak.lock()) w->Wake();
        };
        worker_->Submit(std::move(request), exchange);
        if (token.CanBeCanceled()) net_detail::WatchCancellation(exchange, std::move(token));
    }
    co_return co_await net_detail::HttpExchangeAwaiter(exchange);
}

}  // namespace eng
