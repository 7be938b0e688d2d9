#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
    eng::Task<bool> PostPlayerInfo(std::string userid, std::vector<std::pair<std::string, std::string>> photoid,
                                   std::string username, std::string country) override;

    // Lets the posts hung so far finish, with the reply they would have had.
    void ReleaseHung();

    Answer answer = Answer::Reply;
    // The places a reply carries (none: the reply gives none).
    std::optional<int> rankDay;
    std::optional<int> rankMonth;
    std::optional<int> rankHis;
    std::vector<Post> posts;

    struct InfoPost {
        std::string userid;
        std::vector<std::pair<std::string, std::string>> photoid;
        std::string username;
        std::string country;
    };
    std::vector<InfoPost> infoPosts;

private:
    struct Gate {
        bool open = false;
    };
    RankPostReply ReplyTo(const Post& post) const;
    static eng::Task<std::optional<RankPostReply>> WaitThenAnswer(std::shared_ptr<Gate> gate, RankPostReply reply);
    static eng::Task<bool> WaitThenAccept(std::shared_ptr<Gate> gate);

    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};
