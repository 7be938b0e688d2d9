#pragma once
#include <optional>
#include <string>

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
};
