#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/net/FakeHttpClient.h"
#include "engine/net/HttpClient.h"
#include "engine/net/IHttpClient.h"

namespace testsupport {

// Whether an http(s) URL names this machine: localhost, 127.x.x.x or [::1].
bool IsLoopbackUrl(const std::string& url);

// The game's executable as a test starts it: without a country lookup host it gets an empty one (no lookup),
// so no run reaches the public default. False, with `problem` set, when the arguments name a host elsewhere.
bool KeepGameOnLoopback(std::vector<std::string>& args, std::string& problem);

// The HTTP client every test program starts with: requests to this machine go to the real client; any other
// fails the running test and gets a connection error, so a fixture that forgets its stand-in is caught
// instead of reaching the outside network.
class LoopbackOnlyHttpClient final : public eng::IHttpClient {
public:
    LoopbackOnlyHttpClient();
    eng::Task<eng::HttpResponse> Send(eng::HttpRequest request, eng::CancellationToken token = {}) override;

private:
    eng::HttpClient real_;
    eng::FakeHttpClient refused_;
};

}  // namespace testsupport
