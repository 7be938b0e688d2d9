#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/task/Task.h"
#include "ranking/RankPostReply.h"

// The transport behind ZelmorRankHelper: one asynchronous request per operation, answering on the main
// thread. A reply of none means the request failed or its answer could not be read. Implementations may
// throw or never answer; the helper guards its callers against both.
class IRankClient {
public:
    virtual ~IRankClient() = default;

    virtual eng::Task<std::optional<RankPostReply>> PostScore(std::string userid, std::string username, int score,
                                                              std::string country) = 0;
    // The player's name, country and avatar parts (kind name -> row id text, in kind order); true when the
    // service took them. A transport without it refuses.
    virtual eng::Task<bool> PostPlayerInfo(std::string userid, std::vector<std::pair<std::string, std::string>> photoid,
                                           std::string username, std::string country);
};
