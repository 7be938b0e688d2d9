#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class HttpMethod { Get, Post };

// How an exchange ended. Every outcome but Success comes with an error text.
enum class HttpResult {
    Success,              // a reply with a status below 400
    ConnectionError,      // no reply: host unknown, refused, TLS failure, offline, client shut down
    ProtocolError,        // a reply with a status of 400 or more (its text is kept)
    DataProcessingError,  // the reply could not be taken in (too large, undecodable)
    Timeout,              // no complete reply within the request's timeout
    Canceled,             // the caller's token was cancelled first
    InvalidRequest,       // refused before sending: empty or non-HTTP URL, a header with a line break
};

const char* HttpResultName(HttpResult result);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;  // http:// or https:// only
    HttpHeaders headers;
    // Sent as the raw request body when not empty (also with GET).
    std::string body;
    // Whole exchange, connecting included.
    std::chrono::milliseconds timeout{10000};
    // Connecting alone; zero leaves it to the whole-exchange timeout.
    std::chrono::milliseconds connectTimeout{0};
    // At most 5 redirects when on; off, a redirect reply is the answer.
    bool followRedirects = true;
    // A larger reply is a DataProcessingError; zero takes the client's own cap.
    std::size_t maxReplyBytes = 0;
    // PEM file of the certificate authorities to trust instead of the system's (a local service's own CA);
    // verification stays on either way.
    std::string caFile;
};

struct HttpResponse {
    bool ok = false;  // result == Success
    HttpResult result = HttpResult::ConnectionError;
    int code = 0;  // HTTP status; 0 when no reply came
    std::string text;
    std::string error;
    HttpHeaders headers;  // of the final reply, in arrival order

    // First header of that name, compared without case; empty when absent.
    std::string Header(std::string_view name) const;

    static HttpResponse Failure(HttpResult result, std::string error);
};

}  // namespace eng
