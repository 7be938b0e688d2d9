#pragma once
#include <memory>
#include <string>

#include "engine/net/HttpMessage.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"

namespace eng {

// What game code sends HTTP requests through; tests put a FakeHttpClient in its place.
// - Send never throws and never completes inside the call: the reply (or the failure) resumes the awaiting
//   task on the main thread, from MainThread's queue (drained at the start of every frame's resume phase).
// - A cancelled token ends the exchange with HttpResult::Canceled at the next drain; the transfer is dropped.
// - While NetworkReachability says offline, every request fails with ConnectionError and nothing is sent.
// Main thread only.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    virtual Task<HttpResponse> Send(HttpRequest request, CancellationToken token = {}) = 0;

    Task<HttpResponse> Get(std::string url, HttpHeaders headers = {}, CancellationToken token = {});
    Task<HttpResponse> Post(std::string url, std::string body, HttpHeaders headers = {}, CancellationToken token = {});

    // The process-wide client: the libcurl one unless a test replaced it.
    static IHttpClient& Current();
    // Null goes back to the libcurl client. Returns the client that was set before (null for the default).
    static std::shared_ptr<IHttpClient> SetCurrent(std::shared_ptr<IHttpClient> client);
};

}  // namespace eng
