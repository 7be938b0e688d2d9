#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class FakeHttpClient;
class IHttpClient;
}  // namespace eng

namespace testsupport {

// A stand-in for the ranking service inside the test process (unit tests only; the round trips run
// against a real rankd): the HTTP client becomes a FakeHttpClient that answers score posts with a record
// echoing the post, or fails, or holds the answer back. The client is configured with the test keys.
class FakeRankService {
public:
    enum class Answer { Reply, Fail, Hang };
    struct Post {
        std::string userid, username, country;
        int score = 0;
    };

    FakeRankService();
    ~FakeRankService();

    // Lets the held answers go.
    void ReleaseHung();

    Answer answer = Answer::Reply;
    std::optional<int> rankDay, rankMonth, rankHis;
    std::vector<Post> posts;
    // Player information posts (name, country and avatar parts by kind).
    struct InfoPost {
        std::string userid, username, country;
        std::map<std::string, std::string> photo;
    };
    std::vector<InfoPost> infoPosts;

private:
    std::shared_ptr<eng::FakeHttpClient> http_;
    std::shared_ptr<eng::IHttpClient> previous_;
};

}  // namespace testsupport
