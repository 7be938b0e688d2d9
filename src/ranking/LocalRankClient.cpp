/*
 * Answers ranking posts in memory: a post is recorded first, then the current answer mode picks an
 * immediate reply, an immediate failure or a wait. Hung posts of both kinds wait on the same
 * current gate, and ReleaseHung opens it for them together.
 */
#include "ranking/LocalRankClient.h"

#include <utility>

RankPostReply LocalRankClient::ReplyTo(const Post& post) const {
    RankPostReply reply;
    reply.Username = post.username;
    reply.Score = post.score;
    reply.RankDay = rankDay;
    reply.RankMonth = rankMonth;
    reply.RankHis = rankHis;
    return reply;
}

eng::Task<std::optional<RankPostReply>> LocalRankClient::PostScore(std::string userid, std::string username, int score,
                                                                   std::string country) {
    posts.push_back(Post{std::move(userid), std::move(username), score, std::move(country)});
    const Post& post = posts.back();
    switch (answer) {
        case Answer::Reply: co_return ReplyTo(post);
        case Answer::Fail: co_return std::nullopt;
        case Answer::Hang: break;
    }
    // The reply is built before the wait, so changing the rank fields later does not alter a hung
    // post's answer.
    co_return co_await WaitThenAnswer(gate_, ReplyTo(post));
}

// The coroutine holds its own share of the gate, which keeps it alive after ReleaseHung replaces
// gate_.
eng::Task<std::optional<RankPostReply>> LocalRankClient::WaitThenAnswer(std::shared_ptr<Gate> gate, RankPostReply reply) {
    auto opened = [gate] { return gate->open; };
    co_await eng::WaitUntil(opened);
    co_return reply;
}

eng::Task<bool> LocalRankClient::PostPlayerInfo(std::string userid, std::vector<std::pair<std::string, std::string>> photoid,
                                                std::string username, std::string country) {
    infoPosts.push_back(InfoPost{std::move(userid), std::move(photoid), std::move(username), std::move(country)});
    switch (answer) {
        case Answer::Reply: co_return true;
        case Answer::Fail: co_return false;
        case Answer::Hang: break;
    }
    co_return co_await WaitThenAccept(gate_);
}

eng::Task<bool> LocalRankClient::WaitThenAccept(std::shared_ptr<Gate> gate) {
    auto opened = [gate] { return gate->open; };
    co_await eng::WaitUntil(opened);
    co_return true;
}

void LocalRankClient::ReleaseHung() {
    // Must come before the swap: afterwards gate_ no longer points at the gate being waited on.
    gate_->open = true;
    // Later posts hang again.
    gate_ = std::make_shared<Gate>();
}
