#include "engine/net/HttpMessage.h"

#include <cctype>

namespace eng {

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
        case HttpResult::Timeout: return "Timeout";
        case HttpResult::Canceled: return "Canceled";
        case HttpResult::InvalidRequest: return "InvalidRequest";
    }
    return "Unknown";
}

std::string HttpResponse::Header(std::string_view name) const {
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    for (const auto& [key, value] : headers)
        if (same(key, name)) return value;
    return {};
}

HttpResponse HttpResponse::Failure(HttpResult result, std::string error) {
    HttpResponse r;
    r.ok = false;
    r.result = result;
    r.error = std::move(error);
    return r;
}

}  // namespace eng
