/*
 * Keeps test traffic on this machine at two points: the arguments a game process is started with,
 * and the HTTP client inside the test process. Both rest on IsLoopbackUrl, which judges the text
 * of a URL and resolves no names.
 */
#include "support/LoopbackOnly.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Ascii.h"

namespace testsupport {

bool IsLoopbackUrl(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    const std::string prefix = eng::Ascii::Lower(url.substr(0, scheme));
    if (prefix != "http" && prefix != "https") return false;
    std::string authority = url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - (scheme + 3));
    // In "localhost:1@elsewhere" the real host follows the @, while the cut at the first colon
    // below would give "localhost".
    if (authority.find('@') != std::string::npos) return false;
    std::string host;
    if (authority.starts_with("[")) {
        host = authority.substr(0, authority.find(']') + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    host = eng::Ascii::Lower(host);
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (!host.starts_with("127.")) return false;
    int parts = 1;
    for (char c : host) {
        if (c == '.')
            ++parts;
        else if (c < '0' || c > '9')
            return false;
    }
    return parts == 4 && !host.ends_with(".") && host.find("..") == std::string::npos;
}

bool KeepGameOnLoopback(std::vector<std::string>& args, std::string& problem) {
    if (args.empty() || std::filesystem::path(args[0]).filename() != "plumora") return true;
    const std::string option = "--country-lookup-host";
    for (size_t i = 1; i < args.size(); ++i) {
        std::string value;
        if (args[i] == option && i + 1 < args.size()) {
            value = args[i + 1];
        } else if (args[i].starts_with(option + "=")) {
            value = args[i].substr(option.size() + 1);
        } else {
            continue;
        }
        // The first occurrence of the option decides, and later ones are not looked at. An empty
        // value means no lookup and is let through.
        if (value.empty() || IsLoopbackUrl(value)) return true;
        problem = "a test starts the game with " + option + " " + value + ", not on this machine";
        return false;
    }
    // The option and its empty value are two separate arguments.
    args.push_back(option);
    args.emplace_back();
    return true;
}

LoopbackOnlyHttpClient::LoopbackOnlyHttpClient()
    : refused_([](const eng::HttpRequest&) {
          return eng::HttpResponse::Failure(eng::HttpResult::ConnectionError, "tests only reach this machine");
      }) {}

eng::Task<eng::HttpResponse> LoopbackOnlyHttpClient::Send(eng::HttpRequest request, eng::CancellationToken token) {
    // What is not http(s) at all (an unset service's empty address) the real client refuses without a network.
    const bool web = eng::Ascii::StartsWithIgnoreCase(request.url, "http://") ||
                     eng::Ascii::StartsWithIgnoreCase(request.url, "https://");
    if (!web || IsLoopbackUrl(request.url)) return real_.Send(std::move(request), std::move(token));
    ADD_FAILURE() << "a test sent a request off this machine: " << request.url
                  << " (give the fixture a stand-in or an empty host)";
    return refused_.Send(std::move(request), std::move(token));
}

}  // namespace testsupport
