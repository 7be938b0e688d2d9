#pragma once
#include <string>

// Where the ranking service is and how to speak to it; from the command line or services.json.
struct RankServiceConfig {
    // "name[:port]"; empty: no service (every request fails softly).
    std::string host;
    // Plain http:// instead of https://; accepted only for a loopback host.
    bool plainHttp = false;
    // The 20-character pass phrase of the request token. Never logged or shown.
    std::string passPhrase;
    // PEM file of the authority that signed a local service's certificate; verification stays on.
    std::string caFile;

    bool IsLoopbackHost() const;
};
