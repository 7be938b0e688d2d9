/*
 * Plays rewarded videos through the on-screen overlay and checks what it shows, which callbacks
 * arrive in which order, and that taps do not reach the game button beneath it. The fixture hands
 * a LocalAds to PlatformServices, installs the overlay and builds the game button on a canvas of
 * its own. From there a test loads and shows a video, presses overlay buttons by node name and
 * runs frames so that the effects appear. The order of the recorded callbacks is what tells a
 * reward before the close from one after it.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/input/Input.h"
#include "engine/platform/services/LocalAds.h"
#include "engine/platform/services/LocalAdsOverlay.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/testing/Headless.h"

namespace {

using namespace eng;
using eng::testing::Frames;

class LocalAdsOverlayTest : public ::testing::Test {
protected:
    LocalAdsOverlayTest() {
        Input::Reset();
        CanvasSystem::SetScreenSize({540, 960});
        LocalAdsOptions o;
        // With no delays, one or two frames are enough for the start and for a load to be
        // answered.
        o.initDelayMs = 0;
        o.loadDelayMs = 0;
        o.videoSeconds = 1;
        auto a = std::make_unique<LocalAds>(o);
        // Ownership moves to PlatformServices on the next line; this plain pointer is for use only
        // until the service is reset.
        ads = a.get();
        PlatformServices::SetAds(std::move(a));
        RewardedAdCallbacks c;
        c.onHidden = [this](const std::string&, const AdInfo&) { lines.push_back("hidden"); };
        c.onRewardReceived = [this](const std::string&, const AdInfo&) { lines.push_back("reward"); };
        c.onClicked = [this](const std::string&, const AdInfo&) { lines.push_back("clicked"); };
        ads->SetRewardedCallbacks(c);
        ads->Initialize("key");
        overlay = LocalAdsOverlay::Install();

        // A game button below, where the overlay's Skip button is not.
        Node* gameCanvas = Node::Create("GameCanvas");
        gameCanvas->AddComponent<Canvas>();
        Node* b = Node::Create("btn_game", gameCanvas);
        b->AddComponent<RectTransform>()->SetSizeDelta({1080, 1920});
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.AddListener([this] { ++gamePresses; });
    }
    // The body runs before the members are destroyed, so the service is reset while the list its
    // callbacks write to still exists.
    ~LocalAdsOverlayTest() override {
        PlatformServices::Reset();
        Input::Reset();
    }

    void Play() {
        Frames(1);
        ads->LoadRewarded("unit-7");
        Frames(2);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(ads->IsRewardedReady("unit-7"));
        ads->ShowRewarded("unit-7");
        Frames(2);
    }
    Node* Find(const char* name) const { return overlay->GetNode()->DeepFind(name); }
    std::string Countdown() const { return Find("txt_countdown")->GetComponent<Text>()->GetText(); }
    // Presses the centre of the named node, converted from its local rectangle to the position fed
    // as a pointer. Down and up are queued together, so one frame sees the whole click. The name
    // must exist, as the node is used unchecked.
    void Tap(const char* name) {
        Node* n = Find(name);
        Vec2 p = n->TransformPoint(Vec3{n->GetComponent<RectTransform>()->GetRect().center()}).xy();
        Input::FeedPointerDown(0, p);
        Input::FeedPointerUp(0, p);
        Frames(1);
    }

    // Declared first and so destroyed last, after the other members.
    eng::testing::HeadlessScene scene;
    LocalAds* ads = nullptr;
    LocalAdsOverlay* overlay = nullptr;
    std::vector<std::string> lines;
    int gamePresses = 0;
};

TEST_F(LocalAdsOverlayTest, WatchingToTheEndShowsCloseAndCloseEarnsTheReward) {
    EXPECT_FALSE(overlay->Showing());
    Play();
    ASSERT_TRUE(overlay->Showing());
    EXPECT_EQ(Countdown(), "Reward in 1 s");
    EXPECT_TRUE(Find("btn_skip")->ActiveSelf());
    EXPECT_FALSE(Find("btn_close")->ActiveSelf());
    EXPECT_EQ(Find("txt_unit")->GetComponent<Text>()->GetText(), "ad unit unit-7");
    // Sixty frames are the one second of video, on top of those already run by Play.
    Frames(60);
    EXPECT_EQ(Countdown(), "Reward granted!");
    EXPECT_FALSE(Find("btn_skip")->ActiveSelf());
    ASSERT_TRUE(Find("btn_close")->ActiveSelf());
    Tap("btn_close");
    EXPECT_EQ(lines, (std::vector<std::string>{"reward", "hidden"}));
    // The overlay notices that the video is gone on a following frame, so it needs one more to
    // hide.
    Frames(1);
    EXPECT_FALSE(overlay->Showing());
    EXPECT_EQ(gamePresses, 0) << "the game below never saw the taps";
}

TEST_F(LocalAdsOverlayTest, SkipClosesWithoutTheRewardAndTheGameBelowGetsNoTouch) {
    Play();
    Tap("btn_click");
    // Clicking the ad does not end it; the video stays up until it is skipped, and no reward
    // follows.
    Tap("btn_skip");
    EXPECT_EQ(lines, (std::vector<std::string>{"clicked", "hidden"}));
    EXPECT_EQ(gamePresses, 0);
    Frames(1);
    EXPECT_FALSE(overlay->Showing());
    Input::FeedPointerDown(0, {270, 100});
    Input::FeedPointerUp(0, {270, 100});
    Frames(1);
    EXPECT_EQ(gamePresses, 1) << "with the overlay hidden, the game gets its taps again";
}

TEST_F(LocalAdsOverlayTest, TheDebugButtonGrantsTheRewardAfterTheClose) {
    Play();
    Tap("btn_rewardAfterClose");
    Frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"hidden", "reward"}));
}

// A second call returns the existing overlay, so two can't be stacked on each other.
TEST_F(LocalAdsOverlayTest, InstallingTwiceKeepsOneOverlay) { EXPECT_EQ(LocalAdsOverlay::Install(), overlay); }

}  // namespace
