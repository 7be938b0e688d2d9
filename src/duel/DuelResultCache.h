#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/task/Task.h"
#include "player/SaveGroups.h"

// The duel results that have not reached the ranking service yet, kept in the player's record: at most
// kMaxCachedResults (the oldest dropped first), each removed by identity once its post succeeds. A random
// duel sent to the background leaves its loss here until the game comes back. Main thread only.
class DuelResultCache {
public:
    static constexpr std::size_t kMaxCachedResults = 50;

    // Appends to the saved list, dropping the oldest beyond kMaxCachedResults.
    static void Add(PvpResultSendCached entry);
    // Posts the kept results again.
    static eng::Task<void> Resend();
    // The resend, at most once per launch (AppSession::AppOpenID).
    static void ResendOnce();
    // A random duel went to the background (its loss is kept) or came back (that loss is dropped again).
    static void OnPause(bool paused);

private:
    static inline std::optional<std::string> resentForLaunch_;  // the launch whose results went out again
};
