/*
 * Runs the real HTTP client against a loopback server and the fake client against a handler, to
 * check results, threading, cancellation and the count of requests in flight. Replies reach a task
 * through the main thread's queue, so a test must drain that queue, often through Pump, before it
 * reads a result. The server's slow path counts a request and then holds it, which lets a test act
 * while the server is known to have it. Reachability is shared state that outlives a test, so both
 * fixtures switch it back on when they are destroyed.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/FakeHttpClient.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpInFlight.h"
#include "engine/net/NetworkReachability.h"
#include "engine/task/MainThread.h"
#include "engine/testing/Headless.h"

namespace {

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using eng::HttpResult;
using eng::Task;

// Drains the main thread's queue until the task is done (a safety limit turns a hang into a failure).
template <class T>
bool Pump(Task<T>& task, std::chrono::seconds limit = std::chrono::seconds(10)) {
    // A steady clock, so a change of the system time can neither cut the limit short nor stretch
    // it.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!task.IsCompleted()) {
        if (std::chrono::steady_clock::now() > end) return false;
        eng::MainThread::Drain();
        // The reply is produced on another thread, so the loop gives way for a moment instead of
        // spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A loopback server on a free port; slow handlers wait until the fixture releases them.
class LocalServer {
public:
    // Registers the handlers before the server thread starts and returns only once the server is
    // running, so a test can send its first request at once.
    LocalServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Test", "yes");
            res.set_content("hi there", "text/plain");
        });
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.set_content(req.method + "|" + req.get_header_value("X-Token") + "|" +
                                req.get_header_value("Content-Type") + "|" + req.body,
                            "text/plain");
        });
        server_.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            // The server does not read bodies of GET requests; the announced length shows it was sent.
            res.set_content(req.method + "|" + req.get_header_value("Content-Length"), "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test that sees the count rise knows the request has
            // arrived and is being held.
            ++hits;
            std::unique_lock lock(mutex_);
            // The predicate covers a release that came before this wait began as well as spurious
            // wake-ups. Without a release the handler still answers after 20 s, which is longer
            // than the tests are willing to wait for a reply.
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // Binding happens here, before the thread starts, so the port is known by the time Url is
        // used.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Listening blocks until the server is stopped, so it needs a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: held handlers are released first, since shutting down would otherwise
    // have to wait for them, then the server stops listening, and only then can its thread be
    // joined.
    ~LocalServer() {
        {
            // The flag changes under the mutex, so a handler that has just found it false cannot
            // miss the notification before it starts to wait.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Raised on the server's threads while the test thread reads it, hence atomic.
    std::atomic<int> hits{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A loopback port that was free a moment ago: nothing listens there.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system to pick a free one;
    // getsockname then tells which it was. The socket is bound but never listens.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The address holds the port in network byte order, while the URL needs it in the host's
    // order.
    return ntohs(addr.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    ~HttpClientTest() override { eng::NetworkReachability::SetReachable(true); }
    // Declared before the client, so it is destroyed after it: the server still runs while the
    // client shuts down.
    LocalServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, GetGivesStatusTextAndHeaders) {
    auto t = client.Get(server.Url("/hello"));
    ASSERT_TRUE(Pump(t));
    HttpResponse r = t.GetResult();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_EQ(r.code, 200);
    EXPECT_EQ(r.text, "hi there");
    // The server sent the name as X-Test, so the lookup has to ignore case.
    EXPECT_EQ(r.Header("x-test"), "yes");
    EXPECT_TRUE(r.error.empty());
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
    auto t = client.Post(server.Url("/echo"), R"({"a":1})",
                         {{"X-Token", "abc"}, {"Content-Type", "application/json;charset=utf-8"}});
    ASSERT_TRUE(Pump(t));
    EXPECT_EQ(t.GetResult().text, "POST|abc|application/json;charset=utf-8|{\"a\":1}");
}

TEST_F(HttpClientTest, GetCanCarryARawBody) {
    HttpRequest req;
    req.url = server.Url("/echo");
    req.body = "payload";
    auto t = client.Send(req);
    ASSERT_TRUE(Pump(t));
    // The server reports the announced length, and "payload" is 7 bytes long.
    EXPECT_EQ(t.GetResult().text, "GET|7");
}

TEST_F(HttpClientTest, RedirectsAreFollowed) {
    auto t = client.Get(server.Url("/moved"));
    ASSERT_TRUE(Pump(t));
    // The code is that of the final page, not the redirect's own 3xx status.
    EXPECT_EQ(t.GetResult().code, 200);
    EXPECT_EQ(t.GetResult().text, "hi there");
}

TEST_F(HttpClientTest, FailuresComeBackAsResponsesNeverAsExceptions) {
    const int closedPort = ClosedPort();
    struct Case {
        const char* name;
        HttpRequest request;
        HttpResult result;
        int code;
        const char* text;
    };
    auto make = [](std::string url, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000),
                   eng::HttpHeaders headers = {}) {
        HttpRequest r;
        r.url = std::move(url);
        r.timeout = timeout;
        r.headers = std::move(headers);
        return r;
    };
    const Case cases[] = {
        {"status 404 keeps code and text", make(server.Url("/missing")), HttpResult::ProtocolError, 404,
         "no such thing"},
        {"nothing listening", make("http://127.0.0.1:" + std::to_string(closedPort) + "/"), HttpResult::ConnectionError,
         0, ""},
        {"no reply in time", make(server.Url("/slow"), std::chrono::milliseconds(200)), HttpResult::Timeout, 0, ""},
        {"header with a line break", make(server.Url("/echo"), std::chrono::milliseconds(1000), {{"X", "a\r\nY: b"}}),
         HttpResult::InvalidRequest, 0, ""},
        {"not http", make("file:///etc/passwd"), HttpResult::InvalidRequest, 0, ""},
        {"empty url", make(""), HttpResult::InvalidRequest, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = client.Send(c.request);
        ASSERT_TRUE(Pump(t));
        // A failed request still completes its task normally; the reason is in the response, so a
        // caller needs no exception handling for it.
        ASSERT_FALSE(t.IsFaulted());
        HttpResponse r = t.GetResult();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.result, c.result) << eng::HttpResultName(r.result) << ": " << r.error;
        // The code stays 0 when no HTTP response arrived at all; of these cases only the 404 has
        // one.
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.text, c.text);
        EXPECT_FALSE(r.error.empty());
    }
    // The 404 path does not count hits, but the request with the line break in its header aims at
    // /echo, which does, so sending it anyway would make this 2.
    EXPECT_EQ(server.hits.load(), 1) << "only the timed-out request reached the server";
}

TEST_F(HttpClientTest, OfflineSendsNothing) {
    eng::NetworkReachability::SetReachable(false);
    auto t = client.Post(server.Url("/echo"), "x");
    ASSERT_TRUE(Pump(t));
    EXPECT_EQ(t.GetResult().result, HttpResult::ConnectionError);
    EXPECT_EQ(server.hits.load(), 0);

    eng::NetworkReachability::SetReachable(true);
    // The same client and address work again, so the earlier refusal leaves nothing behind in the
    // client.
    auto again = client.Post(server.Url("/echo"), "x");
    ASSERT_TRUE(Pump(again));
    EXPECT_TRUE(again.GetResult().ok);
}

TEST_F(HttpClientTest, CancellationEndsTheWaitWhileTheServerStillHoldsTheRequest) {
    eng::CancellationTokenSource cts;
    HttpRequest req;
    req.url = server.Url("/slow");
    // Longer than the 5 s allowed below, so the wait cannot end through the request's own timeout.
    req.timeout = std::chrono::seconds(30);
    auto t = client.Send(req, cts.Token());
    while (server.hits.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Shows that the task is still open with the queue drained, so what completes it later is the
    // cancellation.
    eng::MainThread::Drain();
    EXPECT_FALSE(t.IsCompleted());
    cts.Cancel();
    // The handler would hold the request for up to 20 s, so finishing within 5 s means the client
    // did not wait for the server.
    ASSERT_TRUE(Pump(t, std::chrono::seconds(5)));
    EXPECT_EQ(t.GetResult().result, HttpResult::Canceled);

    // The client still works afterwards.
    auto next = client.Get(server.Url("/hello"));
    ASSERT_TRUE(Pump(next));
    EXPECT_TRUE(next.GetResult().ok);
}

TEST_F(HttpClientTest, RepliesResumeOnTheMainThreadAndNeverInsideSend) {
    auto mainId = std::this_thread::get_id();
    std::optional<std::thread::id> resumedOn;
    // The coroutine reaches its captures through the lambda object, which therefore has to stay
    // alive until the task is done; calling a temporary lambda would leave them dangling.
    auto body = [&]() -> Task<void> {
        HttpResponse r = co_await client.Get(server.Url("/hello"));
        resumedOn = std::this_thread::get_id();
        EXPECT_TRUE(r.ok);
    };
    auto t = body();
    ASSERT_TRUE(Pump(t));
    // An optional that was never set compares unequal to any thread id, so this also fails if the
    // body did not resume.
    EXPECT_EQ(resumedOn, mainId);

    eng::NetworkReachability::SetReachable(false);
    // Checked before anything is drained: a caller must be able to rely on its code after Send
    // running before the reply, even when the answer is known at once.
    auto instant = client.Get(server.Url("/hello"));
    EXPECT_FALSE(instant.IsCompleted()) << "even an off-line failure arrives through the main thread's queue";
    ASSERT_TRUE(Pump(instant));
}

TEST_F(HttpClientTest, ClosingTheClientEndsWhatIsInFlight) {
    // A client of its own, so that it can be destroyed in the middle of a request.
    auto early = std::make_unique<HttpClient>();
    HttpRequest req;
    req.url = server.Url("/slow");
    req.timeout = std::chrono::seconds(30);
    auto t = early->Send(req);
    while (server.hits.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    early.reset();
    ASSERT_TRUE(Pump(t, std::chrono::seconds(5)));
    // Closing reads as a lost connection, unlike cancelling through a token, which gives Canceled.
    EXPECT_EQ(t.GetResult().result, HttpResult::ConnectionError);
}

TEST_F(HttpClientTest, AFireAndForgetRequestFinishesOnItsOwn) {
    bool done = false;
    auto body = [&]() -> Task<void> {
        co_await client.Get(server.Url("/hello"));
        done = true;
    };
    body().Forget();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The task was given away, so the flag is all there is to watch. It needs no lock, because the
    // body resumes inside Drain, on this same thread.
    while (!done && std::chrono::steady_clock::now() < end) {
        eng::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(done);
}

// A headless run holds its frames on this count, so an exchange that leaves it early skips a reply and one
// that never leaves it stalls every frame after.
TEST_F(HttpClientTest, AnExchangeCountsAsInFlightUntilItsReplyIsPostedHoweverItEnds) {
    using eng::HttpInFlight;
    constexpr auto kSoon = std::chrono::seconds(10);
    // The exact counts below hold only if no request from earlier is still out.
    ASSERT_TRUE(HttpInFlight::WaitUntilNone(kSoon));
    auto slow = [&](std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        HttpRequest r;
        r.url = server.Url("/slow");
        r.timeout = timeout;
        return r;
    };
    // The caller has to read the hit count before it sends; read afterwards, it could already
    // include the request, and this loop would wait for one that never comes.
    auto held = [&](int hitsBefore) {
        while (server.hits.load() == hitsBefore) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    {
        SCOPED_TRACE("answered: out until the reply is queued, which the next drain then delivers");
        auto t = client.Get(server.Url("/hello"));
        ASSERT_TRUE(HttpInFlight::WaitUntilNone(kSoon));
        // The count is back at zero, yet the task is open: the reply is in the queue and nothing
        // has drained it.
        EXPECT_FALSE(t.IsCompleted());
        eng::MainThread::Drain();
        ASSERT_TRUE(t.IsCompleted());
        EXPECT_TRUE(t.GetResult().ok);
    }
    {
        SCOPED_TRACE("failed: nothing listening, and a timeout");
        auto refused = client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
        auto late = client.Send(slow(std::chrono::milliseconds(200)));
        ASSERT_TRUE(HttpInFlight::WaitUntilNone(kSoon));
        // One drain is enough for both, since each reply was queued before its exchange left the
        // count.
        eng::MainThread::Drain();
        ASSERT_TRUE(refused.IsCompleted() && late.IsCompleted());
        EXPECT_EQ(refused.GetResult().result, HttpResult::ConnectionError);
        EXPECT_EQ(late.GetResult().result, HttpResult::Timeout);
    }
    {
        SCOPED_TRACE("refused before sending: never out");
        eng::NetworkReachability::SetReachable(false);
        auto offline = client.Get(server.Url("/hello"));
        // Switched back right after the call, so the offline answer has to be decided inside Get
        // and not when the queue is drained.
        eng::NetworkReachability::SetReachable(true);
        auto invalid = client.Get("file:///etc/passwd");
        EXPECT_EQ(HttpInFlight::Count(), 0);
        ASSERT_TRUE(Pump(offline) && Pump(invalid));
    }
    {
        SCOPED_TRACE("cancelled while the server holds it");
        eng::CancellationTokenSource cts;
        const int before = server.hits.load();
        auto t = client.Send(slow(), cts.Token());
        held(before);
        // Gives false when the time runs out with something still in flight.
        EXPECT_FALSE(HttpInFlight::WaitUntilNone(std::chrono::milliseconds(50)));
        EXPECT_EQ(HttpInFlight::Count(), 1);
        cts.Cancel();
        eng::MainThread::Drain();
        // The count has to reach zero within 10 s although the server may hold the request for 20
        // s, so cancelling must end the exchange itself and not just the caller's wait.
        ASSERT_TRUE(HttpInFlight::WaitUntilNone(kSoon));
        ASSERT_TRUE(Pump(t));
        EXPECT_EQ(t.GetResult().result, HttpResult::Canceled);
    }
    {
        SCOPED_TRACE("abandoned: the awaiting frame freed with its scene while the server holds it");
        const int before = server.hits.load();
        {
            eng::testing::HeadlessScene scene;
            auto body = [&]() -> Task<void> { co_await client.Send(slow()); };
            body().Forget();
            held(before);
            EXPECT_EQ(HttpInFlight::Count(), 1);
        }
        // Nobody cancelled and the timeout is 30 s, so freeing the waiting frame has to be what
        // ends the exchange this early.
        ASSERT_TRUE(HttpInFlight::WaitUntilNone(kSoon));
        // Delivers whatever was posted for the freed frame, which must not be resumed.
        eng::MainThread::Drain();
    }
    {
        SCOPED_TRACE("the client closed with two held by the server or still queued");
        auto closing = std::make_unique<HttpClient>();
        const int before = server.hits.load();
        auto first = closing->Send(slow());
        held(before);
        // Sent once the first is known to be held. Whether this one also reaches the server or
        // waits in the client is left open, so the test does not wait for its arrival; the count
        // includes it either way.
        auto second = closing->Send(slow());
        EXPECT_EQ(HttpInFlight::Count(), 2);
        closing.reset();
        EXPECT_EQ(HttpInFlight::Count(), 0) << "closing waits for its worker, which posts every reply it owes";
        ASSERT_TRUE(Pump(first) && Pump(second));
        EXPECT_EQ(first.GetResult().result, HttpResult::ConnectionError);
        EXPECT_EQ(second.GetResult().result, HttpResult::ConnectionError);
    }
}

class FakeHttpClientTest : public ::testing::Test {
protected:
    ~FakeHttpClientTest() override { eng::NetworkReachability::SetReachable(true); }
};

TEST_F(FakeHttpClientTest, AnswersFromItsHandlerAsynchronouslyAndRecordsRequests) {
    eng::FakeHttpClient fake([](const HttpRequest& r) { return eng::FakeHttpClient::Reply(200, "got " + r.body); });
    auto t = fake.Post("https://example.invalid/x", "b", {{"K", "V"}});
    // The fake could answer at once but goes through the queue like the real client, so code under
    // test meets the same order of events.
    EXPECT_FALSE(t.IsCompleted());
    eng::MainThread::Drain();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.GetResult().text, "got b");
    ASSERT_EQ(fake.Requests().size(), 1u);
    EXPECT_EQ(fake.Requests()[0].method, eng::HttpMethod::Post);
    EXPECT_EQ(fake.Requests()[0].headers[0].first, "K");

    // The status alone decides the rest: 500 gives a response that is not ok and a ProtocolError.
    auto missing = eng::FakeHttpClient::Reply(500, "oops");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.result, HttpResult::ProtocolError);
}

TEST_F(FakeHttpClientTest, ManualModeHoldsRepliesAndCancellationStillWins) {
    eng::FakeHttpClient fake([](const HttpRequest&) { return eng::FakeHttpClient::Reply(200, "ok"); });
    fake.SetManual(true);
    eng::CancellationTokenSource cts;
    auto held = fake.Get("https://example.invalid/a");
    auto canceled = fake.Get("https://example.invalid/b", {}, cts.Token());
    // In manual mode a drain delivers nothing; both requests stay held until they are released or
    // cancelled.
    eng::MainThread::Drain();
    EXPECT_FALSE(held.IsCompleted());
    EXPECT_EQ(fake.HeldCount(), 2u);
    cts.Cancel();
    eng::MainThread::Drain();
    ASSERT_TRUE(canceled.IsCompleted());
    EXPECT_EQ(canceled.GetResult().result, HttpResult::Canceled);
    // Releasing only queues the replies, so a drain has to follow before the task completes.
    fake.ReleaseAll();
    eng::MainThread::Drain();
    ASSERT_TRUE(held.IsCompleted());
    EXPECT_EQ(held.GetResult().text, "ok");
    EXPECT_EQ(canceled.GetResult().result, HttpResult::Canceled) << "the late reply is ignored";
}

TEST_F(FakeHttpClientTest, OfflineFailsWithoutAskingTheHandler) {
    int asked = 0;
    eng::FakeHttpClient fake([&](const HttpRequest&) {
        ++asked;
        return eng::FakeHttpClient::Reply(200, "");
    });
    eng::NetworkReachability::SetReachable(false);
    auto t = fake.Get("https://example.invalid/");
    eng::MainThread::Drain();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.GetResult().result, HttpResult::ConnectionError);
    EXPECT_EQ(asked, 0);
}

TEST_F(FakeHttpClientTest, AReplyForATaskFreedWithItsSceneIsDropped) {
    eng::FakeHttpClient fake([](const HttpRequest&) { return eng::FakeHttpClient::Reply(200, "late"); });
    // Holding the reply makes sure the body is still waiting when its scene is torn down.
    fake.SetManual(true);
    bool resumed = false;
    {
        eng::testing::HeadlessScene scene;
        auto body = [&]() -> Task<void> {
            co_await fake.Get("https://example.invalid/");
            resumed = true;
        };
        body().Forget();
    }  // the scene's teardown frees the waiting frame
    fake.ReleaseAll();
    eng::MainThread::Drain();
    EXPECT_FALSE(resumed);
}

TEST_F(FakeHttpClientTest, CurrentClientCanBeReplacedAndRestored) {
    auto fake = std::make_shared<eng::FakeHttpClient>();
    // Gives back the client that was current before, which is what restores it below.
    auto before = eng::IHttpClient::SetCurrent(fake);
    EXPECT_EQ(&eng::IHttpClient::Current(), fake.get());
    eng::IHttpClient::SetCurrent(before);
    EXPECT_NE(&eng::IHttpClient::Current(), fake.get());
}

}  // namespace
