#include "ranking/ZelmorRankHelper.h"

#include <exception>
#include <utility>

#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"
#include "engine/scene/Time.h"
#include "ranking/LocalRankClient.h"

struct ZelmorRankHelper::PostState {
    bool done = false;
    std::optional<RankPostReply> reply;
};

std::unique_ptr<IRankClient>& ZelmorRankHelper::ClientSlot() {
    static std::unique_ptr<IRankClient> client = std::make_unique<LocalRankClient>();
    return client;
}

IRankClient& ZelmorRankHelper::Client() { return *ClientSlot(); }

void ZelmorRankHelper::SetClient(std::unique_ptr<IRankClient> client) {
    ClientSlot() = client ? std::move(client) : std::make_unique<LocalRankClient>();
}

eng::Task<void> ZelmorRankHelper::Watch(std::shared_ptr<PostState> state, eng::Task<std::optional<RankPostReply>> post) {
    try {
        state->reply = co_await post;
    } catch (const std::exception& e) {
        ZelmorDebug::LogError(std::string("rank post failed: ") + e.what());
        state->reply.reset();
    } catch (...) {
        ZelmorDebug::LogError("rank post failed");
        state->reply.reset();
    }
    state->done = true;
}

eng::Task<std::optional<RankPostReply>> ZelmorRankHelper::PostRankDataWithResult(std::string userid, std::string username,
                                                                                 int score, std::string country) {
    auto state = std::make_shared<PostState>();
    eng::Task<std::optional<RankPostReply>> post;
    try {
        post = Client().PostScore(std::move(userid), std::move(username), score, std::move(country));
    } catch (const std::exception& e) {
        ZelmorDebug::LogError(std::string("rank post failed: ") + e.what());
        co_return std::nullopt;
    } catch (...) {
        ZelmorDebug::LogError("rank post failed");
        co_return std::nullopt;
    }
    if (!post.Valid()) co_return std::nullopt;
    // Watching from a task of its own lets this one stop waiting while the request is still out; a late
    // answer then lands in the state nobody reads any more.
    eng::Task<void> watch = Watch(state, std::move(post));
    if (!state->done) {
        const double deadline = eng::Time::realtimeSinceStartup() + kPostTimeoutSeconds;
        auto answeredOrLate = [state, deadline] {
            return state->done || eng::Time::realtimeSinceStartup() >= deadline - 1e-6;
        };
        co_await eng::WaitUntil(answeredOrLate);
    }
    if (!state->done) {
        ZelmorDebug::LogError(eng::Format("rank post timed out after {0} s", static_cast<int>(kPostTimeoutSeconds)));
        co_return std::nullopt;
    }
    co_return std::move(state->reply);
}
