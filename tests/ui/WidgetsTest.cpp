/*
 * Drives the button, radio, switch, toggle and switcher widgets with simulated pointer input and
 * checks their clicks, looks, scales and callbacks. The tests build widgets under one root node
 * with a canvas, feed pointer events at a widget's centre and then advance frames or seconds,
 * because input and animation take effect as frames run. The radio tests share a fixture that
 * records each callback together with the tab looks at that moment, so call order and visual state
 * are checked as one. The last test makes its widgets from template paths instead of the builder
 * functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "ui/ButtonAudio_Buy.h"
#include "ui/ButtonSoundHook.h"
#include "ui/GCooldownButton.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/GSwitchButon.h"
#include "ui/GSwitcher.h"
#include "ui/GameButtonAutio.h"
#include "ui/TK_BtnControl.h"
#include "ui/TK_BtnScale.h"
#include "ui/Toogle_com.h"
#include "ui/templates/UITemplates.h"
#include "ui/templates/UIWidgets.h"

namespace uitest {
namespace {

using eng::Node;

// Widgets on a plain root canvas.
class WidgetsTest : public WindowTest {
protected:
    WidgetsTest() {
        root = Node::Create("Canvas");
        root->AddComponent<eng::Canvas>();
    }

    // Feeds the press and runs a frame, so the press has been handled when this returns. The
    // finger number keeps touches apart, which lets a test hold one finger while another presses
    // and releases.
    static void Down(Node* n, int finger) {
        eng::Input::FeedPointerDown(finger, Centre(n));
        Frames(1);
    }
    // The centre is worked out again for the release, so the event follows the node if it moved
    // since the press. Use the finger number of the matching Down.
    static void Up(Node* n, int finger) {
        eng::Input::FeedPointerUp(finger, Centre(n));
        Frames(1);
    }

    Node* root = nullptr;
};

TEST_F(WidgetsTest, AScaleButtonShrinksWhilePressedAndClicksOnlyForItsOwnFinger) {
    TK_BtnScale* b = ui::ScaleButton(root, "btn", ui::At({0, 0}, {300, 150}));
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frames(1);

    Down(b->GetNode(), 0);
    EXPECT_TRUE(b->isTouch());
    // The scale is read after 0.25 s so that the shrink has settled at 0.9 within the 1e-4
    // tolerance.
    Seconds(0.25f);
    EXPECT_NEAR(b->GetNode()->GetLocalScale().x, 0.9f, 1e-4);

    // A second finger changes nothing, and its release clicks nothing.
    Down(b->GetNode(), 1);
    Up(b->GetNode(), 1);
    EXPECT_TRUE(b->isTouch());
    EXPECT_EQ(clicks, 0);

    // Finger 0 began the press, so its release ends the touch and takes the count from 0 to 1.
    Up(b->GetNode(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isTouch());
    Seconds(0.25f);
    EXPECT_NEAR(b->GetNode()->GetLocalScale().x, 1, 1e-4);
}

TEST_F(WidgetsTest, AScaleButtonMadeNonInteractableWhilePressedDoesNotClick) {
    TK_BtnScale* b = ui::ScaleButton(root, "btn", ui::At({0, 0}, {300, 150}));
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    Down(b->GetNode(), 0);
    b->SetInteractable(false);
    // The owning finger's release must still clear the touch state even though the click is
    // withheld. Otherwise the button would stay pressed after being switched off.
    Up(b->GetNode(), 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->isTouch());
    // And it ignores presses until it is interactable again.
    Down(b->GetNode(), 0);
    EXPECT_FALSE(b->isTouch());
}

TEST_F(WidgetsTest, TheIntervalLockRefusesASecondClickWithinItsTime) {
    TK_BtnScale* b = ui::ScaleButton(root, "btn", ui::At({0, 0}, {300, 150}));
    // The lock is switched on per button by this flag. The waits below bracket its length: a tap
    // about 0.1 s after the click is still refused, and at about 0.25 s the button is interactable
    // again.
    b->m_clickIntervalEnable = true;
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    Tap(b->GetNode());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->GetInteractable());
    Seconds(0.1f);
    Tap(b->GetNode());
    EXPECT_EQ(clicks, 1);
    Seconds(0.15f);
    EXPECT_TRUE(b->GetInteractable());
    Tap(b->GetNode());
    EXPECT_EQ(clicks, 2);
}

// With the restart the timeline is: 0.2 s asked for at 0, replaced at 0.15 by 0.3 s, so the lock
// ends at 0.45. It is still held at 0.40 and gone at 0.50. Without the restart it would have ended
// at 0.20.
TEST_F(WidgetsTest, ANewIntervalRestartsTheWait) {
    eng::Button* b = ui::Button(root, "btn", ui::At({0, 0}, {300, 150}));
    TK_BtnControl::AddClickInterval(b, 0.2f);
    Seconds(0.15f);
    TK_BtnControl::AddClickInterval(b, 0.3f);
    // Adding the same button again reuses its entry, so one button never has two waits competing
    // to unlock it.
    EXPECT_EQ(TK_BtnControl::Instance()->Items().size(), 1u);
    Seconds(0.25f);
    EXPECT_FALSE(b->GetInteractable());
    Seconds(0.1f);
    EXPECT_TRUE(b->GetInteractable());
    EXPECT_TRUE(TK_BtnControl::Instance()->Items().empty());

    // A button destroyed while it waits drops out without being touched.
    eng::Button* gone = ui::Button(root, "gone", ui::At({0, 300}, {100, 100}));
    TK_BtnControl::AddClickInterval(gone, 0.2f);
    // The entry is still waiting when its button goes away. After 0.3 s, past the 0.2 s interval,
    // the list must have dropped it without help from the caller.
    Node::Destroy(gone->GetNode());
    Seconds(0.3f);
    EXPECT_TRUE(TK_BtnControl::Instance()->Items().empty());
    TK_BtnControl::AddClickInterval(nullptr, 1);
}

// What they sound like through the sound manager is the start-up's (SoundManagerTest).
TEST_F(WidgetsTest, BuyButtonsBindTheirButtonAndNameNoClipBeforeTheTables) {
    eng::Button* b = ui::Button(root, "btn", ui::At({0, 0}, {300, 150}));
    auto* buy = b->GetNode()->AddComponent<ButtonAudio_Buy>();
    eng::Button* get = ui::Button(root, "get", ui::At({0, 400}, {300, 150}));
    // The kind is set right after the component is added and before a frame runs, so it is in
    // place before the first tap.
    get->GetNode()->AddComponent<ButtonAudio_Buy>()->buttonAudioType = ButtonAudioType::Get;
    Frames(1);
    // The component finds the button on its own node; nobody assigns btn here.
    EXPECT_EQ(buy->btn.Get(), b);
    EXPECT_EQ(ButtonSoundHook::ShopBuySuccClip(), "");
    EXPECT_EQ(ButtonSoundHook::BtnClickClip(), "");
    // Without a clip name or a sound manager a tap plays nothing and breaks nothing.
    Tap(b->GetNode());
    Tap(get->GetNode());
}

TEST_F(WidgetsTest, DeepFindAddsTheClickSoundOncePerButtonPath) {
    Logs logs;
    Node* panel = ui::Panel(root, "panel", ui::Stretch());
    eng::Button* outer = ui::Button(panel, "outer", ui::At({0, 0}, {300, 150}));
    eng::Button* inner = ui::Button(outer->GetNode(), "inner", ui::At({0, 0}, {100, 50}));
    Node* group = ui::Panel(panel, "group", ui::Stretch());
    GRadioButton* tab = ui::RadioTab(group, "tab", ui::At({0, 0}, {200, 100}), "", nullptr);
    // The search descends from panel and stops at the first button on each path. So outer gets the
    // component and inner beneath it does not, while tab is reached through group, which has no
    // button. A GRadioButton counts as a button for this search.
    GameButtonAutio::DeepFind(panel);
    EXPECT_NE(outer->GetNode()->GetComponent<GameButtonAutio>(), nullptr);
    EXPECT_EQ(inner->GetNode()->GetComponent<GameButtonAutio>(), nullptr);
    EXPECT_NE(tab->GetNode()->GetComponent<GameButtonAutio>(), nullptr);
    EXPECT_TRUE(logs.Has("添加成功一个组件outer"));
    // Running it again is harmless: outer is reported as already having the component and still
    // has exactly one.
    GameButtonAutio::DeepFind(panel);
    EXPECT_TRUE(logs.Has("检测到拥有本组件的objouter"));
    EXPECT_EQ(outer->GetNode()->GetComponents<GameButtonAutio>().size(), 1u);
}

TEST_F(WidgetsTest, TheToggleLookSlidesItsKnob) {
    Toogle_com* t = ui::ToggleSwitch(root, "toggle", ui::At({0, 0}, {200, 100}));
    // The choice node changes at once, while the knob takes 0.2 s to travel from -45 to 45.
    // Halfway, at 0.1 s, it must be strictly between the two ends.
    t->ChangeChoice(true, 0.2f);
    EXPECT_TRUE(t->choice->ActiveSelf());
    Seconds(0.1f);
    float x = t->hand->GetNode()->GetLocalPosition().x;
    EXPECT_GT(x, -45);
    EXPECT_LT(x, 45);
    // 0.1 + 0.15 gives 0.25 s, which is past the 0.2 s slide, so the knob has to be at its end.
    Seconds(0.15f);
    EXPECT_NEAR(t->hand->GetNode()->GetLocalPosition().x, 45, 1e-3);
    // With a duration of 0 the knob is at the far end after a single frame.
    t->ChangeChoice(false, 0);
    EXPECT_FALSE(t->choice->ActiveSelf());
    Frames(1);
    EXPECT_NEAR(t->hand->GetNode()->GetLocalPosition().x, -45, 1e-3);
}

// Two tabs, a and b, in one group. Their selected and exit callbacks write to calls, and tests
// clear that list to look at a single step.
class RadioTest : public WidgetsTest {
protected:
    RadioTest() {
        group = root->AddComponent<GRadioButtonLoader>();
        a = ui::RadioTab(root, "a", ui::At({-300, 0}, {250, 120}), "A", group);
        b = ui::RadioTab(root, "b", ui::At({300, 0}, {250, 120}), "B", group);
        for (GRadioButton* r : {a, b}) {
            r->Init();
            // Copied into both lambdas, because this string ends with the loop pass while the
            // listeners run later.
            std::string n = r->GetName();
            // Passing false appends to the listeners already there; true would replace them.
            r->AddListener_OnSelected([this, n] { Log(n + ".selected"); }, false);
            r->AddListener_OnExit([this, n] { Log(n + ".exit"); }, false);
        }
    }
    // Appends which clickTrans nodes are active during the callback: [A-] means a's alone, [--]
    // neither. That tells whether a callback ran before or after the look changed.
    void Log(const std::string& what) {
        std::string looks =
            std::string(a->clickTrans->ActiveSelf() ? "A" : "-") + (b->clickTrans->ActiveSelf() ? "B" : "-");
        calls.push_back(what + " [" + looks + "]");
    }

    GRadioButtonLoader* group = nullptr;
    GRadioButton* a = nullptr;
    GRadioButton* b = nullptr;
    std::vector<std::string> calls;
};

TEST_F(RadioTest, SelectingAnotherTabExitsThePreviousOneFirst) {
    a->Click();
    b->Click();
    // Step by step: a's callback runs before its own look turns on, hence [--]. Clicking b first
    // runs a's exit while a still looks selected, then a's look goes off, then b's callback runs,
    // and b's look comes on last. A listener therefore can't read the new look from inside its
    // callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.selected [--]", "a.exit [A-]", "b.selected [--]"}));
    EXPECT_TRUE(b->isSelected);
    EXPECT_FALSE(a->isSelected);
    EXPECT_EQ(group->last.Get(), b);
    EXPECT_TRUE(b->clickTrans->ActiveSelf());
    EXPECT_FALSE(b->disTrans->ActiveSelf());
}

TEST_F(RadioTest, ReselectingRunsOnlyTheRepeatCallback) {
    a->Click();
    calls.clear();
    a->Click();
    EXPECT_TRUE(calls.empty());
    int repeats = 0;
    // Without this listener a click on the selected tab is silent. With it the repeat callback
    // runs, and still neither the selected nor the exit one.
    a->AddListener_OnRepeatedSelected([&] { ++repeats; }, true);
    a->Click();
    EXPECT_EQ(repeats, 1);
    EXPECT_TRUE(calls.empty());
    // Forced: its own exit, then its selection again.
    a->Click_Force();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.exit [A-]", "a.selected [--]"}));
}

TEST_F(RadioTest, QuietSelectionsRefreshesAndUngroupedButtons) {
    a->Click_NoOnSelectedAction();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(a->isSelected);
    // Quiet applies to the clicked tab's own selected callback. The tab being left still gets its
    // exit call.
    b->Click_NoOnSelectedAction();
    EXPECT_EQ(calls, std::vector<std::string>{"a.exit [A-]"});
    calls.clear();
    // Refreshing b also empties the group's last selection, so the next click on a has no tab to
    // exit. The [--] logged there shows that b's look is off by then.
    b->ReFresh();
    EXPECT_EQ(group->last.Get(), nullptr);
    a->Click();
    EXPECT_EQ(calls, std::vector<std::string>{"a.selected [--]"});

    // Without a group a button selects on every click; listeners append or replace.
    GRadioButton* alone = ui::RadioTab(root, "alone", ui::At({0, 400}, {200, 100}), "", nullptr);
    alone->Init();
    int first = 0, second = 0, third = 0;
    alone->AddListener_OnSelected([&] { ++first; }, false);
    alone->AddListener_OnSelected([&] { ++second; }, false);
    alone->Click();
    alone->Click();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    // Replacing removes the earlier listeners: first stays at 2 while third receives the click.
    alone->AddListener_OnSelected([&] { ++third; }, true);
    alone->Click();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(third, 1);
}

TEST_F(RadioTest, PlayerTapsSelectAndPressesAnimate) {
    Frames(1);
    Down(b->GetNode(), 0);
    EXPECT_NEAR(b->GetNode()->GetLocalScale().x, 0.98f, 1e-4);  // the first step at once, then one a frame
    // Down already ran the first step to 0.98. Four more steps of 0.02 bring the scale to 0.90.
    Frames(4);
    EXPECT_NEAR(b->GetNode()->GetLocalScale().x, 0.9f, 1e-4);
    Up(b->GetNode(), 0);
    EXPECT_EQ(calls, std::vector<std::string>{"b.selected [--]"});
    Frames(5);
    EXPECT_NEAR(b->GetNode()->GetLocalScale().x, 1, 1e-4);

    // Hover shows the grey look; a switched-off button ignores everything.
    eng::Input::FeedPointerMove(0, Centre(a->GetNode()));
    Frames(1);
    EXPECT_TRUE(a->grayMask->ActiveSelf());
    // After this the tap must add nothing, so calls keeps the one entry from b.
    a->interactable = false;
    Tap(a->GetNode());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(WidgetsTest, APressAnimationStepsFiveTimes) {
    GCooldownButton* c = ui::CooldownButton(root, "cd", ui::At({0, 0}, {300, 150}));
    Frames(1);
    // Fed directly rather than through Down, which would run the first frame itself and leave the
    // 0.98 step out of the recorded list.
    eng::Input::FeedPointerDown(0, Centre(c->GetNode()));
    std::vector<float> scales;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        scales.push_back(c->GetNode()->GetLocalScale().x);
    }
    // Five steps of 0.02 lead from 1 to 0.9. The sixth frame repeats 0.9, which proves the
    // animation stops there.
    std::vector<float> expected{0.98f, 0.96f, 0.94f, 0.92f, 0.9f, 0.9f};
    ASSERT_EQ(scales.size(), expected.size());
    for (std::size_t i = 0; i < scales.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-4) << i;
}

TEST_F(WidgetsTest, ACooldownButtonTakesOneClickPerSecondStartingAtCreation) {
    Logs logs;
    GCooldownButton* c = ui::CooldownButton(root, "cd", ui::At({0, 0}, {300, 150}));
    int clicks = 0;
    c->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    Tap(c->GetNode());
    EXPECT_EQ(clicks, 0);  // within its first second
    // 1.1 s carries the button past the cooldown that began at its creation.
    Seconds(1.1f);
    Tap(c->GetNode());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(logs.Has("成功"));
    Seconds(0.5f);
    Tap(c->GetNode());
    EXPECT_EQ(clicks, 1);
    // 0.5 + 0.6 is 1.1 s since the last accepted click. The refused tap must not restart the
    // cooldown, or just 0.6 s would have passed and this tap would fail too.
    Seconds(0.6f);
    Tap(c->GetNode());
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, ASwitchFlipsItsLookThenRunsTheOwnersCallbacks) {
    GSwitchButon* s = ui::SwitchButton(root, "switch", ui::At({0, 0}, {200, 100}));
    std::vector<std::string> calls;
    // Adding the listeners runs the off callback straight away, so the owner is brought in line
    // with the switch before any tap. The strings record the look seen inside the callback, which
    // proves that the look flips first.
    s->AddListeners([&] { calls.push_back(std::string("on ") + (s->IsOn() ? "looks on" : "looks off")); },
                    [&] { calls.push_back(std::string("off ") + (s->IsOn() ? "looks on" : "looks off")); }, false);
    EXPECT_EQ(calls, std::vector<std::string>{"off looks off"});
    EXPECT_TRUE(s->obj_TurnOff->ActiveSelf());
    Frames(1);
    Tap(s->GetNode());
    EXPECT_EQ(calls.back(), "on looks on");
    Frames(1);
    Tap(s->GetNode());
    EXPECT_EQ(calls.back(), "off looks off");
    // Setting the state from code changes the look without calling the owner: calls keeps its 3
    // entries, the initial off, one on and one off.
    s->SetState(true);
    EXPECT_TRUE(s->IsOn());
    EXPECT_EQ(calls.size(), 3u);

    Logs logs;
    // A switch added to a node without a button reports that in the log.
    Node* bare = ui::Panel(root, "bare", ui::At({0, 300}, {100, 100}));
    bare->AddComponent<GSwitchButon>();
    EXPECT_TRUE(logs.Has("GButton缺少按钮"));
}

TEST_F(WidgetsTest, ASwitcherShowsChildrenByNameOrPosition) {
    GSwitcher* s = ui::Switcher(root, "sw", ui::At({0, 0}, {100, 100}), {"zero", "one", "two"});
    Node* n = s->GetNode();
    // One character per child in sibling order, so "101" means zero and two are shown and one is
    // hidden.
    auto active = [&] {
        std::string out;
        for (int i = 0; i < n->ChildCount(); ++i) out += n->GetChild(i)->ActiveSelf() ? "1" : "0";
        return out;
    };
    // The two similar names differ: MultipleChoice shows one child and hides the rest, while
    // MultiChoice adds a child to those already shown.
    s->MultipleChoice(2);
    EXPECT_EQ(active(), "001");
    s->MultiChoice(0);
    EXPECT_EQ(active(), "101");
    s->MultiChoice("one");
    EXPECT_EQ(active(), "111");
    s->MultipleChoice("zero");
    EXPECT_EQ(active(), "100");

    Logs logs;
    s->MultiChoice("absent");
    EXPECT_EQ(active(), "100");
    // An unknown name still hides the children here, whereas MultiChoice above left them as they
    // were. Each of the two calls logs the missing key once.
    s->MultipleChoice("absent");
    EXPECT_EQ(active(), "000");
    EXPECT_EQ(logs.Count("GSwitcher cant find key"), 2);

    // Two children of one name: the first is kept.
    Node* dup = ui::Panel(root, "dup", ui::At({0, 300}, {10, 10}));
    Node* firstX = ui::Panel(dup, "x", ui::Stretch());
    ui::Panel(dup, "x", ui::Stretch());
    // Added after its children, because the name map is filled when the component wakes on an
    // active node.
    auto* d = dup->AddComponent<GSwitcher>();
    EXPECT_EQ(d->switcherKeyValuePairs().size(), 1u);
    EXPECT_EQ(d->switcherKeyValuePairs().at("x").Get(), firstX);

    // Not built yet (an inactive object never awoke).
    Node* sleeping = ui::Panel(root, "sleeping", ui::At({0, -300}, {10, 10}));
    // Must come before AddComponent, so that the switcher has no map when it is asked to choose.
    sleeping->SetActive(false);
    auto* z = sleeping->AddComponent<GSwitcher>();
    z->MultipleChoice(0);
    EXPECT_TRUE(logs.Has("GSwitcher is null"));
}

TEST_F(WidgetsTest, EveryWidgetHasItsTemplate) {
    struct Case {
        const char* path;
        // A plain function pointer is enough because the lambdas below capture nothing.
        bool (*has)(Node*);
    };
    const Case cases[] = {
        {ui::kScaleButtonPath, [](Node* n) { return n->GetComponent<TK_BtnScale>() != nullptr; }},
        {ui::kCooldownButtonPath, [](Node* n) { return n->GetComponent<GCooldownButton>() != nullptr; }},
        {ui::kRadioButtonPath, [](Node* n) { return n->GetComponent<GRadioButton>() != nullptr; }},
        {ui::kSwitcherPath, [](Node* n) { return n->GetComponent<GSwitcher>() != nullptr; }},
        {ui::kSwitchButtonPath, [](Node* n) { return n->GetComponent<GSwitchButon>() != nullptr; }},
        {ui::kToggleSwitchPath, [](Node* n) { return n->GetComponent<Toogle_com>() != nullptr; }},
    };
    for (const Case& c : cases) {
        Node* copy = eng::TemplateRegistry::Instance().Instantiate(c.path, root);
        // Stops the test here on a missing template, since the check after it dereferences copy.
        ASSERT_NE(copy, nullptr) << c.path;
        EXPECT_TRUE(c.has(copy)) << c.path;
    }
    // A cloned switch is wired to its own button.
    Frames(1);
    Node* sw = eng::TemplateRegistry::Instance().Instantiate(ui::kSwitchButtonPath, root);
    auto* s = sw->GetComponent<GSwitchButon>();
    EXPECT_EQ(s->Button->GetNode(), sw);
    // Starts from a known off state, so that the tap must end with the switch on.
    s->SetState(false);
    Frames(1);
    Tap(sw);
    EXPECT_TRUE(s->IsOn());
}

}  // namespace
}  // namespace uitest
