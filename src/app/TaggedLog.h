#pragma once
#include <string>
#include <string_view>

#include "engine/core/Log.h"

// The game's coloured message lines: "<color=#RRGGBB>" + message + "</color>" at message level, the form
// every plain and coloured game log line takes (the message is not a format, braces stay as they are).
namespace tagged_log {

inline std::string Colored(std::string_view message, std::string_view rrggbb) {
    std::string out;
    out.reserve(message.size() + 24);
    out.append("<color=#").append(rrggbb).append(">").append(message).append("</color>");
    return out;
}

// A plain game log line (black).
inline void Plain(std::string_view message) { eng::Log::Info(Colored(message, "000000")); }
// Failures and states that should not occur.
inline void Red(std::string_view message) { eng::Log::Info(Colored(message, "FF0000")); }

}  // namespace tagged_log
