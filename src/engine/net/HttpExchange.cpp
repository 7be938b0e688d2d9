/*
 * Settles each request's exchange once on the main thread, whichever comes first: a reply brought
 * in by PostComplete or a cancelled token seen by WatchCancellation. Both end in Complete, where
 * the `finished` flag turns the later one into a no-op. Refusal and Precheck work earlier,
 * answering a request that must not go out at all.
 */
#include "engine/net/HttpExchange.h"

#include "engine/core/Ascii.h"
#include "engine/net/NetworkReachability.h"
#include "engine/task/MainThread.h"

namespace eng::net_detail {

void Complete(const std::shared_ptr<HttpExchange>& exchange, HttpResponse response) {
    // `finished` is set before the waiter resumes, because the resumed task may destroy its
    // awaiter, whose destructor would otherwise mark the exchange abandoned and cancel it.
    if (exchange->finished) return;
    exchange->finished = true;
    exchange->response = std::move(response);
    exchange->onCancel = nullptr;
    // With no waiter yet, the response just stays in the exchange: await_ready then sees
    // `finished` and the task does not suspend. An abandoned exchange still holds the handle of a
    // destroyed frame, so it must not be resumed.
    if (exchange->waiter && !exchange->abandoned) exchange->waiter.resume();
}

void PostComplete(std::shared_ptr<HttpExchange> exchange, HttpResponse response) {
    MainThread::Post([exchange = std::move(exchange), response = std::move(response)]() mutable {
        Complete(exchange, std::move(response));
    });
}

void WatchCancellation(std::shared_ptr<HttpExchange> exchange, CancellationToken token) {
    MainThread::Post([exchange = std::move(exchange), token = std::move(token)]() mutable {
        if (exchange->finished || exchange->abandoned) return;
        if (token.IsCancellationRequested()) {
            // The flag goes up before onCancel, so a transport prompted by the call already finds
            // it set.
            exchange->cancel = true;
            if (exchange->onCancel) exchange->onCancel();
            Complete(exchange, HttpResponse::Failure(HttpResult::Canceled, "request canceled"));
            return;
        }
        // Posts itself again instead of looping, which leaves the main thread free between looks;
        // the chain ends once the exchange is finished or abandoned.
        WatchCancellation(std::move(exchange), std::move(token));
    });
}

namespace {
// The length 3 is explicit because a view made from the bare literal would stop at the NUL and
// miss it.
bool HasLineBreakOrNul(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos; }
}  // namespace

std::string Refusal(const HttpRequest& request) {
    if (request.url.empty()) return "empty URL";
    if (!Ascii::StartsWithIgnoreCase(request.url, "http://") && !Ascii::StartsWithIgnoreCase(request.url, "https://"))
        return "only http and https URLs are allowed";
    if (HasLineBreakOrNul(request.url) || request.url.find(' ') != std::string::npos) return "malformed URL";
    for (const auto& [name, value] : request.headers) {
        // A line break in a name or value would start a new header line. Such a name is shown as
        // "?", which keeps the break out of the error text.
        if (name.empty() || name.find(':') != std::string::npos || name.find(' ') != std::string::npos ||
            HasLineBreakOrNul(name) || HasLineBreakOrNul(value))
            return "invalid request header \"" + (HasLineBreakOrNul(name) ? std::string("?") : name) + "\"";
    }
    return {};
}

// The order decides the answer when several apply: a malformed request is InvalidRequest even when
// off-line or cancelled. `out` is left untouched when this returns false.
bool Precheck(const HttpRequest& request, const CancellationToken& token, HttpResponse& out) {
    if (std::string why = Refusal(request); !why.empty()) {
        out = HttpResponse::Failure(HttpResult::InvalidRequest, std::move(why));
        return true;
    }
    if (!NetworkReachability::IsReachable()) {
        out = HttpResponse::Failure(HttpResult::ConnectionError, "network unreachable (off-line)");
        return true;
    }
    if (token.IsCancellationRequested()) {
        out = HttpResponse::Failure(HttpResult::Canceled, "request canceled");
        return true;
    }
    return false;
}

}  // namespace eng::net_detail
