#include "ranking/ZelmorRankHelper.h"

#include <exception>
#include <utility>

#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"
#include "engine/scene/Time.h"
#include "ranking/LocalRankClient.h"

namespace {

template <class T>
struct PostState {
    bool done = false;
    std::optional<T> answer;
};

template <class T>
eng::Task<void> Watch(std::shared_ptr<PostState<T>> state, eng::Task<T> post) {
    try {
        state->answer = co_await post;
    } catch (const std::exception& e) {
        ZelmorDebug::LogError(std::string("rank post failed: ") + e.what());
        state->answer.reset();
    } catch (...) {
        ZelmorDebug::LogError("rank post failed");
        state->answer.reset();
    }
    state->done = true;
}

// Starts the request and waits for its answer at most the post time-out; none when it threw, failed to
// start or did not answer in time.
template <class T, class Start>
eng::Task<std::optional<T>> Guarded(Start start) {
    auto state = std::make_shared<PostState<T>>();
    eng::Task<T> post;
    try {
        post = start();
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
    eng::Task<void> watch = Watch<T>(state, std::move(post));
    if (!state->done) {
        const double deadline = eng::Time::realtimeSinceStartup() + ZelmorRankHelper::kPostTimeoutSeconds;
        auto answeredOrLate = [state, deadline] {
            return state->done || eng::Time::realtimeSinceStartup() >= deadline - 1e-6;
        };
        co_await eng::WaitUntil(answeredOrLate);
    }
    if (!state->done) {
        ZelmorDebug::LogError(eng::Format("rank post timed out after {0} s",
                                          static_cast<int>(ZelmorRankHelper::kPostTimeoutSeconds)));
        co_return std::nullopt;
    }
    co_return std::move(state->answer);
}

}  // namespace

std::unique_ptr<IRankClient>& ZelmorRankHelper::ClientSlot() {
    static std::unique_ptr<IRankClient> client = std::make_unique<LocalRankClient>();
    return client;
}

IRankClient& ZelmorRankHelper::Client() { return *ClientSlot(); }

void ZelmorRankHelper::SetClient(std::unique_ptr<IRankClient> client) {
    ClientSlot() = client ? std::move(client) : std::make_unique<LocalRankClient>();
}

eng::Task<std::optional<RankPostReply>> ZelmorRankHelper::PostRankDataWithResult(std::string userid, std::string username,
                                                                                 int score, std::string country) {
    auto start = [&] { return Client().PostScore(std::move(userid), std::move(username), score, std::move(country)); };
    std::optional<std::optional<RankPostReply>> reply = co_await Guarded<std::optional<RankPostReply>>(start);
    co_return reply ? std::move(*reply) : std::nullopt;
}

eng::Task<bool> ZelmorRankHelper::PostPlayerInfoChange(std::string userid,
                                                       std::vector<std::pair<std::string, std::string>> photoid,
                                                       std::string username, std::string country) {
    auto start = [&] {
        return Client().PostPlayerInfo(std::move(userid), std::move(photoid), std::move(username), std::move(country));
    };
    std::optional<bool> accepted = co_await Guarded<bool>(start);
    if (accepted.value_or(false)) {
        ZelmorDebug::Log("玩家信息修改请求发送成功");
        co_return true;
    }
    ZelmorDebug::LogError("玩家信息修改请求发送失败");
    co_return false;
}
