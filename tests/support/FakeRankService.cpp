/*
 * Answers the ranking client's posts in process from one handler and records what was sent. The
 * handler sorts a post by its body, not its address: a PostID of 5 is player information, a Score
 * makes it a score post, and the rest gets 404. It reads the public answer and rank fields at each
 * post, so a test may change them between posts. The constructor swaps in the process-wide HTTP
 * client, configuration and key, and the destructor puts the client back and clears the other two.
 */
#include "support/FakeRankService.h"

#include <nlohmann/json.hpp>

#include "engine/net/FakeHttpClient.h"
#include "ranking/ZelmorRSAHelper.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/Rankd.h"

namespace testsupport {

FakeRankService::FakeRankService() : http_(std::make_shared<eng::FakeHttpClient>()) {
    http_->SetHandler([this](const eng::HttpRequest& request) {
        // Parsing without exceptions: a malformed body becomes a discarded value, which is not an
        // object and ends in the 404 below.
        auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_object() && body.value("PostID", 0) == 5) {
            InfoPost info{body.value("UserID", ""), body.value("Username", ""), body.value("Country", ""), {}};
            auto photo = nlohmann::json::parse(body.value("PhotoID", ""), nullptr, false);
            if (photo.is_object())
                for (const auto& [kind, id] : photo.items())
                    info.photo[kind] = id.is_string() ? id.get<std::string>() : id.dump();
            infoPosts.push_back(std::move(info));
            if (answer == Answer::Fail) return eng::FakeHttpClient::Reply(500, R"({"error":"down"})");
            return eng::FakeHttpClient::Reply(200, "{}");
        }
        if (!body.is_object() || !body.contains("Score")) return eng::FakeHttpClient::Reply(404, "{}");
        Post p{body.value("UserID", ""), body.value("Username", ""), body.value("Country", ""), body.value("Score", 0)};
        posts.push_back(p);
        // A hung post still builds its normal 200 reply below, which waits until ReleaseHung.
        http_->SetManual(answer == Answer::Hang);
        if (answer == Answer::Fail) return eng::FakeHttpClient::Reply(500, R"({"error":"down"})");
        // Numbers go out as strings, so a score of 900 is answered as "900".
        nlohmann::ordered_json rank{{"Username", p.username}, {"Score", std::to_string(p.score)}};
        if (rankDay) rank["RankDay"] = std::to_string(*rankDay);
        if (rankMonth) rank["RankMonth"] = std::to_string(*rankMonth);
        if (rankHis) rank["RankHis"] = std::to_string(*rankHis);
        return eng::FakeHttpClient::Reply(200, nlohmann::ordered_json{{"Rank", rank}}.dump());
    });
    previous_ = eng::IHttpClient::SetCurrent(http_);
    RankServiceConfig config;
    config.host = "127.0.0.1:9";
    config.plainHttp = true;
    config.passPhrase = TestRankdKeys().pass;
    ZelmorRankHelper::Configure(config);
    ZelmorRSAHelper::SetKeyOverride(TestRankdKeys().publicXml);
}

FakeRankService::~FakeRankService() {
    eng::IHttpClient::SetCurrent(previous_);
    ZelmorRankHelper::Configure({});
    ZelmorRSAHelper::SetKeyOverride(std::nullopt);
}

void FakeRankService::ReleaseHung() { http_->ReleaseAll(); }

}  // namespace testsupport
