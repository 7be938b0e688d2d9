#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ranking/IRankClient.h"

// The ranking client used while the game has no ranking service: every post is answered from here, by
// default at once with a record echoing the post. It can be told to fail or to hang, and keeps the posts it
// was given, so the game's behaviour on each outcome can be seen without a network.
class LocalRankClient : public IRankClient {
public:
    enum class Answer { Reply, Fail, Hang };

    struct Post {
        std::string userid;
        std::string username;
        int score = 0;
        std::string country;
    };

    eng::Task<std::optional<RankPostReply>> PostScore(std::string userid, std::string username, int score,
                                                      std::string country) override;

    // Lets the posts hung so far finish, with the reply they would have had.
    void ReleaseHung();

    Answer answer = Answer::Reply;
    // The places a reply carries (none: the reply gives none).
    std::optional<int> rankDay;
    std::optional<int> rankMonth;
    std::optional<int> rankHis;
    std::vector<Post> posts;

private:
    struct Gate {
        bool open = false;
    };
    RankPostReply ReplyTo(const Post& post) const;
    static eng::Task<std::optional<RankPostReply>> WaitThenAnswer(std::shared_ptr<Gate> gate, RankPostReply reply);

    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};
