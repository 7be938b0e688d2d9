/*
 * Builds Get and Post requests for the virtual Send, and picks the process-wide client. Current
 * prefers the override that SetCurrent installed and otherwise falls back to the default client,
 * which is constructed on first use.
 */
#include "engine/net/IHttpClient.h"

#include "engine/net/HttpClient.h"

namespace eng {
namespace {
std::shared_ptr<IHttpClient> gOverride;

IHttpClient& DefaultClient() {
    // Destroyed at exit before MainThread's queue (constant-initialised), so its shut-down posts are safe.
    static HttpClient client;
    return client;
}
}  // namespace

Task<HttpResponse> IHttpClient::Get(std::string url, HttpHeaders headers, CancellationToken token) {
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.url = std::move(url);
    r.headers = std::move(headers);
    return Send(std::move(r), std::move(token));
}

Task<HttpResponse> IHttpClient::Post(std::string url, std::string body, HttpHeaders headers, CancellationToken token) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = std::move(body);
    r.headers = std::move(headers);
    return Send(std::move(r), std::move(token));
}

IHttpClient& IHttpClient::Current() { return gOverride ? *gOverride : DefaultClient(); }

// After the swap the parameter holds the previous override, so ownership passes to the caller. If
// the caller drops the last pointer, references obtained earlier from Current dangle.
std::shared_ptr<IHttpClient> IHttpClient::SetCurrent(std::shared_ptr<IHttpClient> client) {
    std::swap(gOverride, client);
    return client;
}

}  // namespace eng
