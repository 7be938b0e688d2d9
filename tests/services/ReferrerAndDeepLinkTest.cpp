/*
 * Checks how texts from outside, the store's install referrer and deep links, become stored marks
 * and campaign events. The referrer check reads a JSON answer, stores the raw referrer and derives
 * a mark from its campaign; the stored referrer then blocks later checks. The deep link manager
 * handles a launch link on creation and later ones through a subscription, sending two events for
 * a complete link. Both paths limit values to UrlQuery::kMaxValueChars.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "services/AnalyticsSDKManager.h"
#include "services/UrlQuery.h"
#include "services/ZelmorDeepLinkMgr.h"
#include "services/ZemInstallRefHelper.h"

namespace {

using servicestest::ServicesTest;

class InstallReferrerTest : public ServicesTest {
protected:
    // The parameter hides the member of the same name, hence this->. The text is pasted into the
    // JSON unescaped, so it must not contain a quote or a backslash.
    void Answer(const std::string& referrer) {
        this->referrer->json = R"({"referrer":")" + referrer + R"(","clickTime":"0"})";
    }
};

TEST_F(InstallReferrerTest, TheCampaignMarksAZazeInstall) {
    struct Case {
        const char* referrer;  // as the store sends it: URL-encoded
        const char* mark;      // null: no mark
    };
    // The mark needs lowercase zaze in the campaign. The referrer is decoded as a whole first and
    // its values again afterwards: zaze%2Bwith becomes zaze+with, and then the plus becomes a
    // space.
    for (Case c : {Case{"utm_source%3Dgoogle%26utm_campaign%3Dspring_zaze_01", "spring_zaze_01"},
                   Case{"utm_campaign%3Dspring_ZAZE_01", nullptr}, Case{"utm_source%3Dgoogle", nullptr},
                   Case{"utm_campaign%3Dzaze%2Bwith%2Bspaces", "zaze with spaces"},
                   Case{"utm_campaign=plain_zaze", "plain_zaze"}}) {
        // A stored referrer would make the check return early, so each case needs an empty store.
        store().DeleteAll();
        Answer(c.referrer);
        ZemInstallRefHelper::CheckFromZAZE();
        EXPECT_EQ(store().GetString("zelmor_referrer"), c.referrer) << "the raw referrer is kept";
        EXPECT_EQ(ZemInstallRefHelper::IsAdsFromZAZE(), c.mark != nullptr) << c.referrer;
        if (c.mark) {
            EXPECT_EQ(store().GetString("zelmor_referrer_zaze"), c.mark);
        }
    }
}

TEST_F(InstallReferrerTest, TheCheckRunsOncePerInstall) {
    Answer("utm_campaign%3Dautumn");
    ZemInstallRefHelper::CheckFromZAZE();
    // This answer would earn the mark if it were read, so the missing mark below shows that it was
    // not.
    Answer("utm_campaign%3Dspring_zaze");
    ZemInstallRefHelper::CheckFromZAZE();
    EXPECT_EQ(referrer->reads, 1) << "the second check stops at the stored referrer";
    EXPECT_FALSE(ZemInstallRefHelper::IsAdsFromZAZE());
    EXPECT_EQ(store().GetString("zelmor_referrer"), "utm_campaign%3Dautumn");
}

TEST_F(InstallReferrerTest, NoAnswerOrABadOneStoresNothing) {
    // An absent answer is reported as an empty JSON object, with an error in the log.
    referrer->json.reset();
    EXPECT_EQ(ZemInstallRefHelper::GetInstallReferrer(), "{}");
    EXPECT_TRUE(Logged("获取InstallReferrer失败: ", eng::LogLevel::Error));
    // An empty referrer, one that is not a text, and JSON of the wrong shape are treated like no
    // answer. As nothing is stored, the way stays open for a later check.
    for (const char* text : {"{}", "not json", R"({"referrer":""})", R"({"referrer":5})", "[]"}) {
        referrer->json = text;
        ZemInstallRefHelper::CheckFromZAZE();
        EXPECT_FALSE(store().HasKey("zelmor_referrer")) << text;
    }
}

TEST_F(InstallReferrerTest, OutsideTextsAreCleanedAndCappedBeforeTheyAreStored) {
    // 305 characters, more than may be kept. The cut is made at the end, so the start that earns
    // the mark survives.
    std::string longCampaign = "zaze_" + std::string(300, 'x');
    Answer("utm_campaign%3D" + longCampaign + "%0A%1B");
    ZemInstallRefHelper::CheckFromZAZE();
    std::string mark = store().GetString("zelmor_referrer_zaze");
    EXPECT_EQ(mark.size(), UrlQuery::kMaxValueChars);
    EXPECT_EQ(mark.rfind("zaze_x", 0), 0u);
    EXPECT_EQ(mark.find('\n'), std::string::npos);
}

class DeepLinkTest : public ServicesTest {};

TEST_F(DeepLinkTest, ALaunchLinkWithTheCampaignValuesSendsTwoEvents) {
    // Set before the manager exists, because creating it is what handles the launch link.
    // Analytics is started first so that the two events have somewhere to go.
    links->SetLaunchLink("plumora://open?utm_source=a&utm_medium=b&utm_campagin=c");
    StartAnalytics();
    ZelmorDeepLinkMgr::Instance();
    EXPECT_TRUE(Logged("深度链接启动的应用"));
    EXPECT_TRUE(Logged("收到深度链接回调:plumora://open", eng::LogLevel::Error));
    std::vector<std::string> names;
    for (const auto& e : analytics->logged())
        if (e.name == "campaign_details" || e.name == "app_open") names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"campaign_details", "app_open"}));
    for (const char* name : {"campaign_details", "app_open"}) {
        auto e = Sent(name).at(0);
        EXPECT_EQ(e.Text("source"), "a");
        EXPECT_EQ(e.Text("medium"), "b");
        EXPECT_EQ(e.Text("campaign"), "c");
        EXPECT_TRUE(e.Text("first_version")) << name << " carries the common parameters";
        // The key is sent even without a value: an absent text would not equal the empty one.
        EXPECT_EQ(e.Text("creative_name"), "");
    }
}

TEST_F(DeepLinkTest, OnlyACompleteLinkWithTheCampaignKeySpelledAsItIsCounts) {
    StartAnalytics();
    ZelmorDeepLinkMgr::Instance();
    struct Case {
        const char* link;
        bool sends;
    };
    // All three values must be present and not empty, and the campaign is read from utm_campagin;
    // the usual spelling does not count.
    for (Case c : {Case{"https://x.test/p?utm_source=a&utm_medium=b&utm_campagin=c", true},
                   Case{"https://x.test/p?utm_source=a&utm_medium=b&utm_campaign=c", false},
                   Case{"https://x.test/p?utm_source=a&utm_medium=&utm_campagin=c", false},
                   Case{"https://x.test/p?utm_source=a&utm_campagin=c", false}, Case{"https://x.test/p", false},
                   Case{"not a link ?utm_source=a&utm_medium=b&utm_campagin=c", false}, Case{"", false}}) {
        analytics->ClearLogged();
        // Without a subscriber a delivered link would reach nobody, and the cases that expect no
        // event would pass for the wrong reason.
        ASSERT_TRUE(links->DeepLinkActivated().Count() > 0);
        links->Deliver(c.link);
        EXPECT_EQ(CountSent("campaign_details"), c.sends ? 1 : 0) << c.link;
        EXPECT_EQ(CountSent("app_open"), c.sends ? 1 : 0) << c.link;
    }
    EXPECT_TRUE(Logged("deep link cannot be parsed", eng::LogLevel::Error));
}

TEST_F(DeepLinkTest, ValuesAreDecodedCleanedAndCapped) {
    StartAnalytics();
    ZelmorDeepLinkMgr::Instance();
    std::string long_(250, 'y');
    // Decoding comes before cleaning: %0A first turns into a line break, which is then dropped, so
    // e%0Amail ends up as email.
    links->Deliver("plumora://open?utm_source=news%20letter&utm_medium=e%0Amail&utm_campagin=" + long_ + "#top");
    auto e = Sent("campaign_details").at(0);
    EXPECT_EQ(e.Text("source"), "news letter");
    EXPECT_EQ(e.Text("medium"), "email") << "control characters are dropped";
    EXPECT_EQ(e.Text("campaign")->size(), UrlQuery::kMaxValueChars);
}

TEST(UrlQueryTest, SanitizeKeepsValidTextAndDropsTheRest) {
    EXPECT_EQ(UrlQuery::Sanitize("héllo\twörld", 100), "héllowörld");
    // The literal is split because a hex escape takes in all hex digits that follow, and c and d
    // are hex digits.
    EXPECT_EQ(UrlQuery::Sanitize("ab\xff\xfe"
                                 "cd",
                                 100),
              "abcd");
    // The limit counts characters, not bytes: these three take nine bytes.
    EXPECT_EQ(UrlQuery::Sanitize("日本語テキスト", 3), "日本語");
    EXPECT_EQ(UrlQuery::Sanitize("\xe6\x97", 10), "") << "a cut sequence is dropped";
    // Malformed escapes such as %zz or a cut-off %4 are kept as they stand.
    EXPECT_EQ(UrlQuery::Decode("a%2Bb+c%zz%4"), "a+b c%zz%4");
}

}  // namespace
