#pragma once
#include <cstddef>
#include <memory>

#include "engine/net/IHttpClient.h"

namespace eng {

// IHttpClient over libcurl. Transfers run concurrently on one worker thread (started by the first request);
// replies are posted to the main thread. Only http and https are spoken (redirects too, at most 5); TLS
// peers are verified. Destroying the client ends the transfers still running with ConnectionError. Each
// exchange sent counts in HttpInFlight until its reply, whatever it is, is posted.
class HttpClient final : public IHttpClient {
public:
    static constexpr std::size_t kMaxReplyBytes = 32u << 20;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    Task<HttpResponse> Send(HttpRequest request, CancellationToken token = {}) override;

private:
    class Worker;
    std::shared_ptr<Worker> worker_;
};

}  // namespace eng
