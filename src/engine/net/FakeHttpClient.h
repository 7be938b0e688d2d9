#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/net/IHttpClient.h"

namespace eng {

// Test double: answers from a handler instead of a network, asynchronously like the real client (the reply
// comes at the next drain of the main thread's queue, or when released in manual mode). Honours
// NetworkReachability and cancellation. Records every request it was asked to send.
class FakeHttpClient final : public IHttpClient {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // Without a handler every request gets a 404.
    explicit FakeHttpClient(Handler handler = {});
    ~FakeHttpClient() override;

    Task<HttpResponse> Send(HttpRequest request, CancellationToken token = {}) override;

    void SetHandler(Handler handler);
    // Manual mode: replies wait for ReleaseAll (so a test can act while a request is in flight).
    void SetManual(bool manual);
    // Posts the replies held in manual mode; they arrive at the next drain.
    void ReleaseAll();
    std::size_t HeldCount() const { return held_.size(); }

    // Every request passed to Send, offline ones included.
    const std::vector<HttpRequest>& Requests() const { return requests_; }

    // A reply as a server would give it: ok for codes below 400, ProtocolError from 400.
    static HttpResponse Reply(int code, std::string text);

private:
    struct Held;
    Handler handler_;
    bool manual_ = false;
    std::vector<HttpRequest> requests_;
    std::vector<std::shared_ptr<Held>> held_;
};

}  // namespace eng
