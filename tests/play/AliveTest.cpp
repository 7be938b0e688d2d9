/*
 * Drives the revive offer frame by frame and checks what the player sees, which callback runs and
 * when. Offer opens the window through AliveHelper::Check, and whichever callback answers is
 * recorded in calls, with its frame in callFrames. Press simulates a tap, and the scripted ads
 * object plays the part of the video service. Time is counted in frames at 60 a second, so the 3 s
 * countdown is 180 frames and the delay before the time-up and declined callbacks is 18.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <cstdlib>
#include <filesystem>

#include "PlayTestSupport.h"
#include "app/ResourceManager.h"
#include "engine/assets/Texture.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/platform/services/ScriptedAds.h"
#include "engine/platform/services/ScriptedAnalytics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/Time.h"
#include "play/AliveHelper.h"
#include "play/Panel_Alive.h"
#include "services/AnalyticsSDKManager.h"
#include "services/PMSDKManager.h"
#include "ui/LocalizationMgr.h"
#include "ui/Panel_Notice.h"
#include "ui/UIManager.h"
#include "ui/templates/UITemplates.h"

namespace playtest {
namespace {

// The revive offer on a 1080x1920 screen, with scripted analytics and ads (initialised, one video loaded).
class AliveTest : public PlayTest {
protected:
    // The raw pointers are taken before the unique_ptrs are moved into PlatformServices, which
    // owns both objects from then on. Both services are installed before the managers that use
    // them are started.
    AliveTest() {
        eng::Input::Reset();
        eng::CanvasSystem::SetScreenSize({1080, 1920});
        ui::RegisterUITemplates();
        Panel_Alive::RegisterTemplate();
        auto a = std::make_unique<eng::ScriptedAnalytics>();
        analytics = a.get();
        eng::PlatformServices::SetAnalytics(std::move(a));
        auto ad = std::make_unique<eng::ScriptedAds>();
        ads = ad.get();
        eng::PlatformServices::SetAds(std::move(ad));
        AnalyticsSDKManager::Instance()->InitSDK();
        analytics->AnswerDependencies(eng::DependencyStatus::Available);
        Frames(1);
        PMSDKManager::Instance();
        ads->CompleteInit();
        ads->CompleteLoad(true);
    }
    // The scene goes first, so its objects are destroyed while the scripted services are still
    // installed. After the reset, analytics and ads must not be used.
    ~AliveTest() override {
        scene.reset();
        eng::PlatformServices::Reset();
        eng::Input::Reset();
    }

    // Opens the offer; every callback appends to `calls` and notes the frame it came in.
    void Offer() {
        // The order of the arguments is time-out, video result, refusal. The lambdas capture the
        // fixture, so the window must not outlive it; the destructor drops the scene for that
        // reason too.
        AliveHelper::Check([this] { Call("time up"); },
                           [this](bool earned) { Call(earned ? "video true" : "video false"); },
                           [this] { Call("declined"); });
    }
    // Both vectors grow together, so callFrames[i] belongs to calls[i]. Tests that clear calls
    // alone break that pairing and must not read callFrames afterwards.
    void Call(std::string what) {
        calls.push_back(what);
        callFrames.push_back(eng::Time::frameCount());
    }

    // The tests still use this pointer after the window has hidden, so a non-null result does not
    // mean it is visible; Shown answers that.
    Panel_Alive* Window() { return UIManager::Instance()->GetWindow<Panel_Alive>(); }
    bool Shown() { return UIManager::Instance()->IsWindowShown<Panel_Alive>(); }

    // A player's tap on the centre of a button, once the content has grown to full size.
    void Press(eng::Button* button) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // next line.
        ASSERT_NE(button, nullptr);
        eng::Canvas::ForceUpdateCanvases();
        eng::Node* n = button->GetNode();
        auto* rt = n->GetComponent<eng::RectTransform>();
        // The rect's centre is in the button's own space, so it is transformed to world space,
        // whose x and y serve as the pointer position.
        eng::Vec3 c = n->TransformPoint(eng::Vec3{rt->GetRect().center().x, rt->GetRect().center().y, 0});
        // Down and up at the same point make a click. Both are fed before the single frame, so the
        // tap has been handled when Press returns.
        eng::Input::FeedPointerDown(0, {c.x, c.y});
        eng::Input::FeedPointerUp(0, {c.x, c.y});
        Frames(1);
    }

    // Frames until the window is gone; the frame it went in.
    std::int64_t FrameWhenHidden(int limit = 400) {
        // The limit keeps a window that never closes from hanging the test. The 400 default is
        // more than twice the 180 frames of a countdown.
        FramesUntil([this] { return !Shown(); }, limit);
        return eng::Time::frameCount();
    }

    eng::ScriptedAnalytics* analytics = nullptr;
    eng::ScriptedAds* ads = nullptr;
    std::vector<std::string> calls;
    std::vector<std::int64_t> callFrames;
};

// Distance between the window vanishing and the callback; the tests accept one frame either way.
constexpr int kHideFrames = 18;  // 0.3 s at 60 frames a second

TEST_F(AliveTest, TheOfferSitsOnTopBehindAHalfBlackMaskWithItsPartsFromTheTemplate) {
    // No frame is stepped in this test, so the window, its references and the show event must be
    // in place as soon as Check returns.
    Offer();
    Panel_Alive* w = Window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(w->WindowProperty().windowType, UIWindowType::Top);
    EXPECT_EQ(w->MinPanelDepth, 600);
    ASSERT_TRUE(w->HasColliderBg());
    EXPECT_FLOAT_EQ(w->BgAlphaObj()->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(w->ShowTime, 3.0f);
    ASSERT_TRUE(w->safearea && w->txt_Countdown && w->img_TipFill && w->watchAdBtn && w->noThanksBtn);
    EXPECT_TRUE(w->safearea->IsChildOf(w->GetNode())) << "the references point into the window, not the prototype";
    EXPECT_EQ(w->img_TipFill->GetType(), eng::Image::Type::Filled);
    EXPECT_EQ(w->img_TipFill->fillMethod, eng::Image::FillMethod::Radial360);
    EXPECT_EQ(analytics->Named("s_pvealive_show").size(), 1u);
}

TEST_F(AliveTest, LettingTheTimeRunOutCountsThreeTwoOneEmptiesTheRingAndEndsTheGame0_3sAfterTheWindowVanishes) {
    Offer();
    Panel_Alive* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txt_Countdown->GetText(), "3");
    EXPECT_NEAR(w->FillAmount(), 1.0f, 1e-4);

    // The number each frame while the window is up, and the ring at the half.
    std::map<std::string, int> framesShowing;
    std::vector<std::string> order;
    int frame = 0;
    // The frame cap ends the loop even if the window never hides, and the checks on frame then
    // fail.
    while (Shown() && frame < 400) {
        Frames(1);
        ++frame;
        // Leaves before reading the label, so text on a hidden window is not counted. The hiding
        // frame is still included in frame, hence 181 rather than 180 below.
        if (!Shown()) break;
        const std::string& text = w->txt_Countdown->GetText();
        // Stores a text only when it changes, so some 180 readings shrink to "3", "2", "1".
        if (order.empty() || order.back() != text) order.push_back(text);
        ++framesShowing[text];
        EXPECT_FLOAT_EQ(w->img_TipFill->GetFillAmount(), w->FillAmount()) << "the image follows the material";
        // 90 frames are 1.5 s of the 3 s, so half the ring is left.
        if (frame == 90) {
            EXPECT_NEAR(w->FillAmount(), 0.5f, 0.02f);
        }
    }
    const std::int64_t hiddenAt = eng::Time::frameCount();
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(order.begin(), order.begin() + 3)), (std::vector<std::string>{"3", "2", "1"}));
    // A count of r = 0 may show for the one frame before the window goes.
    EXPECT_LE(order.size(), 4u);
    // Indexing the map adds a zero entry if "0" was never shown, so this also passes in that case.
    EXPECT_LE(framesShowing["0"], 1);
    for (const char* n : {"2", "1"}) EXPECT_NEAR(framesShowing[n], 60, 2) << n;
    EXPECT_NEAR(frame, 181, 2) << "the offer lasts 3 s";
    EXPECT_LT(w->FillAmount(), 0.02f);
    EXPECT_TRUE(calls.empty()) << "the callback waits for the content to vanish";

    FramesUntil([this] { return !calls.empty(); }, 60);
    ASSERT_EQ(calls, std::vector<std::string>{"time up"});
    EXPECT_NEAR(static_cast<double>(callFrames[0] - hiddenAt), kHideFrames, 1);
    EXPECT_FALSE(w->safearea->ActiveSelf());
    // 240 frames are longer than a whole countdown, so a second time-out would show up here.
    Frames(240);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(ads->showRequests.empty());
}

TEST_F(AliveTest, NoThanksClosesAtOnceAndDeclines0_3sLaterWithoutAskingForAVideo) {
    Offer();
    // Half a second lets the content grow in, so that the button has its full size for the tap.
    Frames(30);
    Press(Window()->noThanksBtn.Get());
    const std::int64_t pressed = eng::Time::frameCount();
    EXPECT_FALSE(Shown()) << "gone in the frame of the press";
    EXPECT_FALSE(Window()->IsCounting());
    FramesUntil([this] { return !calls.empty(); }, 60);
    ASSERT_EQ(calls, std::vector<std::string>{"declined"});
    EXPECT_NEAR(static_cast<double>(callFrames[0] - pressed), kHideFrames, 1);
    // About 150 frames of the countdown were left at the press; 300 cover those and the 18-frame
    // delay.
    Frames(300);
    EXPECT_EQ(calls, std::vector<std::string>{"declined"}) << "the stopped countdown never times out";
    EXPECT_TRUE(ads->showRequests.empty());
    EXPECT_TRUE(analytics->Named("s_video_trigger").empty());
}

TEST_F(AliveTest, WatchingWithoutAVideoReadyShowsTheToastAndTheCountdownGoesOn) {
    ads->ready = false;
    Offer();
    Frames(30);
    Panel_Alive* w = Window();
    Press(w->watchAdBtn.Get());
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(w->IsCounting());
    auto* toast = UIManager::Instance()->GetWindow<Panel_Notice>();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->IsShown());
    EXPECT_EQ(toast->lbNotice()->GetText(), LocalizationMgr::GetString("Video not ready"));
    EXPECT_TRUE(ads->showRequests.empty());
    EXPECT_TRUE(analytics->Named("s_video_trigger").empty()) << "no video was asked for";

    // With the 30 frames before and the one inside Press, about 91 have passed. Some 1.48 s
    // remain, which rounds up to "2" and shows that the first tap did not restart the countdown.
    Frames(60);
    EXPECT_EQ(w->txt_Countdown->GetText(), "2");
    // The player may try again, then lets the time run out.
    Press(w->watchAdBtn.Get());
    EXPECT_TRUE(Shown());
    FrameWhenHidden();
    FramesUntil([this] { return !calls.empty(); }, 60);
    EXPECT_EQ(calls, std::vector<std::string>{"time up"});
}

TEST_F(AliveTest, AWatchedVideoAnswersOnceWithWhetherTheRewardWasEarned) {
    // Each case scripts how the video goes and names the one callback expected from it.
    struct Case {
        const char* name;
        std::function<void(eng::ScriptedAds&)> play;
        const char* call;
    };
    const Case cases[] = {
        {"reward then close",
         [](eng::ScriptedAds& a) {
             a.Display();
             a.GrantReward();
             a.Close();
         },
         "video true"},
        {"closed early",
         [](eng::ScriptedAds& a) {
             a.Display();
             a.Close();
         },
         "video false"},
        {"failed to display", [](eng::ScriptedAds& a) { a.FailDisplay(); }, "video false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Reports a loaded video at the start of each case, so readiness does not depend on what
        // the case before left behind.
        ads->CompleteLoad(true);
        // The request list keeps growing over the cases, so the count is compared with its value
        // before this offer.
        const std::size_t requests = ads->showRequests.size();
        Offer();
        Frames(30);
        Press(Window()->watchAdBtn.Get());
        EXPECT_FALSE(Shown()) << "the window goes before the video plays";
        EXPECT_EQ(ads->showRequests.size(), requests + 1);
        EXPECT_EQ(analytics->Named("s_video_trigger").back().Text("type"), "Alive");
        // 30 frames exceed the 18-frame delay, so the result is shown to wait for the video and
        // not merely for the window to vanish.
        Frames(30);
        EXPECT_TRUE(calls.empty()) << "nothing until the video ends";
        c.play(*ads);
        // No frame is stepped after play, so the answer must arrive during the service's own
        // events.
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
        // A further close after the result must not produce a second answer.
        ads->Close();
        Frames(300);
        EXPECT_EQ(calls, std::vector<std::string>{c.call}) << "once, and no time-out after it";
    }
}

TEST_F(AliveTest, AVideoRefusedAfterTheReadinessCheckLosesTheGameAtOnce) {
    // The service still reports a video while the facade cannot show one: the check says yes, the show no.
    PMSDKManager::Instance()->_init = false;
    ASSERT_TRUE(PMSDKManager::Instance()->CanRewardAdReady());
    Offer();
    Frames(30);
    Press(Window()->watchAdBtn.Get());
    EXPECT_FALSE(Shown());
    // The refusal is answered within the frame of the press, without the 18-frame delay of a
    // declined offer.
    EXPECT_EQ(calls, std::vector<std::string>{"video false"});
    Frames(300);
    EXPECT_EQ(calls, std::vector<std::string>{"video false"});
}

TEST_F(AliveTest, EveryShowStartsAFreshCountdownWithTheNewCallbacks) {
    Offer();
    Frames(30);
    Press(Window()->noThanksBtn.Get());
    Frames(30);
    ASSERT_EQ(calls, std::vector<std::string>{"declined"});

    calls.clear();
    int second = 0;
    // Only the time-out is followed here, so the other two callbacks may be null. The lambda
    // refers to a local, which is alive because the countdown finishes within the test.
    AliveHelper::Check([&] { ++second; }, nullptr, nullptr);
    Panel_Alive* w = Window();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(w->txt_Countdown->GetText(), "3");
    EXPECT_NEAR(w->FillAmount(), 1.0f, 1e-4);
    EXPECT_TRUE(w->safearea->ActiveSelf());
    EXPECT_FLOAT_EQ(w->safearea->GetLocalScale().x, 0.0f) << "the content grows in again";
    EXPECT_EQ(analytics->Named("s_pvealive_show").size(), 2u);
    Frames(30);
    EXPECT_NEAR(w->safearea->GetLocalScale().x, 1.0f, 0.1f);
    FrameWhenHidden();
    // Covers the 18-frame delay between hiding and the callback.
    Frames(30);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(calls.empty()) << "the first offer's callbacks are not run again";
}

// The offer over a game screen, drawn off-screen once it has grown in; the picture goes to
// $PLUMORA_SCREENSHOT_DIR (else the test's temporary folder).
TEST_F(AliveTest, TheOfferDrawsOverTheGame) {
    eng::Node* game = eng::Node::Create("Game");
    auto* canvas = game->AddComponent<eng::Canvas>();
    canvas->sortingOrder = 0;
    game->AddComponent<eng::RectTransform>();
    eng::Node* backdrop = eng::Node::Create("img_BG", game);
    backdrop->AddComponent<eng::RectTransform>()->StretchToParent();
    // The texture is optional: without it the backdrop node stays empty and the offer is still
    // drawn.
    if (auto tex = ResourceManager::Instance()->Load<eng::Texture>("Textures/Backdrop"))
        backdrop->AddComponent<eng::RawImage>()->SetTexture(tex);
    Offer();
    // 40 frames are about 0.67 s: enough for the content to reach full scale and opacity, while
    // the label still reads "3".
    Frames(40);
    Panel_Alive* w = Window();
    EXPECT_EQ(w->txt_Countdown->GetText(), "3");
    EXPECT_NEAR(w->safearea->GetLocalScale().x, 1.0f, 1e-3);
    EXPECT_NEAR(eng::CanvasGroup::AlphaAt(w->safearea.Get()), 1.0f, 1e-3);

    eng::DrawList list;
    scene->scene().GetSystem<eng::CanvasSystem>().BuildDrawList(list);
    // A loose lower bound that shows the offer produced drawing work without fixing the exact
    // number of commands.
    EXPECT_GT(list.commands.size(), 10u);
    auto renderer = eng::Renderer::CreateHeadless(1080, 1920);
    ASSERT_NE(renderer, nullptr);
    renderer->Draw(list);
    const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR");
    std::filesystem::path out = (outDir ? std::filesystem::path(outDir) : dir.Path()) / "alive_offer.png";
    EXPECT_TRUE(renderer->SaveScreenshot(out.string()));
}

TEST_F(AliveTest, WithoutAnOfferWindowTheGameEndsAsIfTheTimeRanOut) {
    // With no template to build from, the window cannot be created, and the time-out callback must
    // run inside Check, with no frame stepped.
    eng::TemplateRegistry::Instance().Unregister(Panel_Alive::kResPath);
    Offer();
    EXPECT_EQ(calls, std::vector<std::string>{"time up"});
    // The registry is shared, so the template is put back. The check above is an EXPECT, so this
    // line runs even when it fails.
    Panel_Alive::RegisterTemplate();
}

}  // namespace
}  // namespace playtest
