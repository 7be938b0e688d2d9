/*
 * Answers requests from a handler and delivers the replies through the same exchange and
 * PostComplete path as HttpClient. Send records the request, runs Precheck and only then asks the
 * handler; in manual mode the finished reply waits in held_ until ReleaseAll or the destructor
 * posts a completion.
 */
#include "engine/net/FakeHttpClient.h"

#include "engine/net/HttpExchange.h"

namespace eng {

struct FakeHttpClient::Held {
    std::shared_ptr<net_detail::HttpExchange> exchange;
    HttpResponse response;
};

FakeHttpClient::FakeHttpClient(Handler handler) : handler_(std::move(handler)) {}

FakeHttpClient::~FakeHttpClient() {
    // Completes what is still held, so that no caller stays suspended on a reply that can no
    // longer come.
    for (auto& h : held_)
        net_detail::PostComplete(h->exchange,
                                 HttpResponse::Failure(HttpResult::ConnectionError, "HTTP client shut down"));
}

void FakeHttpClient::SetHandler(Handler handler) { handler_ = std::move(handler); }
void FakeHttpClient::SetManual(bool manual) { manual_ = manual; }

void FakeHttpClient::ReleaseAll() {
    auto held = std::move(held_);
    held_.clear();
    for (auto& h : held) net_detail::PostComplete(h->exchange, std::move(h->response));
}

HttpResponse FakeHttpClient::Reply(int code, std::string text) {
    HttpResponse r;
    r.code = code;
    r.text = std::move(text);
    // A code of 0 or below also counts as a failure.
    r.ok = code > 0 && code < 400;
    r.result = r.ok ? HttpResult::Success : HttpResult::ProtocolError;
    if (!r.ok) r.error = "HTTP " + std::to_string(code);
    return r;
}

Task<HttpResponse> FakeHttpClient::Send(HttpRequest request, CancellationToken token) {
    requests_.push_back(request);
    auto exchange = std::make_shared<net_detail::HttpExchange>();
    HttpResponse early;
    if (net_detail::Precheck(request, token, early)) {
        net_detail::PostComplete(exchange, std::move(early));
    } else {
        // The handler runs during Send even in manual mode; only the delivery of its reply is held
        // back.
        HttpResponse reply = handler_ ? handler_(request) : Reply(404, "");
        if (manual_)
            held_.push_back(std::make_shared<Held>(Held{exchange, std::move(reply)}));
        else
            net_detail::PostComplete(exchange, std::move(reply));
        if (token.CanBeCanceled()) net_detail::WatchCancellation(exchange, std::move(token));
    }
    co_return co_await net_detail::HttpExchangeAwaiter(exchange);
}

}  // namespace eng
