/*
 * Gives results their printable names, looks up reply headers and builds failed responses.
 */
#include "engine/net/HttpMessage.h"

#include "engine/core/Ascii.h"

namespace eng {

// A value outside the enumerators falls past the switch to "Unknown".
const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::DataProcessingError:
            return "DataProcessingError";
        case HttpResult::Timeout:
            return "Timeout";
        case HttpResult::Canceled:
            return "Canceled";
        case HttpResult::InvalidRequest:
            return "InvalidRequest";
    }
    return "Unknown";
}

// The earliest match wins, so of two Set-Cookie headers only the first is returned. A header
// present with an empty value looks the same as an absent one.
std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (Ascii::EqualsIgnoreCase(key, name)) return value;
    return {};
}

// `code` stays 0 and `text` empty, as for an exchange without a reply.
HttpResponse HttpResponse::Failure(HttpResult result, std::string error) {
    HttpResponse r;
    r.ok = false;
    r.result = result;
    r.error = std::move(error);
    return r;
}

}  // namespace eng
