/*
 * Binds the duel's command line flags to the struct's fields and hands the parsed values to the
 * duel manager. AddTo must run before parsing and Apply after it; the parser writes into these
 * fields, so the struct has to outlive the parse.
 */
#include "duel/RoomServiceOptions.h"

#include <charconv>
#include <cstdio>

#include "duel/PMRumoMgr.h"

void RoomServiceOptions::AddTo(CLI::App& app) {
    app.add_option("--room-host", host, "room service host[:port] for duels (default: the settings asset's)");
    app.add_option("--room-bind", bind, "local IP address the duel's room client sends from (default: any)");
    app.add_option("--duel-seconds", duelSeconds, "base seconds of every duel (default: the online clock table's)")
        ->check(CLI::Range(1, 3600));
}

bool RoomServiceOptions::Apply() const {
    PMRumoMgr::UseDuelSeconds(duelSeconds);
    // With neither address flag given, the manager's endpoint is left untouched.
    if (host.empty() && bind.empty()) return true;
    PMRumoMgr::RoomEndpoint endpoint;
    endpoint.bind = bind;
    const auto colon = host.rfind(':');
    endpoint.host = host.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string port = host.substr(colon + 1);
        int value = 0;
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The whole text after the last colon must be a number: "box:5055" gives port 5055, while
        // "box:" and "box:80x" are refused.
        if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
            std::fprintf(stderr, "plumora: --room-host needs a port from 1 to 65535, not \"%s\"\n", port.c_str());
            return false;
        }
        endpoint.port = value;
    }
    PMRumoMgr::UseRoomEndpoint(endpoint);
    return true;
}
