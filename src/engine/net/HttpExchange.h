#pragma once
#include <atomic>
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/net/HttpMessage.h"
#include "engine/task/CancellationToken.h"

namespace eng::net_detail {

// One request in flight, shared by the awaiting task, the cancellation watch and the transport.
// Everything but `cancel` is touched on the main thread only.
struct HttpExchange {
    std::coroutine_handle<> waiter;
    bool finished = false;   // the response is set; the waiter was (or is being) resumed
    bool abandoned = false;  // the awaiting frame was destroyed before the reply came
    HttpResponse response;
    std::atomic<bool> cancel{false};  // read by the transport on its own thread
    std::function<void()> onCancel;   // main thread; tells the transport to look at `cancel` now
};

// Main thread: sets the response and resumes the waiter; later completions are ignored.
void Complete(const std::shared_ptr<HttpExchange>& exchange, HttpResponse response);
// Any thread: Complete from the main thread's queue.
void PostComplete(std::shared_ptr<HttpExchange> exchange, HttpResponse response);
// Main thread: checks the token at every drain of the main thread's queue until the exchange finishes.
void WatchCancellation(std::shared_ptr<HttpExchange> exchange, CancellationToken token);

struct HttpExchangeAwaiter {
    std::shared_ptr<HttpExchange> exchange;

    HttpExchangeAwaiter(std::shared_ptr<HttpExchange> e) : exchange(std::move(e)) {}  // NOLINT
    HttpExchangeAwaiter(const HttpExchangeAwaiter&) = delete;
    HttpExchangeAwaiter& operator=(const HttpExchangeAwaiter&) = delete;
    ~HttpExchangeAwaiter() {
        // Destroyed while suspended: the frame is gone, so a late reply must not resume it.
        if (exchange && !exchange->finished) {
            exchange->abandoned = true;
            exchange->cancel = true;
            if (exchange->onCancel) exchange->onCancel();
        }
    }
    bool await_ready() const noexcept { return exchange->finished; }
    void await_suspend(std::coroutine_handle<> h) noexcept { exchange->waiter = h; }
    HttpResponse await_resume() { return std::move(exchange->response); }
};

}  // namespace eng::net_detail

namespace eng::net_detail {
// Why a request is refused before sending (empty when it may go out).
std::string Refusal(const HttpRequest& request);
// The answer for a request that does not go out: refused, off-line or already cancelled; none otherwise.
bool Precheck(const HttpRequest& request, const CancellationToken& token, HttpResponse& out);
}  // namespace eng::net_detail
