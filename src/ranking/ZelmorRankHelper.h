#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/task/Task.h"
#include "ranking/IRankClient.h"
#include "ranking/RankPostReply.h"

// The game's door to the ranking service. Every request is asynchronous, answers on the main thread and
// never throws to its caller: a failed, unreadable, faulted or timed-out request yields none.
//
//   std::optional<RankPostReply> reply = co_await ZelmorRankHelper::PostRankDataWithResult(id, name, score, "English");
class ZelmorRankHelper {
public:
    // A post that has not answered after this many seconds (real time) counts as failed, so nothing that
    // waits for it (the game-over window) waits for good.
    static constexpr float kPostTimeoutSeconds = 10;

    static eng::Task<std::optional<RankPostReply>> PostRankDataWithResult(std::string userid, std::string username,
                                                                          int score, std::string country);

    // The player's name, country and avatar parts (kind name -> row id text, "Avatar", "Frame", "BG" in that
    // order); true only when the service accepted them, false on refusal, failure or time-out.
    static eng::Task<bool> PostPlayerInfoChange(std::string userid, std::vector<std::pair<std::string, std::string>> photoid,
                                                std::string username, std::string country);

    // The transport in use: a LocalRankClient until another is set.
    static IRankClient& Client();
    // Null goes back to a fresh LocalRankClient.
    static void SetClient(std::unique_ptr<IRankClient> client);

private:
    static std::unique_ptr<IRankClient>& ClientSlot();
};
