/*
 * Exercises the test support's guard in three places: the check whether a URL points at this
 * machine, the rewrite of a program's arguments before it starts, and the HTTP client that refuses
 * other hosts. A refusal is made visible, as a recorded test failure from the client or as a false
 * return with a problem text from the rewrite.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/net/IHttpClient.h"
#include "engine/task/MainThread.h"
#include "support/LoopbackOnly.h"

// Tests never reach the outside network: the HTTP client every test program starts with and the way test
// support starts the game both hold traffic to this machine.
namespace {

TEST(LoopbackOnlyTest, OnlyThisMachineCountsAsLoopback) {
    struct Case {
        const char* url;
        bool loopback;
    };
    for (const Case& c :
         {Case{"http://127.0.0.1:8080/json/", true}, Case{"HTTPS://LOCALHOST/x", true}, Case{"http://127.1.2.3", true},
          Case{"http://[::1]:99/", true}, Case{"https://ipapi.co", false}, Case{"https://ipapi.co/json/", false},
          Case{"http://127.0.0.1.example.com/", false}, Case{"http://127.0.0.1@evil.example/", false},
          Case{"http://localhost.example/", false}, Case{"http://10.0.0.1/", false}, Case{"ftp://127.0.0.1/", false},
          Case{"127.0.0.1", false}, Case{"", false}})
        EXPECT_EQ(testsupport::IsLoopbackUrl(c.url), c.loopback) << c.url;
}

TEST(LoopbackOnlyTest, TheGameStartsWithoutLookupUnlessGivenALoopbackHost) {
    struct Case {
        std::vector<std::string> args;
        bool allowed;
        std::vector<std::string> after;
    };
    // The game without the option gets it added with an empty value; a loopback or empty value
    // stays as given, and another host is refused in both the two-argument and the = form.
    const std::vector<Case> cases = {
        {{"/b/plumora", "--headless"}, true, {"/b/plumora", "--headless", "--country-lookup-host", ""}},
        {{"/b/plumora", "--country-lookup-host", "http://127.0.0.1:5"},
         true,
         {"/b/plumora", "--country-lookup-host", "http://127.0.0.1:5"}},
        {{"/b/plumora", "--country-lookup-host="}, true, {"/b/plumora", "--country-lookup-host="}},
        {{"/b/plumora", "--country-lookup-host", "https://ipapi.co"}, false, {}},
        {{"/b/plumora", "--country-lookup-host=https://ipapi.co"}, false, {}},
        // Other programs keep their arguments.
        {{"/b/rankd", "--port", "0"}, true, {"/b/rankd", "--port", "0"}},
    };
    for (const Case& c : cases) {
        // The rewrite works in place, so each case hands over a copy.
        std::vector<std::string> args = c.args;
        std::string problem;
        EXPECT_EQ(testsupport::KeepGameOnLoopback(args, problem), c.allowed) << c.args.back();
        if (c.allowed)
            EXPECT_EQ(args, c.after);
        else
            EXPECT_NE(problem.find("https://ipapi.co"), std::string::npos);
    }
}

TEST(LoopbackOnlyTest, ARequestOffThisMachineFailsTheTestAndIsNotSent) {
    testsupport::LoopbackOnlyHttpClient client;
    // The macro below runs its statement in an inner scope, so the task is stored out here to be
    // read afterwards.
    std::optional<eng::Task<eng::HttpResponse>> reply;
    EXPECT_NONFATAL_FAILURE(reply.emplace(client.Get("https://ipapi.co/json/")), "off this machine: https://ipapi.co");
    eng::MainThread::Drain();
    ASSERT_TRUE(reply->IsCompleted());
    EXPECT_EQ(reply->GetResult().result, eng::HttpResult::ConnectionError);
}

TEST(LoopbackOnlyTest, AnAddressThatIsNoWebAddressFailsAsTheRealClientFailsIt) {
    testsupport::LoopbackOnlyHttpClient client;
    auto reply = client.Get("");
    // The number of drains is bounded, so a reply that never comes fails the next check instead of
    // hanging.
    for (int i = 0; i < 500 && !reply.IsCompleted(); ++i) eng::MainThread::Drain();
    ASSERT_TRUE(reply.IsCompleted());
    EXPECT_NE(reply.GetResult().result, eng::HttpResult::Success);
}

TEST(LoopbackOnlyTest, EveryTestProgramStartsWithTheGuard) {
    // Nothing in this test installs a client, so the guard must already be in place; the cast
    // gives null for a client of another type.
    EXPECT_NE(dynamic_cast<testsupport::LoopbackOnlyHttpClient*>(&eng::IHttpClient::Current()), nullptr);
}

}  // namespace
