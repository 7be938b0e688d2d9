/*
 * Exercises the widget kit on nodes built by the template helpers under one canvas: picture slots,
 * the pull-down panel with its drag handling, child panels, looping effects, screen adaptation,
 * the scroll hint, the frame rate display and the video view. Most tests set a widget up, let
 * frames or seconds pass, and compare sizes, positions, active flags or recorded callbacks. Pure
 * calculations are called directly with plain numbers. Screen size and safe area are global
 * overrides, which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Time.h"
#include "ui/ChildPanelBase.h"
#include "ui/ChildPanel_Demo.h"
#include "ui/CurveAnimation.h"
#include "ui/GFloatingText.h"
#include "ui/GImgLoader.h"
#include "ui/GRadioButton.h"
#include "ui/LoopDisplay.h"
#include "ui/Panel_FPS.h"
#include "ui/ScrollDragTip.h"
#include "ui/UIAdaptor.h"
#include "ui/UIFollowMouse.h"
#include "ui/UISafeArea.h"
#include "ui/UISpriteLoader.h"
#include "ui/UIVideoPlayer.h"
#include "ui/iOSSmallWinAdaptation.h"
#include "ui/templates/UIWidgetKit.h"
#include "ui/templates/UIWidgets.h"

namespace uitest {
namespace {

using eng::Node;

class WidgetKitTest : public WindowTest {
protected:
    WidgetKitTest() {
        root = Node::Create("Canvas");
        root->AddComponent<eng::Canvas>();
    }
    // The destructor also runs after a failed assertion, so an overridden screen cannot leak into
    // the next test.
    ~WidgetKitTest() override { eng::Screen::ResetOverrides(); }
    Node* root = nullptr;
};

// Only the size matters for fitting, so the sprite carries a rect and no picture.
std::shared_ptr<eng::Sprite> SpriteOf(float w, float h) {
    auto s = std::make_shared<eng::Sprite>();
    s->rect = {0, 0, w, h};
    return s;
}

TEST_F(WidgetKitTest, ASpriteFitsInsideOrCoversItsBox) {
    struct Case {
        General::UISpriteLoaderState state;
        eng::Vec2 sprite, box, shown;
    };
    // The scale is the smaller (Min) or larger (Max) of the two ratios of box to sprite. For
    // 200x100 in 100x100 these are 0.5 and 1: Min gives 100x50, Max 200x100. For 50x100 in 100x400
    // they are 2 and 4, so Max gives 200x400.
    for (const Case& c : {Case{General::UISpriteLoaderState::Min, {200, 100}, {100, 100}, {100, 50}},
                          Case{General::UISpriteLoaderState::Max, {200, 100}, {100, 100}, {200, 100}},
                          Case{General::UISpriteLoaderState::Min, {50, 100}, {100, 100}, {50, 100}},
                          Case{General::UISpriteLoaderState::Max, {50, 100}, {100, 400}, {200, 400}}}) {
        UISpriteLoader* l = ui::SpriteLoader(root, "slot", ui::At({0, 0}, c.box));
        // The size is read straight after SetSprite with no frame between, so the state has to be
        // set first.
        l->spriteLoaderState = c.state;
        l->SetSprite(SpriteOf(c.sprite.x, c.sprite.y));
        EXPECT_EQ(l->image->GetRectTransform()->GetSize(), c.shown) << c.sprite.x << "x" << c.sprite.y;
    }
}

TEST_F(WidgetKitTest, AnEmptySpriteKeepsTheImageSize) {
    UISpriteLoader* l = ui::SpriteLoader(root, "slot", ui::At({0, 0}, {100, 100}));
    // A sprite of zero size has no ratio to its box, so the image keeps the size it had.
    l->SetSprite(SpriteOf(0, 0));
    EXPECT_EQ(l->image->GetRectTransform()->GetSize(), (eng::Vec2{100, 100}));
}

TEST_F(WidgetKitTest, TheCountLabelShowsWithOrWithoutACount) {
    UISpriteLoader* l = ui::SpriteLoader(root, "slot", ui::At({0, 0}, {100, 100}), true);
    l->SetSprite(SpriteOf(10, 10));
    EXPECT_TRUE(l->txt_NumShow->GetNode()->ActiveSelf());
    EXPECT_EQ(l->txt_NumShow->GetText(), "X1") << "the template's text stays";
    // The count is passed without its prefix; the label adds the X.
    l->SetSprite(SpriteOf(10, 10), "5", 30);
    EXPECT_EQ(l->txt_NumShow->GetText(), "X5");
}

TEST_F(WidgetKitTest, APictureSlotOwnsItsTextureAndSwitchesLooks) {
    GImgLoader* l = ui::ImgLoader(root, "slot", ui::At({0, 0}, {400, 300}));
    int deleted = 0;
    l->onDelete.Add([&] { ++deleted; });
    EXPECT_FALSE(l->IsHaveImg());

    // A weak pointer watches the texture without keeping it alive, which makes the moment of
    // release visible.
    std::weak_ptr<eng::Texture> watch;
    {
        // The local owner ends with this block. From then on the slot alone keeps the texture
        // alive.
        auto tex = std::make_shared<eng::Texture>();
        tex->width = 200;
        tex->height = 100;
        watch = tex;
        l->SetImg(tex);
        l->SetImg(tex);  // already shown: nothing changes, nothing is released
    }
    EXPECT_FALSE(watch.expired());
    EXPECT_TRUE(l->sceneobject_Textured->ActiveSelf());
    EXPECT_FALSE(l->sceneobject_Textureless->ActiveSelf());
    // 200x100 in a 400x300 parent gives ratios of 2 and 3; covering takes the larger, hence
    // 600x300.
    EXPECT_EQ(l->rawImage->GetRectTransform()->GetSize(), (eng::Vec2{600, 300})) << "covers its parent";

    Tap(l->btn_Cancel->GetNode());
    EXPECT_TRUE(watch.expired()) << "the cancel button released the texture";
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(l->IsHaveImg());
    EXPECT_TRUE(l->sceneobject_Textureless->ActiveSelf());
}

// A pull-down panel that records its hooks and whether it was still active when AfterHideAni ran.
class PullDown : public ChildPanelBase {
    ENG_COMPONENT(PullDown)
public:
    PullDown() = default;
    PullDown(const PullDown&) = default;
    // Hook names in call order; the tests compare the list or its last entry.
    std::vector<std::string> hooks;

protected:
    void OnInit() override { hooks.push_back("OnInit"); }
    void OnRefresh() override { hooks.push_back("OnRefresh"); }
    void OnShow() override { hooks.push_back("OnShow"); }
    void OnHide() override { hooks.push_back("OnHide"); }
    void AfterShowAni() override { hooks.push_back("AfterShowAni"); }
    // The active state is written into the entry at the time of the call, because the node is
    // already inactive when the test looks.
    void AfterHideAni() override { hooks.push_back(GetNode()->ActiveSelf() ? "AfterHideAni(active)" : "AfterHideAni"); }
};

class PullDownTest : public WidgetKitTest {
protected:
    PullDownTest() {
        Node* node = ui::Panel(root, "panel", ui::At({0, 0}, {800, 600}));
        panel = node->AddComponent<PullDown>();
        follow = node->AddComponent<UIFollowMouse>();
        // The panel travels on y only, between 0, the expanded end called Max, and -600, the
        // collapsed end called Min.
        follow->SetData(node->GetComponent<eng::RectTransform>(), DirEnum::UPDOWN, {0, 0}, {0, -600}, {1080, 1920},
                        true);
        bg = ui::RadioTab(root, "bg", ui::At({0, 0}, {1080, 1920}), "", nullptr);
        bg->Init();
        // Both handles are in place before Init, and the background button must collapse the panel
        // even if Show was never called.
        panel->uIFollowMouse = eng::Handle<UIFollowMouse>(follow);
        panel->deChooseBG_Button = eng::Handle<GRadioButton>(bg);
        panel->Init();
        Frames(1);
    }
    float Y() const { return follow->userRectTrans->GetAnchoredPosition().y; }
    // Calls the drag handlers directly. All the time passes between the start and the single move,
    // so the speed of the gesture is the distance divided by the given seconds.
    void Drag(eng::Vec2 from, eng::Vec2 to, float seconds) {
        eng::PointerEventData e;
        e.position = from;
        follow->OnBeginDrag(e);
        Seconds(seconds);
        e.position = to;
        follow->OnDrag(e);
        follow->OnEndDrag(e);
    }
    PullDown* panel = nullptr;
    UIFollowMouse* follow = nullptr;
    GRadioButton* bg = nullptr;
};

TEST_F(PullDownTest, ShowSlidesInFromTheCollapsedEnd) {
    panel->Show(true);
    // The jump to the collapsed end happens within Show, before a frame runs; otherwise the slide
    // would start from wherever the panel stood.
    EXPECT_FLOAT_EQ(Y(), -600) << "starts at Min";
    EXPECT_TRUE(panel->isShow);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Y(), 0);
    // The whole list is compared, so an extra OnRefresh during Show would fail here as well.
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"OnInit", "OnShow", "AfterShowAni"}));
}

TEST_F(PullDownTest, HideStaysActiveUntilTheSlideEndsAndTheHookRunsFirst) {
    panel->Show(false);
    EXPECT_TRUE(panel->GetNode()->ActiveSelf());
    Seconds(0.5f);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    EXPECT_FALSE(bg->GetNode()->ActiveSelf()) << "the background goes with it";
    EXPECT_EQ(panel->hooks.back(), "AfterHideAni(active)");
}

TEST_F(PullDownTest, TheBackgroundButtonCollapsesThePanel) {
    bg->Click();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Y(), -600);
    EXPECT_FALSE(panel->isShow);
}

TEST_F(PullDownTest, AQuickFlickGoesToItsEndAndASlowDragToTheNearerOne) {
    follow->userRectTrans->SetAnchoredPositionY(-600);
    // The drag leaves the panel at -560, only 40 from Min, yet the flick carries it to Max. The
    // same distance in 0.5 s no longer counts as one, so both speed and position decide the end.
    Drag({500, 500}, {500, 540}, 0.3f);  // 40 up in 0.3 s: a flick
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_EQ(panel->hooks.back(), "AfterShowAni") << "the expanded end runs the hook without Show";

    follow->userRectTrans->SetAnchoredPositionY(-600);
    Drag({500, 500}, {500, 540}, 0.5f);  // too slow: the nearer end of -560 is Min
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Y(), -600);
}

TEST_F(PullDownTest, ADragIsClampedToItsAxisAndEnds) {
    follow->isAutoOffset = false;
    follow->userRectTrans->SetAnchoredPosition({0, -300});
    // The pointer moves 200 right and 1000 up. From -300 that would reach 700, but y is held at 0
    // and the sideways part is dropped.
    Drag({500, 500}, {700, 1500}, 1.0f);
    EXPECT_EQ(follow->userRectTrans->GetAnchoredPosition(), (eng::Vec2{0, 0})) << "x never moves, y stops at Max";
    Seconds(0.5f);
    EXPECT_EQ(follow->userRectTrans->GetAnchoredPosition(), (eng::Vec2{0, 0})) << "no slide without isAutoOffset";
}

TEST_F(WidgetKitTest, ChildPanelsAreKeptOnceAndFoundByClass) {
    Logs logs;
    auto* parent = ui::Panel(root, "parent")->AddComponent<ChildPanel_Demo>();
    auto* child = ui::Panel(root, "child")->AddComponent<ChildPanel_Demo>();
    parent->AddChildPanel(child);
    // Adding a panel twice keeps one entry, so a single removal is enough to make the lookup fail.
    parent->AddChildPanel(child);
    EXPECT_EQ(parent->childPanels.size(), 1u);
    EXPECT_EQ(parent->GetChildPanel<ChildPanel_Demo>(), child);
    // Removing a panel that is not in the list changes nothing.
    parent->RemoveChildPanel(parent);
    EXPECT_EQ(parent->childPanels.size(), 1u);
    parent->RemoveChildPanel(child);
    EXPECT_EQ(parent->GetChildPanel<ChildPanel_Demo>(), nullptr);
    EXPECT_TRUE(logs.Has("未找到子面板ChildPanel_Demo"));
}

TEST_F(WidgetKitTest, FloatingTextShowsTheBonusAndFadesAway) {
    GFloatingText* f = ui::FloatingText(root, "float", ui::At({0, 0}, {300, 100}));
    // The call itself places the text 100 below its spot and makes it transparent. It then rises
    // through the spot at full alpha and ends 100 above it, transparent again, within about a
    // second.
    f->ShowFloating(5);
    auto* text = f->GetComponent<eng::Text>();
    EXPECT_EQ(text->GetText(), "+5s");
    EXPECT_FLOAT_EQ(text->GetColor().a, 0);
    EXPECT_FLOAT_EQ(f->GetNode()->GetLocalPosition().y, -100);
    Seconds(0.5f);
    EXPECT_NEAR(text->GetColor().a, 1, 0.05f);
    EXPECT_NEAR(f->GetNode()->GetLocalPosition().y, 0, 1);
    Seconds(0.6f);
    EXPECT_NEAR(text->GetColor().a, 0, 0.05f);
    EXPECT_NEAR(f->GetNode()->GetLocalPosition().y, 100, 1);
}

TEST_F(WidgetKitTest, APulseIsNotRestartedByASecondEnable) {
    Node* line = ui::Panel(root, "line");
    auto* pulse = root->AddComponent<LoopDisplay>();
    pulse->obj_Line = eng::Handle<eng::CanvasGroup>(line->AddComponent<eng::CanvasGroup>());
    pulse->Enable();
    Frames(10);
    float phase = pulse->timer;
    EXPECT_GT(phase, 0);
    pulse->Enable();
    EXPECT_FLOAT_EQ(pulse->timer, phase);
    // The alpha follows a cosine of the timer: 0 at phase 0, 1 at phase pi and back to 0 at two
    // pi. Resetting the timer on a second Enable would make the line jump to dark.
    EXPECT_NEAR(pulse->obj_Line->alpha, (1 - std::cos(phase)) / 2, 1e-4f);
    pulse->Disable(true);
    EXPECT_FALSE(line->ActiveSelf());
}

TEST_F(WidgetKitTest, ACurveLoopStartsAtTheEndOfItsCurve) {
    Node* n = ui::Panel(root, "hop", ui::At({0, 0}, {10, 10}));
    auto* c = n->AddComponent<CurveAnimation>();
    // With a straight curve the value equals the elapsed share of the cycle: 0 stands for
    // pos_Start and 1 for pos_End.
    c->curve = eng::AnimationCurve::Linear(0, 0, 1, 1);
    c->pos_Start = {0, 0, 0};
    c->pos_End = {0, 100, 0};
    Frames(1);
    // The first frame shows the end of the curve, not its beginning; the loop then starts over
    // from pos_Start.
    EXPECT_FLOAT_EQ(n->GetLocalPosition().y, 100);
    Frames(30);
    EXPECT_NEAR(n->GetLocalPosition().y, 50, 2) << "half a cycle later, half way";
}

TEST_F(WidgetKitTest, TheScalerFitsTheWidthOnlyOnNarrowerScreens) {
    const eng::Vec2 ref{1080, 1920};
    // Width over height decides: the reference is 0.5625. 1080x2400 gives 0.45, which is narrower,
    // so the width is fitted (0); 1536x2048 gives 0.75, so the height is (1). A screen of size
    // zero has no aspect and also gives 1.
    EXPECT_EQ(UIAdaptor::MatchFor(1080, 1920, ref), 1) << "exactly the reference aspect fits the height";
    EXPECT_EQ(UIAdaptor::MatchFor(1080, 2400, ref), 0);
    EXPECT_EQ(UIAdaptor::MatchFor(1536, 2048, ref), 1);
    EXPECT_EQ(UIAdaptor::MatchFor(0, 0, ref), 1);
}

TEST_F(WidgetKitTest, TheNotchLayoutDependsOnTheTopInset) {
    struct Case {
        float inset;
        bool ios;
    };
    for (Case c : {Case{0, false}, Case{150, true}, Case{40, true}}) {
        eng::Screen::SetSizeOverride(eng::Vec2{1080, 2340});
        // The rect starts at the bottom edge, so shortening its height cuts only the top. An inset
        // of 40 leaves a safe height of 2300.
        eng::Screen::SetSafeAreaOverride(eng::Rect{0, 0, 1080, 2340 - c.inset});
        Node* n = ui::Panel(root, "adapt");
        Node* nor = ui::Panel(n, "main_Nor");
        Node* ios = ui::Panel(n, "main_Ios");
        auto* a = n->AddComponent<iOSSmallWinAdaptation>();
        // The handles are set after the component is added but before the first frame, in which
        // the layout is chosen. Exactly one of the two nodes is active afterwards.
        a->main_Nor = eng::Handle<Node>(nor);
        a->main_Ios = eng::Handle<Node>(ios);
        Frames(1);
        EXPECT_EQ(ios->ActiveSelf(), c.ios) << c.inset;
        EXPECT_EQ(nor->ActiveSelf(), !c.ios) << c.inset;
    }
}

TEST_F(WidgetKitTest, TheSafeAreaInsetsInCanvasUnits) {
    // A 1080x2340 phone with 100 px cut at the top and 50 at the bottom, fitting the width.
    UISafeArea::Offsets o = UISafeArea::Compute({0, 50, 1080, 2190}, {1080, 2340}, {1080, 1920}, 0);
    EXPECT_EQ(o.offsetMin, (eng::Vec2{0, 50}));
    EXPECT_EQ(o.offsetMax, (eng::Vec2{0, -100}));
    // A screen of size zero gives no offsets instead of a division by zero.
    EXPECT_EQ(UISafeArea::Compute({0, 0, 10, 10}, {0, 0}, {1080, 1920}, 0).offsetMax, (eng::Vec2{0, 0}));
}

TEST_F(WidgetKitTest, TheScrollHintShowsOnlyAtTheTopOfContentTallerThanTheView) {
    for (float contentHeight : {300.0f, 1200.0f}) {
        Node* n = ui::Panel(root, "scroll", ui::At({0, 0}, {400, 400}));
        auto* content = ui::Rect(
            n, "content",
            ui::Place{.size = {0, contentHeight}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
        auto* scroll = n->AddComponent<eng::ScrollRect>();
        scroll->horizontal = false;
        scroll->SetContent(content);
        Node* tip = ui::Panel(n, "tip");
        auto* hint = n->AddComponent<ScrollDragTip>();
        hint->obj_Tip = eng::Handle<Node>(tip);
        Frames(3);
        EXPECT_EQ(tip->ActiveSelf(), contentHeight > 400) << contentHeight;
        if (contentHeight > 400) {
            content->SetAnchoredPositionY(200);  // a quarter of the range down
            Frames(2);
            EXPECT_FALSE(tip->ActiveSelf());
        }
    }
}

TEST_F(WidgetKitTest, TheFrameRateOverlayShowsTheLowFromTheTenthSample) {
    // Works without a node, and the time is passed in, so the result does not depend on the real
    // clock.
    Panel_FPS fps;
    double now = 0;
    fps.Sample(now);
    int samples = 0;
    // Runs until ten samples have been collected, whatever number of frames that takes.
    for (int frame = 1; samples < 10; ++frame) {
        // Frames alternate between 1/60 and 1/30 s, so the frame rate is uneven.
        now += frame % 2 ? 1.0 / 60 : 1.0 / 30;
        fps.Sample(now);
        samples = static_cast<int>(fps.m_FpsSamples.size());
        if (samples < 10) {
            EXPECT_EQ(fps.LowLine(), "") << samples;
        }
    }
    // rfind from position 0 gives 0 only if the line begins with this text.
    EXPECT_EQ(fps.FpsLine().rfind("FPS: ", 0), 0u);
    EXPECT_NE(fps.LowLine(), "");
    EXPECT_NE(fps.LowLine(), "1% Low: 0.0") << "worked out as soon as it shows";
}

TEST_F(WidgetKitTest, TheVideoPlaysBehindItsCoverAndCallsBackAtTheEnd) {
    UIVideoPlayer* v = ui::VideoView(root, "video", ui::At({0, 0}, {480, 360}));
    v->Init();
    int played = 0, ended = 0;
    // The empty pointer is typed as a sprite because its type tells which kind of cover is meant.
    v->SetData("Videos/Demo", std::shared_ptr<eng::Sprite>{}, [&] { ++played; });
    v->afterEnd = [&] { ++ended; };
    Logs logs;
    // Seeking before the clip is prepared is answered with a log line.
    v->SetFrame(0.5f);
    EXPECT_TRUE(logs.Has("视频未准备好"));

    // Null here does not replace the callback given to SetData, which still runs once.
    v->Play(nullptr);
    Frames(3);
    ASSERT_TRUE(v->isPrepared()) << "the generated clip is in the build's assets";
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(v->coverParent->GetNode()->ActiveSelf());
    EXPECT_EQ(v->rawImage->GetTexture(), v->renderTexture);
    EXPECT_EQ(v->GetSize(), (eng::Vec2{240, 180}));
    EXPECT_EQ(v->GetMaxFrame(), 24);
    // The version grows when the texture is redrawn, so a higher number shows that playback
    // reaches the texture and not just the frame counter.
    const std::uint32_t version = v->renderTexture->version;
    Seconds(0.5f);
    EXPECT_GT(v->renderTexture->version, version) << "frames are drawn into the texture";
    EXPECT_GT(v->GetNowFrame(), 0);

    Seconds(2.0f);
    // The end is reported once, although time may run on after the last frame: the clip does not
    // loop.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(v->isPlaying);
    EXPECT_TRUE(v->coverParent->GetNode()->ActiveSelf()) << "the cover is back";
    EXPECT_EQ(v->rawImage->GetTexture(), nullptr);
}

TEST_F(WidgetKitTest, AVideoCoverOfTheWrongKindIsRefused) {
    UIVideoPlayer* v = ui::VideoView(root, "video", ui::At({0, 0}, {480, 360}));
    v->Init();
    Logs logs;
    // The view was built with a sprite cover, so a texture is the wrong kind. The mismatch is
    // logged, and the video is not taken over either.
    v->SetData("Videos/Demo", std::make_shared<eng::Texture>(), nullptr);
    EXPECT_TRUE(logs.Has("传输过来的值时texture，但您选择封面的sceneobject是Image"));
    EXPECT_EQ(v->videoPlayer->url, "");
}

}  // namespace
}  // namespace uitest
