/*
 * Runs the UI window manager through creating, showing, hiding, destroying, queueing and animating
 * windows, along with sorting depths, background masks, the back key and creation failures. Small
 * window classes on a traced base write their hook calls to a shared trace, which tests compare
 * with the expected order. The fixture registers builders for template paths, so a show leads from
 * window class to path to a built node tree. Tests then advance frames by hand wherever the
 * manager defers work, such as delayed shows, animations and the final destruction of nodes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/canvas/Image.h"
#include "engine/task/Task.h"
#include "ui/IWindowAnimation.h"
#include "ui/OverdrawHelper.h"
#include "ui/UITools.h"

namespace uitest {
namespace {

using eng::Node;

// Passes the class to its own base as the template argument, so that the base can read the layer,
// mask and keep constants at compile time. For WinPopup the arguments Popup and Black become
// UIWindowType::Popup and UIWindowBgMaskMode::Black.
#define TEST_WINDOW(Name, Path, Layer, Mask, Keep)                            \
    class Name : public TracedWindow<Name> {                                  \
        UI_WINDOW(Name)                                                       \
        UI_RES_PATH(Path)                                                     \
    public:                                                                   \
        static constexpr UIWindowType kLayer = UIWindowType::Layer;           \
        static constexpr UIWindowBgMaskMode kMask = UIWindowBgMaskMode::Mask; \
        static constexpr bool kDontDestroy = Keep;                            \
    };

// The manager holds one window per class, so showing several at once takes several classes.
// WinNoTemplate names a path that the fixture registers no builder for, which makes its creation
// fail on purpose.
TEST_WINDOW(WinA, "UITemplates/Test/WinA", Normal, None, false)
TEST_WINDOW(WinB, "UITemplates/Test/WinB", Normal, None, false)
TEST_WINDOW(WinHigh, "UITemplates/Test/WinHigh", Normal, None, false)
TEST_WINDOW(WinPopup, "UITemplates/Test/WinPopup", Popup, Black, false)
TEST_WINDOW(WinFixed, "UITemplates/Test/WinFixed", Fixed, None, false)
TEST_WINDOW(WinKeep, "UITemplates/Test/WinKeep", Normal2, None, true)
TEST_WINDOW(WinCatcher, "UITemplates/Test/WinCatcher", Top, Normal, false)
TEST_WINDOW(WinNoTemplate, "UITemplates/Test/Missing", Normal, None, false)

// No template path at all.
class WinNoPath : public TracedWindow<WinNoPath> {
    UI_WINDOW(WinNoPath)
public:
    static constexpr UIWindowType kLayer = UIWindowType::Normal;
    static constexpr UIWindowBgMaskMode kMask = UIWindowBgMaskMode::None;
    static constexpr bool kDontDestroy = false;
};

// A popup the queue can show: its OnAfterHide hands over to the next one.
template <class Self>
class QueuedWindow : public TracedWindow<Self>, public IUIManagerExtension {
public:
    static constexpr UIWindowType kLayer = UIWindowType::Popup;
    static constexpr UIWindowBgMaskMode kMask = UIWindowBgMaskMode::None;
    static constexpr bool kDontDestroy = false;
    // Written with this-> because the base depends on Self, and the compiler does not look into
    // such a base for an unqualified name.
    const UIWindowClass& type() const override { return this->GetWindowClass(); }

protected:
    // Traces first and hands over last. CallOnHide can show the next queued window before it
    // returns, so that window's show runs nested inside this one's hide. The hide-all test depends
    // on exactly this.
    void OnAfterHide(const UIWindowContextDataPtr& d) override {
        TracedWindow<Self>::OnAfterHide(d);
        this->CallOnHide();
    }
};
class QueueA : public QueuedWindow<QueueA> {
    UI_WINDOW(QueueA)
    UI_RES_PATH("UITemplates/Test/QueueA")
};
class QueueB : public QueuedWindow<QueueB> {
    UI_WINDOW(QueueB)
    UI_RES_PATH("UITemplates/Test/QueueB")
};

// A window with an animation target: the open pulse on show, the close animation on destroy.
class WinAnimated : public TracedWindow<WinAnimated> {
    UI_WINDOW(WinAnimated)
    UI_RES_PATH("UITemplates/Test/WinAnimated")
public:
    static constexpr UIWindowType kLayer = UIWindowType::Popup;
    static constexpr UIWindowBgMaskMode kMask = UIWindowBgMaskMode::None;
    static constexpr bool kDontDestroy = false;
};

// A window that plays its own enter and exit; the test finishes them by hand.
class WinSelfAnimated : public TracedWindow<WinSelfAnimated>, public IWindowAnimation {
    UI_WINDOW(WinSelfAnimated)
    UI_RES_PATH("UITemplates/Test/WinSelfAnimated")
public:
    static constexpr UIWindowType kLayer = UIWindowType::Popup;
    static constexpr UIWindowBgMaskMode kMask = UIWindowBgMaskMode::None;
    static constexpr bool kDontDestroy = false;
    // Hold the end callbacks of the latest enter and exit, and are empty until an animation has
    // begun. They stay callable after use, so a test can also fire one too late.
    std::function<void()> finishEnter, finishExit;
    // Returns without calling done, which leaves the show unfinished until the test runs
    // finishEnter.
    void EnterAnimation(const UIWindowContextDataPtr&, std::function<void()> done) override {
        finishEnter = std::move(done);
    }
    void ExitAnimation(const UIWindowContextDataPtr&, std::function<void()> done) override {
        finishExit = std::move(done);
    }
};

class WindowManagerTest : public WindowTest {
protected:
    // Maps each path to a builder. The numbers given to BuildTestWindow shape the window's
    // canvases: WinA, built with 0 and 1, has two, which the depth test sees at orders 100 and
    // 101.
    WindowManagerTest() {
        auto& r = eng::TemplateRegistry::Instance();
        r.Register("UITemplates/Test/WinA", [](Node* p) { return BuildTestWindow(p, "WinA", 0, 1); });
        r.Register("UITemplates/Test/WinB", [](Node* p) { return BuildTestWindow(p, "WinB", 0, -1); });
        r.Register("UITemplates/Test/WinHigh", [](Node* p) { return BuildTestWindow(p, "WinHigh", 350, -1); });
        r.Register("UITemplates/Test/WinPopup", [](Node* p) { return BuildTestWindow(p, "WinPopup", 0, 4); });
        r.Register("UITemplates/Test/WinFixed", [](Node* p) { return BuildTestWindow(p, "WinFixed", 0, -1); });
        r.Register("UITemplates/Test/WinKeep", [](Node* p) { return BuildTestWindow(p, "WinKeep", 0, -1); });
        r.Register("UITemplates/Test/WinCatcher", [](Node* p) { return BuildTestWindow(p, "WinCatcher", 0, -1); });
        r.Register("UITemplates/Test/QueueA", [](Node* p) { return BuildTestWindow(p, "QueueA", 0, -1); });
        r.Register("UITemplates/Test/QueueB", [](Node* p) { return BuildTestWindow(p, "QueueB", 0, -1); });
        r.Register("UITemplates/Test/WinSelfAnimated",
                   [](Node* p) { return BuildTestWindow(p, "WinSelfAnimated", 0, -1); });
        // Unlike the other builders, this one adds the window component itself, because the
        // animation target has to be set on it before the first show.
        r.Register("UITemplates/Test/WinAnimated", [](Node* p) {
            Node* root = BuildTestWindow(p, "WinAnimated", 0, -1);
            Node* content = ui::Image(root, "content", ui::At({0, 0}, {600, 400}))->GetNode();
            ui::Text(content, "txt", ui::At({0, 0}, {500, 100}), "hello");
            root->AddComponent<WinAnimated>()->_showAnimation = eng::Handle<Node>(content);
            return root;
        });
    }

    // Trace lines of one window.
    static std::vector<std::string> Of(const std::string& tag) {
        std::vector<std::string> out;
        // Compares prefixes, with the dot included so that "WinA" does not also pick up lines of
        // "WinAnimated". Lines from child hooks and callbacks are kept as well, so their place
        // among the window's own hooks can be checked.
        for (auto& s : Trace())
            if (s.rfind(tag + ".", 0) == 0 || s.rfind("child.", 0) == 0 || s.rfind("call.", 0) == 0) out.push_back(s);
        return out;
    }
};

TEST_F(WindowManagerTest, FirstShowRunsEveryHookOnceInOrderAndAReShowOnlyTheShowHooks) {
    UIManager* m = Manager();
    auto showSub = m->onWindowShowImmediate.Subscribe(
        [](BaseWindow* w) { Mark("call.showEvent " + std::string(w->GetWindowClass().name)); });
    auto hideSub = m->onWindowHideImmediate.Subscribe(
        [](BaseWindow* w) { Mark("call.hideEvent " + std::string(w->GetWindowClass().name)); });

    WinPopup* w = m->ShowWindow<WinPopup>(
        [](WinPopup* shown) { Mark(std::string("call.complete ") + (shown ? "window" : "null")); });
    ASSERT_NE(w, nullptr);
    // The hooks up to OnAddBgMask belong to creation and those from OnBeforeShow on to the show
    // itself. The caller's completion callback runs before the manager's show event, so event
    // subscribers hear of the window last.
    EXPECT_EQ(Of("WinPopup"),
              (std::vector<std::string>{"WinPopup.OnInitProperty", "WinPopup.OnInit", "WinPopup.OnRefreshLanguage",
                                        "WinPopup.OnInitEnd", "child.OnWindowInitEnd", "WinPopup.OnAddBgMask",
                                        "WinPopup.OnBeforeShow",
                                        // Shown flag set and active, but not yet in the shown registry.
                                        "WinPopup.OnShow shown active", "WinPopup.OnAfterShow", "call.complete window",
                                        "call.showEvent WinPopup"}));
    EXPECT_TRUE(m->IsWindowShown<WinPopup>());

    Trace().clear();
    m->HideWindow<WinPopup>([] { Mark("call.hidden"); });
    // OnHide still sees an active node. The caller's callback again comes before the event.
    EXPECT_EQ(Of("WinPopup"),
              (std::vector<std::string>{"WinPopup.OnBeforeHide", "WinPopup.OnHide active",
                                        // Inactive and not shown, but still registered as shown.
                                        "WinPopup.OnAfterHide registered", "call.hidden", "call.hideEvent WinPopup"}));
    EXPECT_FALSE(m->IsWindowShown<WinPopup>());
    EXPECT_FALSE(w->GetNode()->ActiveSelf());

    Trace().clear();
    // The hidden window is reused: the same pointer comes back and no creation hook runs a second
    // time.
    EXPECT_EQ(m->ShowWindow<WinPopup>(), w);
    EXPECT_EQ(Of("WinPopup"), (std::vector<std::string>{"WinPopup.OnBeforeShow", "WinPopup.OnShow shown active",
                                                        "WinPopup.OnAfterShow", "call.showEvent WinPopup"}));

    // The buttons are hooked in the first frame, before OnStart.
    Frames(1);
    // OnStart waits for a frame, so it comes after both shows here. Code in the show hooks can't
    // count on it having run.
    EXPECT_EQ(Trace().back(), "WinPopup.OnStart");
}

TEST_F(WindowManagerTest, ShowingAShownWindowAgainDoesNothing) {
    UIManager* m = Manager();
    WinA* a = m->ShowWindow<WinA>();
    int events = 0;
    auto sub = m->onWindowShowImmediate.Subscribe([&](BaseWindow*) { ++events; });
    Trace().clear();
    bool completed = false;
    // The existing window is returned, but neither the completion callback nor the show event
    // follows. A caller must not wait for that callback when the window may already be open.
    EXPECT_EQ(m->ShowWindow<WinA>([&](WinA*) { completed = true; }), a);
    EXPECT_TRUE(Trace().empty());
    EXPECT_FALSE(completed);
    EXPECT_EQ(events, 0);
    // Hiding a hidden window is refused quietly too.
    m->HideWindow<WinA>(false);
    // The first hide was a real one. Its lines are cleared so that the second hide has to leave
    // the trace empty.
    Trace().clear();
    m->HideWindow<WinA>(false);
    EXPECT_TRUE(Trace().empty());
}

TEST_F(WindowManagerTest, AnOpeningWindowGoesAboveItsOpenLayerMates) {
    UIManager* m = Manager();
    WinA* a = m->ShowWindow<WinA>();
    std::vector<eng::Canvas*> canvases;
    UITools::GetSortedPanel(a->GetNode(), true, canvases);
    ASSERT_EQ(canvases.size(), 2u);
    // The Normal layer starts at 100, and WinA's two canvases keep their offsets of 0 and 1 from
    // there.
    EXPECT_EQ(canvases[0]->sortingOrder, 100);
    EXPECT_EQ(canvases[1]->sortingOrder, 101);
    EXPECT_EQ(a->MinPanelDepth, 100);

    WinB* b = m->ShowWindow<WinB>();
    // The highest order in use is WinA's 101, so WinB opens at 102.
    EXPECT_EQ(b->MinPanelDepth, 102);
    EXPECT_EQ(b->panelCanvas()->sortingOrder, 102);
    EXPECT_EQ(m->GetCurrentTopWindow(), b);

    m->HideWindow<WinA>(false);
    m->ShowWindow<WinA>();
    // Reopening climbs over WinB's 102 to 103, and the second canvas keeps its distance at 104.
    EXPECT_EQ(a->MinPanelDepth, 103);
    UITools::GetSortedPanel(a->GetNode(), true, canvases);
    EXPECT_EQ(canvases[0]->sortingOrder, 103);
    EXPECT_EQ(canvases[1]->sortingOrder, 104);
    EXPECT_EQ(m->GetCurrentTopWindow(), a);

    // Each window covers the screen (canvas units, origin bottom-left).
    auto corners = b->GetNode()->GetComponent<eng::RectTransform>()->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right of the 1080 by 1920 canvas.
    EXPECT_EQ(corners[0], (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(corners[2], (eng::Vec3{1080, 1920, 0}));

    // Layers are apart: a popup starts at its base even when the Normal layer went above it.
    WinHigh* high = m->ShowWindow<WinHigh>();
    EXPECT_EQ(high->MinPanelDepth, 351);
    WinPopup* popup = m->ShowWindow<WinPopup>();
    // The popup layer's base is 300. WinHigh's 351 must not push it up, because depths are worked
    // out per layer.
    EXPECT_EQ(popup->MinPanelDepth, 300);
    EXPECT_EQ(popup->GetNode()->GetParent()->GetName(), "PopupRoot");
    // 351 beats 300, so WinHigh counts as the top window although the popup was opened later.
    EXPECT_EQ(m->GetCurrentTopWindow(), high);
}

TEST_F(WindowManagerTest, WindowsOpenedInTurnForHoursStayUnderTheNextLayer) {
    // Home and the game open in turn, each while the other is still open: every show climbs over the other.
    UIManager* m = Manager();
    WinA* a = m->ShowWindow<WinA>();
    WinB* b = m->ShowWindow<WinB>();
    // Highest canvas order inside a window. It is compared with the other window's lowest one, so
    // a pass means that the two ranges do not overlap.
    auto top = [](BaseWindow* w) { return UITools::GetTargetMaxPanelDepth(w->GetNode(), true); };
    // Each round uses three new orders, two for WinA and one for WinB. Starting from 100 to 102,
    // plain climbing would reach 200 in the 33rd round, so 300 rounds pass only if the manager
    // brings the numbers down again.
    for (int round = 0; round < 300; ++round) {
        m->HideWindow<WinA>(false);
        m->ShowWindow<WinA>();
        ASSERT_EQ(m->GetCurrentTopWindow(), a) << round;
        ASSERT_GT(a->MinPanelDepth, top(b)) << round;
        m->HideWindow<WinB>(false);
        m->ShowWindow<WinB>();
        ASSERT_EQ(m->GetCurrentTopWindow(), b) << round;
        ASSERT_GT(b->MinPanelDepth, top(a)) << round;
        ASSERT_LT(std::max(top(a), top(b)), 200) << round;
        // Bringing the numbers down must not go too far either: both windows stay at or above the
        // layer's base of 100.
        ASSERT_GE(std::min(a->MinPanelDepth, b->MinPanelDepth), 100) << round;
    }
    // The popup layer still covers them.
    WinPopup* popup = m->ShowWindow<WinPopup>();
    EXPECT_EQ(popup->MinPanelDepth, 300);
    EXPECT_EQ(m->GetCurrentTopWindow(), popup);
}

TEST_F(WindowManagerTest, BackgroundMasksSitFirstUnderTheLowestCanvasAndReportClicks) {
    UIManager* m = Manager();
    WinPopup* popup = m->ShowWindow<WinPopup>();
    Node* mask = popup->BgMaskObj();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetName(), "_WindowBg");
    EXPECT_EQ(mask->GetParent(), popup->GetNode());
    // First among the siblings, so the window's other children come after the mask.
    EXPECT_EQ(mask->GetSiblingIndex(), 0);
    auto* img = mask->GetComponent<eng::Image>();
    EXPECT_FLOAT_EQ(img->GetColor().a, 0.6f);
    // The Black mask is an ordinary image with alpha 0.6, while the Normal mask of WinCatcher
    // below uses an OverdrawHelper.
    EXPECT_EQ(dynamic_cast<OverdrawHelper*>(img), nullptr);
    popup->SetWindowAlpha(0.3f);
    EXPECT_FLOAT_EQ(popup->BgAlphaObj()->GetColor().a, 0.3f);

    WinCatcher* catcher = m->ShowWindow<WinCatcher>();
    ASSERT_NE(catcher->BgMaskObj(), nullptr);
    EXPECT_NE(dynamic_cast<OverdrawHelper*>(catcher->BgMaskObj()->GetComponent<eng::Image>()), nullptr);
    // A second show keeps the one mask.
    m->HideWindow<WinCatcher>(false);
    m->ShowWindow<WinCatcher>();
    int masks = 0;
    // Counts by name over the window's whole tree, adding 1 for each match, so a second mask would
    // be found at whatever depth it was added.
    catcher->GetNode()->Visit([&](Node& n) {
        masks += n.GetName() == "_WindowBg";
        return true;
    });
    EXPECT_EQ(masks, 1);

    Frames(1);
    Tap(catcher->BgMaskObj());
    EXPECT_EQ(catcher->maskClicks, 1);
    // Locking the window also silences its mask: the next tap leaves the count at 1.
    catcher->Lock();
    Frames(10);
    Tap(catcher->BgMaskObj());
    EXPECT_EQ(catcher->maskClicks, 1);
}

TEST_F(WindowManagerTest, HideAllKeepsFixedWindowsUnlessAskedAndRaisesNoEvents) {
    UIManager* m = Manager();
    WinFixed* fixed = m->ShowWindow<WinFixed>();
    WinA* a = m->ShowWindow<WinA>();
    WinPopup* popup = m->ShowWindow<WinPopup>();
    popup->Lock();  // a lock does not protect against hide-all
    int hideEvents = 0;
    auto sub = m->onWindowHideImmediate.Subscribe([&](BaseWindow*) { ++hideEvents; });
    Trace().clear();

    // The argument says whether Fixed windows are hidden as well. With false, WinFixed stays shown
    // and becomes the top window again.
    m->HideAllWindow(false);
    EXPECT_TRUE(fixed->IsShown());
    EXPECT_TRUE(m->IsWindowShown<WinFixed>());
    EXPECT_FALSE(a->IsShown());
    EXPECT_FALSE(popup->IsShown());
    // Hide-all overrides the lock and also clears it, so the popup is not left locked for its next
    // show.
    EXPECT_FALSE(popup->IsLock());
    EXPECT_FALSE(m->IsWindowShown<WinA>());
    EXPECT_EQ(m->GetAllShownWindows(), std::vector<BaseWindow*>{fixed});
    EXPECT_EQ(m->GetCurrentTopWindow(), fixed);
    // The window hooks do run, as WinA's trace below shows, but the manager's hide event is not
    // raised. Code that follows windows through that event does not hear about a hide-all.
    EXPECT_EQ(hideEvents, 0);
    EXPECT_EQ(Of("WinA"),
              (std::vector<std::string>{"WinA.OnBeforeHide", "WinA.OnHide active", "WinA.OnAfterHide registered"}));

    m->HideAllWindow(true);
    EXPECT_FALSE(fixed->IsShown());
    EXPECT_TRUE(m->GetAllShownWindows().empty());
    EXPECT_EQ(m->GetCurrentTopWindow(), nullptr);
    EXPECT_EQ(hideEvents, 0);
}

TEST_F(WindowManagerTest, HideAllKeepsAWindowThatAHideHookShowed) {
    UIManager* m = Manager();
    UIManagerExtension::EnqueueUI<QueueA>(m, nullptr);
    UIManagerExtension::EnqueueUI<QueueB>(m, nullptr);
    // Shows QueueA while QueueB stays pre-loaded, so hiding QueueA is what brings QueueB up.
    UIManagerExtension::StartDequeueUI(m);
    ASSERT_TRUE(m->IsWindowShown<QueueA>());
    m->ShowWindow<WinA>();

    // QueueA's OnAfterHide shows QueueB while the registry is being walked.
    m->HideAllWindow(false);
    EXPECT_FALSE(m->IsWindowShown<QueueA>());
    EXPECT_FALSE(m->IsWindowShown<WinA>());
    EXPECT_TRUE(m->IsWindowShown<QueueB>());
    // Both the manager's registry and the window's own flag are checked. Wiping the registry at
    // the end of hide-all would leave QueueB flagged as shown but unknown to the manager.
    EXPECT_TRUE(m->GetWindow<QueueB>()->IsShown());
}

TEST_F(WindowManagerTest, DestroyAllKeepsWindowsThatSaySo) {
    UIManager* m = Manager();
    m->ShowWindow<WinA>();
    WinKeep* keep = m->ShowWindow<WinKeep>();
    // Created but never shown, to check that destroy-all goes over the created windows and not
    // just the shown ones.
    m->PreLoadWindow<WinB>();
    std::vector<std::string> destroyed;
    auto sub =
        m->onWindowDestroyImmediate.Subscribe([&](BaseWindow* w) { destroyed.push_back(w->GetWindowClass().name); });

    m->DestroyAllWindow();
    // WinKeep has kDontDestroy set and is absent. Unlike hide-all, destroy-all raises an event for
    // each window it removes.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"WinA", "WinB"}));
    EXPECT_EQ(m->GetWindow<WinA>(), nullptr);
    EXPECT_EQ(m->GetWindow<WinB>(), nullptr);
    EXPECT_EQ(m->GetWindow<WinKeep>(), keep);
    EXPECT_TRUE(m->IsWindowShown<WinKeep>());
    Frames(1);
    EXPECT_EQ(m->AllWindowsDic().size(), 1u);
    // A destroyed class is made anew on its next show.
    WinA* again = m->ShowWindow<WinA>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Trace().back(), "WinA.OnAfterShow");
}

TEST_F(WindowManagerTest, TheBackKeyReachesOnlyTheTopWindow) {
    UIManager* m = Manager();
    Frames(1);
    eng::Input::FeedKeyDown(eng::Key::Escape);
    Frames(1);  // nothing shown: ignored

    WinA* home = m->ShowWindow<WinA>();
    WinPopup* popup = m->ShowWindow<WinPopup>();
    // The key has been down since before a window was open. Releasing it for a frame makes the
    // next press a new one.
    eng::Input::FeedKeyUp(eng::Key::Escape);
    Frames(1);
    eng::Input::FeedKeyDown(eng::Key::Escape);
    Frames(1);
    EXPECT_EQ(popup->backs, 1);
    EXPECT_EQ(home->backs, 0);
    // The per-frame key update follows the same rule as the back key: the top window receives it
    // and WinA below does not.
    EXPECT_GT(popup->keyUpdates, 0);
    EXPECT_EQ(home->keyUpdates, 0);

    m->HideWindow<WinPopup>(false);
    eng::Input::FeedKeyUp(eng::Key::Escape);
    Frames(1);
    eng::Input::FeedKeyDown(eng::Key::Escape);
    Frames(1);
    // With the popup hidden, WinA is on top and gets the next press, while the popup's count stays
    // at 1.
    EXPECT_EQ(home->backs, 1);
    EXPECT_EQ(popup->backs, 1);
}

TEST_F(WindowManagerTest, QueuedPopupsOpenOneAfterAnother) {
    UIManager* m = Manager();
    UIManagerExtension::EnqueueUI<QueueA>(m, nullptr);
    UIManagerExtension::EnqueueUI<QueueA>(m, nullptr);  // once only
    UIManagerExtension::EnqueueUI<QueueB>(m, UIWindowContextData::Make("second"));
    // Three calls give two entries, since the second request for QueueA is dropped.
    EXPECT_EQ(UIManagerExtension::UIShowQueue().size(), 2u);
    // Queued windows are pre-loaded, not shown.
    EXPECT_NE(m->GetWindow<QueueA>(), nullptr);
    EXPECT_FALSE(m->IsWindowShown<QueueA>());

    UIManagerExtension::StartDequeueUI(m);
    EXPECT_TRUE(m->IsWindowShown<QueueA>());
    EXPECT_FALSE(m->IsWindowShown<QueueB>());

    // QueueB is shown before this call returns, because the handover happens inside QueueA's
    // OnAfterHide. No frame has to pass.
    m->HideWindow<QueueA>();
    EXPECT_FALSE(m->IsWindowShown<QueueA>());
    EXPECT_TRUE(m->IsWindowShown<QueueB>());
    // The queue is empty as soon as the last window is shown, not when it is closed.
    EXPECT_TRUE(UIManagerExtension::UIShowQueue().empty());

    m->HideWindow<QueueB>();
    EXPECT_FALSE(m->IsWindowShown<QueueA>());
    EXPECT_FALSE(m->IsWindowShown<QueueB>());
    // The handover callback must be cleared after use, so that a later hide of this window does
    // not try to advance the queue again.
    EXPECT_FALSE(static_cast<bool>(m->GetWindow<QueueB>()->onHide));
}

TEST_F(WindowManagerTest, AWindowThatCannotQueueIsRefusedWithTheErrorLine) {
    Logs logs;
    // WinA does not derive from IUIManagerExtension, so it has no way to report its hide to the
    // queue. It is refused with a log line and nothing is queued.
    UIManagerExtension::EnqueueUI<WinA>(Manager(), nullptr);
    EXPECT_TRUE(logs.Has("此panel未继承IUIManagerExtension，无法加入队列WinA"));
    EXPECT_TRUE(UIManagerExtension::UIShowQueue().empty());
}

TEST_F(WindowManagerTest, LookupsAndPreLoads) {
    UIManager* m = Manager();
    // With both flags false this is a pure lookup: it gives null and must not create an entry as a
    // side effect.
    EXPECT_EQ(m->GetWindow<WinA>(false, false), nullptr);
    EXPECT_TRUE(m->AllWindowsDic().empty());

    // A pre-load creates and registers the window but leaves it inactive and not shown.
    WinA* pre = m->PreLoadWindow<WinA>();
    ASSERT_NE(pre, nullptr);
    EXPECT_FALSE(pre->GetNode()->ActiveSelf());
    EXPECT_FALSE(m->IsWindowShown<WinA>());
    // The second flag shows a window that already exists; here it brings up the pre-loaded one.
    EXPECT_EQ(m->GetWindow<WinA>(false, true), pre);
    EXPECT_TRUE(m->IsWindowShown<WinA>());

    // A shown window stays shown and active.
    EXPECT_EQ(m->PreLoadWindow<WinA>(), pre);
    EXPECT_TRUE(pre->GetNode()->ActiveSelf());
    EXPECT_TRUE(m->IsWindowShown<WinA>());

    // Creating through the first flag also shows the window, even though the second flag is false.
    // Use PreLoadWindow to create one without showing it.
    WinB* created = m->GetWindow<WinB>(true, false);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(m->IsWindowShown<WinB>());
}

// Both pre-loads are requested before the first await, so the second request arrives while the
// first may still be loading. The manager and the vector are passed as pointers and must outlive
// the task.
eng::Task<void> PreLoadTwice(UIManager* m, std::vector<BaseWindow*>* out) {
    eng::Task<WinA*> first = m->PreLoadWindowAsync<WinA>();
    eng::Task<WinA*> second = m->PreLoadWindowAsync<WinA>();
    out->push_back(co_await first);
    out->push_back(co_await second);
}

TEST_F(WindowManagerTest, TwoOverlappingAsyncPreLoadsMakeOneWindow) {
    UIManager* m = Manager();
    std::vector<BaseWindow*> got;
    eng::Task<void> task = PreLoadTwice(m, &got);
    Frames(5);
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    int windows = 0;
    // Searches the node tree and not just the registry, since a duplicate window could exist there
    // without being registered.
    m->Root()->GetNode()->Visit([&](Node& n) {
        windows += n.GetComponent<WinA>() != nullptr;
        return true;
    });
    EXPECT_EQ(windows, 1);
    EXPECT_FALSE(got[0]->GetNode()->ActiveSelf());
    // Initialisation has begun with the usual first hook even though the window was loaded
    // asynchronously and never shown.
    EXPECT_EQ(Trace().front(), "WinA.OnInitProperty");
}

TEST_F(WindowManagerTest, CreationFailuresAreLoggedAndRegisterNothing) {
    UIManager* m = Manager();
    Logs logs;
    // The log gets two lines, first the precise cause and then the general failure with the
    // window's name. The caller gets null.
    EXPECT_EQ(m->ShowWindow<WinNoPath>(), nullptr);
    EXPECT_TRUE(logs.Has("can't get windowTemplatePath from Attribute! windowId = WinNoPath"));
    EXPECT_TRUE(logs.Has("CreateWindow() failed! window = WinNoPath"));
    EXPECT_EQ(m->ShowWindow<WinNoTemplate>(), nullptr);
    EXPECT_TRUE(
        logs.Has("Loaded window template is null! window = WinNoTemplate, templatePath = UITemplates/Test/Missing"));
    // A failed creation must not leave an entry behind, or later lookups would find a window that
    // does not exist.
    EXPECT_TRUE(m->AllWindowsDic().empty());

    // Destroying or resetting a class that has no window is reported in the log and does not
    // throw.
    m->DestroyWindow<WinA>();
    EXPECT_TRUE(logs.Has("the window is not exist, can't destroy it! window = WinA"));
    m->ResetWindow<WinA>();
    EXPECT_TRUE(logs.Has("the window is not exist, can't reset it! window = WinA"));
}

TEST_F(WindowManagerTest, AMissingUIRootStopsTheManager) {
    auto& r = eng::TemplateRegistry::Instance();
    // With the template gone and no root in the scene, the manager has nothing to build its
    // windows under.
    r.Unregister(ui::kUIRootPath);
    {
        Logs logs;
        try {
            UIManager::Instance();
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "UIManager : Can not find UIRoot!");
        }
    }
    Frames(1);
    // A "UI Root" without a canvas child.
    Node::Create("UI Root");
    // The root is now found by its name, so the failure moves one step further, to the missing
    // canvas.
    try {
        UIManager::Instance();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "UIManager : Can not find Canvas Root!");
    }
    Frames(1);
    // A constructor that threw must not leave a half-built instance behind. This lookup does not
    // create one, so null proves that there is none.
    EXPECT_EQ(UIManager::InstanceNotAutoCreate(), nullptr);
}

TEST_F(WindowManagerTest, TheUIRootComesFromTheSceneOrFromItsTemplate) {
    UIManager* m = Manager();
    Node* root = m->uiRootTrans.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "UI Root");
    EXPECT_EQ(m->Root()->GetNode()->GetName(), "Canvas");
    EXPECT_EQ(m->uiCamera()->GetName(), "UICamera");
    EXPECT_EQ(m->WindowRoots().size(), 8u);
    EXPECT_EQ(m->GetTargetWindowBaseDepth(UIWindowType::Top2), 800);
    // The cast value 5 has no layer root. The base depth falls back to 1 while the root lookup
    // gives null, which a caller has to check for.
    EXPECT_EQ(m->GetTargetWindowBaseDepth(static_cast<UIWindowType>(5)), 1);
    EXPECT_EQ(m->GetTargetWindowRoot(UIWindowType::Top2)->GetName(), "Top2Root");
    EXPECT_EQ(m->GetTargetWindowRoot(static_cast<UIWindowType>(5)), nullptr);
}

TEST_F(WindowManagerTest, WindowsAlreadyUnderTheRootAreRegisteredButNotShown) {
    // A scene that brings its own root, with a window placed in it.
    Node* root = ui::BuildUIRoot(nullptr);
    Node* placed = BuildTestWindow(root->FindChild("Canvas"), "WinB", 0, -1);
    // The component must be in place before the manager is made, because the manager picks up
    // existing windows when it starts.
    placed->AddComponent<WinB>();
    UIManager* m = Manager();
    EXPECT_EQ(m->uiRootTrans.Get(), root);
    WinB* b = m->GetWindow<WinB>();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(m->IsWindowShown<WinB>());
    // Registering moves the window from the canvas to the root of its own layer and gives it that
    // layer's base depth, 100, although it has not been shown.
    EXPECT_EQ(b->GetNode()->GetParent()->GetName(), "NormalRoot");
    EXPECT_EQ(b->MinPanelDepth, 100);
    EXPECT_EQ(Trace().front(), "WinB.OnInitProperty");
}

TEST_F(WindowManagerTest, TheOpenPulseRestartsOnEveryShowAndDestroyShrinksFirst) {
    UIManager* m = Manager();
    WinAnimated* w = m->ShowWindow<WinAnimated>();
    Node* content = w->_showAnimation.Get();
    ASSERT_NE(content, nullptr);
    EXPECT_NE(content, nullptr);
    // The pulse sets its start scale during the show itself, before a frame runs, so the content
    // never appears at full size first.
    EXPECT_EQ(content->GetLocalScale(), (eng::Vec3{0, 0.01f, 1}));
    EXPECT_FALSE(w->IsLock());  // the animation does not hold the lock
    Seconds(0.45f);
    EXPECT_NEAR(content->GetLocalScale().x, 1, 1e-4);

    m->HideWindow<WinAnimated>(false);
    m->ShowWindow<WinAnimated>();
    // The earlier pulse ended at scale 1. Returning to the start values proves that a show
    // restarts the animation and does not carry on from its end.
    EXPECT_EQ(content->GetLocalScale(), (eng::Vec3{0, 0.01f, 1}));
    Seconds(0.45f);

    int destroyed = 0;
    auto sub = m->onWindowDestroyImmediate.Subscribe([&](BaseWindow*) { ++destroyed; });
    // Turns false once the window object is gone. The raw pointer w can't be used for that check.
    eng::Handle<WinAnimated> handle(w);
    m->DestroyWindow<WinAnimated>();
    // During the shrink the window stays registered and shown.
    Seconds(0.3f);
    EXPECT_EQ(m->GetWindow<WinAnimated>(), w);
    EXPECT_TRUE(m->IsWindowShown<WinAnimated>());
    EXPECT_LT(content->GetLocalScale().x, 0.9f);
    // 0.3 + 0.15 makes 0.45 s, by which time the shrink is over and the window has left the
    // registry. The object itself takes one more frame.
    Seconds(0.15f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(m->GetWindow<WinAnimated>(), nullptr);
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(WindowManagerTest, ADestroyDuringTheCloseAnimationDestroysOnce) {
    UIManager* m = Manager();
    WinAnimated* w = m->ShowWindow<WinAnimated>();
    int destroyed = 0;
    auto sub = m->onWindowDestroyImmediate.Subscribe([&](BaseWindow*) { ++destroyed; });
    m->DestroyWindow<WinAnimated>();
    Seconds(0.1f);
    // Both further requests arrive 0.1 s into the shrink and must join the destroy already
    // running. Starting another would raise the event twice.
    m->DestroyWindow<WinAnimated>();
    w->Close(false);
    // Still shown meanwhile; once hidden, a show does not bring it back.
    EXPECT_EQ(m->ShowWindow<WinAnimated>(), w);
    m->HideWindow<WinAnimated>(false);
    // A hidden window that is being destroyed can't be shown again, so null comes back. A caller
    // has to allow for that even when the class is otherwise valid.
    EXPECT_EQ(m->ShowWindow<WinAnimated>(), nullptr);
    Seconds(0.5f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(m->GetWindow<WinAnimated>(), nullptr);
    Frames(2);

    // Destroy-all in the middle of a close animation: the animation's end does nothing more.
    WinAnimated* second = m->ShowWindow<WinAnimated>();
    ASSERT_NE(second, nullptr);
    m->DestroyWindow<WinAnimated>();
    Seconds(0.1f);
    // Destroys at once without waiting for the shrink, so the count is already 2 here. The
    // half-second wait below gives the interrupted animation time to end, and it must not count a
    // third.
    m->DestroyAllWindow();
    EXPECT_EQ(destroyed, 2);
    Seconds(0.5f);
    EXPECT_EQ(destroyed, 2);
    WinAnimated* third = m->ShowWindow<WinAnimated>();
    ASSERT_NE(third, nullptr);
    // A leftover from the earlier destroys could look the window up by class and remove this new
    // one. It must still be registered after the wait.
    Seconds(0.5f);
    EXPECT_EQ(m->GetWindow<WinAnimated>(), third);
}

TEST_F(WindowManagerTest, AWindowWithItsOwnAnimationFinishesShowAndHideWhenItSaysSo) {
    UIManager* m = Manager();
    bool shown = false, hidden = false;
    // The manager gives this window the end of its show as a callback, so the completion lambda
    // does not run until finishEnter does.
    WinSelfAnimated* w = m->ShowWindow<WinSelfAnimated>([&](WinSelfAnimated*) { shown = true; });
    // Registered at once, locked until the enter animation ends.
    EXPECT_TRUE(m->IsWindowShown<WinSelfAnimated>());
    EXPECT_TRUE(w->IsLock());
    EXPECT_FALSE(shown);
    m->HideWindow<WinSelfAnimated>(false);  // refused while locked
    EXPECT_TRUE(m->IsWindowShown<WinSelfAnimated>());
    ASSERT_TRUE(w->finishEnter);
    // Ending the animation releases the lock and then lets the caller's completion callback
    // through.
    w->finishEnter();
    EXPECT_FALSE(w->IsLock());
    EXPECT_TRUE(shown);

    Trace().clear();
    m->HideWindow<WinSelfAnimated>([&] { hidden = true; });
    // Hiding takes the window out of the registry as the exit begins, but the node stays active so
    // that the animation can be seen. OnHide and OnAfterHide wait for finishExit.
    EXPECT_FALSE(m->IsWindowShown<WinSelfAnimated>());
    EXPECT_TRUE(w->GetNode()->ActiveSelf());
    EXPECT_EQ(Trace(), std::vector<std::string>{"WinSelfAnimated.OnBeforeHide"});
    w->finishExit();
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(w->GetNode()->ActiveSelf());
    // There is no "registered" suffix here, unlike in a plain hide, because the registry entry was
    // dropped before the exit animation ran.
    EXPECT_EQ(Trace().back(), "WinSelfAnimated.OnAfterHide");

    // A hide-all during the enter animation hides it (lock or not); the animation's end then does nothing.
    shown = false;
    m->ShowWindow<WinSelfAnimated>([&](WinSelfAnimated*) { shown = true; });
    // Hide-all does not wait for the exit animation: the node ends up inactive although finishExit
    // is not called again.
    m->HideAllWindow(true);
    EXPECT_FALSE(w->IsShown());
    EXPECT_FALSE(w->IsLock());
    Trace().clear();
    // A late end of the enter animation. It must not unlock, complete or reactivate a window that
    // has been hidden meanwhile.
    w->finishEnter();
    EXPECT_TRUE(Trace().empty());
    EXPECT_FALSE(shown);
    EXPECT_FALSE(w->GetNode()->ActiveSelf());
}

TEST_F(WindowManagerTest, CloseAnimatedHidesThenDestroys) {
    UIManager* m = Manager();
    WinA* a = m->ShowWindow<WinA>();
    eng::Handle<WinA> handle(a);
    // The registry entry goes at once, while the object lives until the next frame. The handle is
    // therefore checked after a frame.
    a->Close(true);
    EXPECT_EQ(m->GetWindow<WinA>(), nullptr);
    Frames(1);
    EXPECT_FALSE(handle);

    WinB* b = m->ShowWindow<WinB>();
    // The hide takes effect immediately and the destroy follows on a later frame, so the pointer b
    // is still valid for the two checks below.
    m->HideWindowAndDestroy<WinB>();
    EXPECT_FALSE(b->IsShown());
    EXPECT_EQ(m->GetWindow<WinB>(), b);  // one frame later
    Frames(2);
    EXPECT_EQ(m->GetWindow<WinB>(), nullptr);
}

TEST_F(WindowManagerTest, DelayedShowAndLanguageRefresh) {
    UIManager* m = Manager();
    // Even a negative delay does not show the window within the call; it appears on the next
    // frame.
    m->ShowWindowDelay<WinA>(-1);
    EXPECT_FALSE(m->IsWindowShown<WinA>());
    Frames(1);
    EXPECT_TRUE(m->IsWindowShown<WinA>());
    m->PreLoadWindow<WinB>();
    Trace().clear();
    // The refresh goes over the created windows, so WinB hears of it although it was pre-loaded
    // and never shown.
    UIManager::RefreshAllWindowsLanguage();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"WinA.OnRefreshLanguage", "WinB.OnRefreshLanguage"}));
}

// A window goes through the manager that made or registered it; a copy or a window made by hand has none and
// its hide leaves the manager's windows alone.
TEST_F(WindowManagerTest, EachWindowKnowsTheManagerThatMadeOrRegisteredIt) {
    Node* root = ui::BuildUIRoot(nullptr);
    Node* placed = BuildTestWindow(root->FindChild("Canvas"), "WinB", 0, -1);
    placed->AddComponent<WinB>();
    UIManager* m = Manager();
    WinA* made = m->ShowWindow<WinA>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Manager(), m);
    EXPECT_EQ(m->GetWindow<WinB>()->Manager(), m) << "registered from the scene";

    // Cloning a window does not carry over its link to the manager. Otherwise closing the copy
    // could act on the original.
    auto* copy = Node::Instantiate(made->GetNode(), nullptr)->GetComponent<WinA>();
    EXPECT_EQ(copy->Manager(), nullptr);
    auto* loose = BuildTestWindow(nullptr, "loose", 0, -1)->AddComponent<WinA>();
    EXPECT_EQ(loose->Manager(), nullptr);
    // This window and the copy share their class with the manager's own WinA. Looking the class up
    // in the manager would hide or destroy the wrong window, so they must act on themselves.
    loose->Hide(false);
    copy->Close(false);
    EXPECT_TRUE(m->IsWindowShown<WinA>()) << "the manager's own WinA stays";
    EXPECT_EQ(m->GetWindow<WinA>(), made);

    made->Hide(false);
    EXPECT_FALSE(m->IsWindowShown<WinA>());
    // No manager keeps track of these two, so the test destroys their nodes itself.
    Node::Destroy(copy->GetNode());
    Node::Destroy(loose->GetNode());
}

TEST_F(WindowManagerTest, HideAndCloseOnAWindowNeverCreateTheManager) {
    // A window made by hand, without a manager.
    Node* n = BuildTestWindow(nullptr, "loose", 0, -1);
    auto* w = n->AddComponent<WinA>();
    // With no manager of its own, the window handles these calls alone. Asking
    // UIManager::Instance() instead would build a manager as a side effect, which the last check
    // would notice.
    w->Hide();
    w->Close(true);
    w->Close(false);
    EXPECT_EQ(UIManager::InstanceNotAutoCreate(), nullptr);
}

}  // namespace
}  // namespace uitest
