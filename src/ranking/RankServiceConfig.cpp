/*
 * Tells from the host text alone, without a name lookup, whether it has a loopback form.
 */
#include "ranking/RankServiceConfig.h"

bool RankServiceConfig::IsLoopbackHost() const {
    std::string name = host;
    // Brackets are handled first because an IPv6 address has colons of its own: "[::1]:8080"
    // becomes "::1".
    if (name.starts_with("[")) {
        auto close = name.find(']');
        name = close == std::string::npos ? name : name.substr(1, close - 1);
    } else if (auto colon = name.find(':'); colon != std::string::npos) {
        name = name.substr(0, colon);
    }
    return name == "localhost" || name == "::1" || name.starts_with("127.");
}
