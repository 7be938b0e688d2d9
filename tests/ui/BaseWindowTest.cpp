/*
 * Checks what windows share: the click gate, button hooking, tweens and delays, safe-area offsets,
 * pools and the common space of world and UI, then the lookups of the window context data. The
 * fixture registers templates for GateA and GateB, which ShowWindow builds by path, and their
 * clicks and clicked members record what got through. TweenHost is put on a bare node instead.
 * Time moves only when a test runs frames, so the expected results rest on counted frames at 60 a
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/canvas/Button.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "app/IPoolObject.h"
#include "app/MainCamera.h"
#include "support/LogCapture.h"
#include "support/PooledChip.h"
#include "ui/Finder.h"
#include "ui/UIManager.h"
#include "ui/UIPoolSet.h"
#include "ui/UIWindowContextData.h"

namespace uitest {
namespace {

using eng::Node;

// The resource path has to match the one the fixture registers its template under.
class GateA : public TracedWindow<GateA> {
    UI_WINDOW(GateA)
    UI_RES_PATH("UITemplates/Test/GateA")
public:
    static constexpr UIWindowType kLayer = UIWindowType::Normal;
    static constexpr UIWindowBgMaskMode kMask = UIWindowBgMaskMode::None;
    static constexpr bool kDontDestroy = false;
};
// A class of its own, so that it can be open beside GateA and show that the gate belongs to all
// windows together.
class GateB : public TracedWindow<GateB> {
    UI_WINDOW(GateB)
    UI_RES_PATH("UITemplates/Test/GateB")
public:
    static constexpr UIWindowType kLayer = UIWindowType::Normal;
    static constexpr UIWindowBgMaskMode kMask = UIWindowBgMaskMode::None;
    static constexpr bool kDontDestroy = false;
};

class BaseWindowTest : public WindowTest {
protected:
    // The templates are registered in the constructor, so they are there before a test body shows
    // a window.
    BaseWindowTest() {
        auto& r = eng::TemplateRegistry::Instance();
        r.Register("UITemplates/Test/GateA", [](Node* p) {
            Node* root = BuildTestWindow(p, "GateA", 0, -1);
            // An inactive button is hooked too.
            ui::Button(root, "btn_hidden", ui::At({0, 600}, {100, 100}))->GetNode()->SetActive(false);
            return root;
        });
        // B's buttons sit elsewhere on the screen than A's.
        r.Register("UITemplates/Test/GateB", [](Node* p) {
            Node* root = ui::WindowRoot(p, "GateB");
            ui::Button(root, "btn_b", ui::At({0, -600}, {200, 120}));
            return root;
        });
    }

    static Node* Part(BaseWindow* w, const char* name) { return Finder::DeepFind(w->GetNode(), name); }
};

TEST_F(BaseWindowTest, ClicksPassTheSharedGateAtMostOncePerTenthOfASecond) {
    GateA* a = Manager()->ShowWindow<GateA>();
    Frames(1);  // buttons are hooked in the first frame
    Node* ok = Part(a, "btn_ok");

    // Clicks at 0, 0.05 and 0.12 s (frames 0, 3 and 7 at 60 a second).
    Tap(ok);
    EXPECT_EQ(a->clicks, 1);
    EXPECT_TRUE(BaseWindow::touchQuick);
    // Tap runs one frame itself, so with these two the second tap falls on frame 3, inside the
    // gate. One more frame from that tap and three below put the third on frame 7, about 0.117 s.
    // That it passes also shows that a dropped click does not start the gate anew.
    Frames(2);
    Tap(ok);
    EXPECT_EQ(a->clicks, 1);
    Frames(3);
    Tap(ok);
    EXPECT_EQ(a->clicks, 2);
    EXPECT_EQ(a->clicked, (std::vector<std::string>{"btn_ok", "btn_ok"}));
}

TEST_F(BaseWindowTest, TwoWindowsClickedInOneFrameOnlyTheFirstGetsThrough) {
    GateA* a = Manager()->ShowWindow<GateA>();
    GateB* b = Manager()->ShowWindow<GateB>();
    Frames(1);
    eng::Vec2 pa = Centre(Part(a, "btn_ok"));
    eng::Vec2 pb = Centre(Part(b, "btn_b"));
    // Both taps are fed for the same frame, B's first. B's click shuts the gate, and A's is
    // dropped although it belongs to another window.
    eng::Input::FeedPointerDown(0, pb);
    eng::Input::FeedPointerUp(0, pb);
    eng::Input::FeedPointerDown(0, pa);
    eng::Input::FeedPointerUp(0, pa);
    Frames(1);
    EXPECT_EQ(b->clicks, 1);
    EXPECT_EQ(a->clicks, 0);
    // Two buttons of one window within the gate: the same.
    Frames(10);
    Tap(Part(a, "btn_other"));
    Frames(2);
    Tap(Part(a, "btn_ok"));
    EXPECT_EQ(a->clicked, std::vector<std::string>{"btn_other"});
}

TEST_F(BaseWindowTest, ALockedWindowDropsItsClickButStillSetsTheGate) {
    GateA* a = Manager()->ShowWindow<GateA>();
    GateB* b = Manager()->ShowWindow<GateB>();
    Frames(1);
    // The lock keeps the click from the window but not from the gate, which is why B's tap one
    // frame later is lost as well.
    a->Lock();
    Tap(Part(a, "btn_ok"));
    EXPECT_EQ(a->clicks, 0);
    EXPECT_TRUE(BaseWindow::touchQuick);
    Tap(Part(b, "btn_b"));  // in the same gate period
    EXPECT_EQ(b->clicks, 0);
    // The two taps took a frame each, so the last tap comes nine frames after the first, at 0.15
    // s. The gate is open by then, and the lock is the one thing left to lift.
    Frames(7);
    a->UnLock();
    Tap(Part(a, "btn_ok"));
    EXPECT_EQ(a->clicks, 1);
}

TEST_F(BaseWindowTest, ButtonsAreHookedAtTheFirstFrameInactiveOnesTooLaterOnesNot) {
    GateA* a = Manager()->ShowWindow<GateA>();
    // Before the first frame nothing is hooked.
    Part(a, "btn_ok")->GetComponent<eng::Button>()->Click();
    // Click() goes straight to the button, with no pointer and no gate left shut by an earlier
    // tap, so a count of 0 means that no handler is attached yet.
    EXPECT_EQ(a->clicks, 0);
    Frames(1);
    Node* hidden = Part(a, "btn_hidden");
    // Made active only now, after the hooking frame, because a pointer cannot hit an inactive
    // button.
    hidden->SetActive(true);
    Frames(1);
    Tap(hidden);
    EXPECT_EQ(a->clicked, std::vector<std::string>{"btn_hidden"});
    // Lets the gate from the tap above run out. Otherwise the late button's missing click could be
    // the gate's doing and would prove nothing about hooking.
    Frames(10);
    eng::Button* late = ui::Button(a->GetNode(), "btn_late", ui::At({0, 800}, {100, 100}));
    Frames(1);
    Tap(late->GetNode());
    EXPECT_EQ(a->clicks, 1);
}

// A bare window component for the tweens and delays (no manager needed).
class TweenHost : public TracedWindow<TweenHost> {
    // It has no resource path, as it is added with AddComponent and not built by ShowWindow.
    UI_WINDOW(TweenHost)
public:
    static constexpr UIWindowType kLayer = UIWindowType::Normal;
    static constexpr UIWindowBgMaskMode kMask = UIWindowBgMaskMode::None;
    static constexpr bool kDontDestroy = false;
};

TEST_F(BaseWindowTest, FrameTweensEndExactlyAtTheirTarget) {
    Node* host = Node::Create("host");
    auto* w = host->AddComponent<TweenHost>();
    Node* target = Node::Create("target", host);

    bool done = false;
    // With a duration of 0 the start value is set within the call, but the target value and the
    // callback wait for the next frame.
    w->ScaleTo(target, {2, 2, 2}, {3, 4, 5}, 0, [&] { done = true; });
    EXPECT_EQ(target->GetLocalScale(), (eng::Vec3{2, 2, 2}));
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(target->GetLocalScale(), (eng::Vec3{3, 4, 5}));

    // A curve's value is used unclamped: an overshooting curve goes past the end on the way.
    auto overshoot =
        std::make_shared<eng::AnimationCurve>(eng::AnimationCurve{{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    // The curve is 1.5 at its middle, so about 0.25 s into the 0.5 s move x is near 150. A clamped
    // curve would stop at 100; the limit of 120 tells the two apart and leaves room for where the
    // frames fall.
    float highest = 0;
    done = false;
    w->MoveTo(
        target, {0, 0, 0}, {100, 0, 0}, 0.5f, [&] { done = true; }, overshoot);
    while (!done) {
        Frames(1);
        highest = std::max(highest, target->GetLocalPosition().x);
    }
    EXPECT_GT(highest, 120);
    EXPECT_EQ(target->GetLocalPosition(), (eng::Vec3{100, 0, 0}));

    // A null target only completes (at once).
    done = false;
    w->MoveTo(nullptr, {}, {}, 1, [&] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(BaseWindowTest, DelayedActionsRunOnceAndOnlyWhileTheirHostAllows) {
    // Called for its effect: the manager has to exist to host the delay that outlives a hidden
    // window.
    Manager();
    Node* host = Node::Create("host");
    auto* w = host->AddComponent<TweenHost>();
    int survives = 0, dependent = 0, nextFrame = 0;
    // A negative delay does not run within the call; like the next-frame action, it waits for the
    // coming frame.
    w->DelayDoAction(-5, [&] { ++survives; });
    w->DelayDoActionNextFrame([&] { ++nextFrame; });
    EXPECT_EQ(survives + nextFrame, 0);
    Frames(1);
    EXPECT_EQ(survives, 1);
    EXPECT_EQ(nextFrame, 1);

    // Hosted by the window: hiding it cancels; hosted by the manager: it survives the hide.
    w->DelayDoAction(0.1f, true, [&] { ++dependent; });
    w->DelayDoAction(0.1f, false, true, [&] { ++survives; });
    host->SetActive(false);
    // Twice the delay, so both actions are past due: the one tied to the window was cancelled, and
    // the other takes survives from 1 to 2.
    Seconds(0.2f);
    EXPECT_EQ(dependent, 0);
    EXPECT_EQ(survives, 2);
    // Nothing runs once the window's object is gone.
    w->DelayDoAction(0.05f, [&] { ++survives; });
    Node::Destroy(host);
    Seconds(0.2f);
    EXPECT_EQ(survives, 2);
}

TEST_F(BaseWindowTest, SafeAreaOffsets) {
    EXPECT_FLOAT_EQ(BaseWindow::GetOffset_Bottom(true, false), 248);
    EXPECT_FLOAT_EQ(BaseWindow::GetOffset_Bottom(false, false), 98);
    EXPECT_FLOAT_EQ(BaseWindow::GetOffset_Top(false), 0);
    // A 120-pixel notch moves the top by 98; no notch by nothing.
    EXPECT_FLOAT_EQ(BaseWindow::TopInset(1920, eng::Rect{0, 0, 1080, 1800}), 98);
    // The gap above the safe area is 1920 - 1860 = 60 and comes back unchanged, while the
    // 120-pixel gap before it gave 98.
    EXPECT_FLOAT_EQ(BaseWindow::TopInset(1920, eng::Rect{0, 0, 1080, 1860}), 60);
    EXPECT_FLOAT_EQ(BaseWindow::TopInset(1920, eng::Rect{0, 0, 1080, 1920}), 0);

    // A phone with a 120-pixel notch and a 60-pixel home bar.
    eng::Screen::SetSizeOverride(eng::Vec2{1080, 1920});
    // The rectangle is x, y, width, height: it starts 60 above the bottom and ends at 60 + 1740 =
    // 1800, which leaves 120 at the top.
    eng::Screen::SetSafeAreaOverride(eng::Rect{0, 60, 1080, 1740});
    EXPECT_FLOAT_EQ(BaseWindow::GetOffset_Top(true), 98);
    // The 60-pixel bar is added to the plain offset: 98 + 60 = 158.
    EXPECT_FLOAT_EQ(BaseWindow::GetOffset_Bottom(false, true), 158);
    Node* host = ui::WindowRoot(nullptr, "host");
    auto* w = host->AddComponent<TweenHost>();
    eng::RectTransform* rect = ui::Rect(host, "content", ui::Stretch());
    // With false, only the top edge moves. The bottom inset is still noted in safeAreaBottomY, and
    // passing true below applies it to the lower edge.
    w->OpeniPhoneX(rect, false);
    EXPECT_EQ(rect->GetOffsetMax(), (eng::Vec2{0, -98}));
    EXPECT_EQ(rect->GetOffsetMin(), (eng::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(w->safeAreaBottomY, 60);
    w->OpeniPhoneX(rect, true);
    EXPECT_EQ(rect->GetOffsetMin(), (eng::Vec2{0, 60}));
    // The overrides outlast the window, so they are cleared for later tests. EXPECT does not end a
    // test, so a failed check above still leads here.
    eng::Screen::ResetOverrides();
}

// A pooled badge for the window's own pools.
using Badge = testsupport::PooledChip;

TEST_F(BaseWindowTest, AWindowsPoolsHangUnderItAndGoWithIt) {
    GateA* a = Manager()->ShowWindow<GateA>();
    Node* badge = Node::Create("Badge");
    badge->AddComponent<Badge>();
    Node* plain = Node::Create("Plain");

    UIPoolSet& pools = a->PoolSet();
    EXPECT_EQ(&pools, &a->PoolSet()) << "made once";
    ASSERT_NE(pools.Holder(), nullptr);
    EXPECT_EQ(pools.Holder()->GetName(), "[UIPoolSet]");
    EXPECT_EQ(pools.Holder()->GetParent(), a->GetNode());

    pools.PreInitPool(badge);
    Node* parked = pools.Holder()->FindChild("pool_Badge");
    ASSERT_NE(parked, nullptr);
    EXPECT_EQ(parked->ChildCount(), 2) << "pre-filled by the template's own count";

    std::vector<IPoolObject*> taken;
    // The first two takes can use the pre-filled objects, the third needs a new one, and the
    // fourth gets null because the template allows three.
    for (int i = 0; i < 4; ++i) taken.push_back(pools.TakeOut(badge));
    EXPECT_NE(taken[2], nullptr);
    EXPECT_EQ(taken[3], nullptr) << "the template's maximum holds";
    EXPECT_TRUE(taken[0]->poolContext().putback(taken[0])) << "a taken object finds its way back";
    EXPECT_FALSE(pools.PutBack(taken[0])) << "only once";
    // The first object is already back, so the other two queue up behind it and the next take
    // gives the first again.
    pools.PutBackAll();
    IPoolObject* held = pools.TakeOut(badge);
    EXPECT_EQ(held, taken[0]) << "queue order: the first back is the first out";

    testsupport::LogCapture log;
    EXPECT_EQ(pools.TakeOut(plain), nullptr);
    EXPECT_TRUE(log.Has("UIPoolSet : CreateNewPool() : IPoolObject script is null! templatePath = Plain"));

    // Copied out while the window lives. The call below comes after the window and its pools are
    // gone, and the copy must still answer, with false.
    auto putback = held->poolContext().putback;
    a->Close(false);
    Frames(1);
    EXPECT_FALSE(putback(held)) << "a window that is gone takes nothing back";
}

TEST_F(BaseWindowTest, WorldPointsAndTheUiShareOneSpace) {
    eng::Screen::SetSizeOverride(eng::Vec2{1080, 1920});
    EXPECT_EQ(Manager()->GameCamera(), nullptr);
    MainCamera* camera = MainCamera::Create();
    EXPECT_EQ(Manager()->GameCamera(), camera) << "looked up when first read after it exists";
    // A second camera, which must not displace the one already found. It is also the one the
    // manager finds once the first is destroyed below.
    MainCamera::Create();
    EXPECT_EQ(Manager()->GameCamera(), camera) << "and kept";
    struct Case {
        eng::Vec3 p;
        bool left;
    };
    // The screen is 1080 wide, so the middle is 540: x = 539 is left and 540 is not. Height and
    // depth vary to show that they play no part.
    for (Case c : {Case{{0, 0, 5}, true}, Case{{539, 1900, 0}, true}, Case{{540, 10, 0}, false},
                   Case{{1079, 960, 0}, false}}) {
        EXPECT_EQ(UIManager::IsLeft(c.p), c.left) << c.p.x;
        EXPECT_EQ(UIManager::ConvertWorldPosToUIPos(c.p), c.p);
        const eng::Vec3 ui = Manager()->TranslatePoint(c.p);
        EXPECT_EQ((eng::Vec2{ui.x, ui.y}), (eng::Vec2{c.p.x, c.p.y}));
        EXPECT_FLOAT_EQ(ui.z, Manager()->Root()->GetNode()->GetPosition().z) << "at the root canvas's depth";
    }
    eng::Node::Destroy(camera->GetNode());
    // Gives the destruction a frame to take effect before the manager is asked again.
    Frames(1);
    EXPECT_NE(Manager()->GameCamera(), nullptr) << "the camera gone, the next one is looked up";
    EXPECT_NE(Manager()->GameCamera(), camera);
    eng::Screen::ResetOverrides();
}

TEST(UIWindowContextDataTest, LookupsNeverThrowAndTheLastWriteWins) {
    UIWindowContextData onlyName("n");
    EXPECT_EQ(onlyName.name, "n");
    EXPECT_FALSE(onlyName.data.has_value());
    EXPECT_EQ(onlyName.Get("any"), nullptr);
    EXPECT_FALSE(onlyName.ContainsKey("any"));
    EXPECT_FALSE(onlyName.ContainsKey(""));
    EXPECT_EQ(onlyName.GetAction("any"), nullptr);
    EXPECT_EQ(onlyName.begin(), onlyName.end());

    UIWindowContextData d("level", 7, {{"a", 1}, {"", 2}});
    ASSERT_NE(d.DataAs<int>(), nullptr);
    EXPECT_EQ(*d.DataAs<int>(), 7);
    // Asking for another type than the stored one gives null, not an exception.
    EXPECT_EQ(d.DataAs<std::string>(), nullptr);
    EXPECT_FALSE(d.ContainsKey(""));
    // Set replaces the number 1 with a string, so a value may change its type; Add on a key in use
    // overwrites as well, which is why "second" is read back.
    d.Set("a", std::string("first"));
    EXPECT_EQ(d["b"], nullptr);
    d.Add("a", std::string("second"));
    ASSERT_NE(d.GetAs<std::string>("a"), nullptr);
    EXPECT_EQ(*d.GetAs<std::string>("a"), "second");
    d.Set("", 5);
    d.Remove("");
    d.Remove("a");
    EXPECT_FALSE(d.ContainsKey("a"));

    int ran = 0;
    d.AddAction("go", [&] { ++ran; });
    // The second action replaces the first: with both kept, one call would bring ran to 11, not
    // 10.
    d.AddAction("go", [&] { ran += 10; });
    ASSERT_TRUE(d.ContainsActionKey("go"));
    (*d.GetAction("go"))();
    EXPECT_EQ(ran, 10);
    d.RemoveAction("go");
    EXPECT_FALSE(d.ContainsActionKey("go"));
}

}  // namespace
}  // namespace uitest
