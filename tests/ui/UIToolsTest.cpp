/*
 * Tests the static helpers that windows are built on, using small node trees made inside each
 * test. The first group covers canvas depths, the background mask, attaching nodes and the
 * searches by name; the second covers the open and close pulses, whose state is followed by
 * stepping time and reading scale, alpha and callback counts. Missing template parts are checked
 * through captured logs and a process-wide assert switch, which has to be put back before the test
 * ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WindowTestSupport.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/tween/Tweens.h"
#include "support/LogCapture.h"
#include "ui/Finder.h"
#include "ui/OverdrawHelper.h"
#include "ui/SceneUtility.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UITools.h"

namespace uitest {
namespace {

using eng::Node;

class UIToolsTest : public WindowTest {};

// The sorting order is the depth that the helpers read and rewrite. A null parent makes a top
// node.
Node* CanvasNode(const char* name, Node* parent, int order) {
    Node* n = Node::Create(name, parent);
    n->AddComponent<eng::Canvas>()->sortingOrder = order;
    return n;
}

TEST_F(UIToolsTest, DepthHelpersRenumberInOrderAndSeeOnlyWhatTheyAreAskedFor) {
    Node* root = Node::Create("root");
    // Without a canvas below the root there is no depth: the maximum is -1 and the node lookup
    // gives null.
    EXPECT_EQ(UITools::GetTargetMaxPanelDepth(root, true), -1);
    EXPECT_EQ(UITools::GetPanelDepthMaxMin(root, true, true), nullptr);
    Node* five = CanvasNode("five", root, 5);
    Node* two = CanvasNode("two", five, 2);
    Node* nine = CanvasNode("nine", root, 9);
    // An inactive canvas counts only when asked for, so the maximum is 5 without it and 9 with it.
    nine->SetActive(false);

    EXPECT_EQ(UITools::GetTargetMaxPanelDepth(root, false), 5);
    EXPECT_EQ(UITools::GetTargetMaxPanelDepth(root, true), 9);
    // The second argument picks the lowest (false) or highest (true) canvas; the third includes
    // inactive ones.
    EXPECT_EQ(UITools::GetPanelDepthMaxMin(root, false, true), two);
    EXPECT_EQ(UITools::GetPanelDepthMaxMin(root, true, true), nine);

    // Renumbering follows the old order, not the hierarchy: 2, 5, 9 become 300, 301, 302, although
    // "two" is a child of "five". The inactive canvas is renumbered too, so it keeps its place
    // when it is activated later.
    UITools::SetTargetMinPanelDepth(root, 300);
    EXPECT_EQ(two->GetComponent<eng::Canvas>()->sortingOrder, 300);
    EXPECT_EQ(five->GetComponent<eng::Canvas>()->sortingOrder, 301);
    EXPECT_EQ(nine->GetComponent<eng::Canvas>()->sortingOrder, 302);
}

TEST_F(UIToolsTest, TheBackgroundMaskIsMadeOnceFirstUnderTheLowestCanvas) {
    Node* window = ui::WindowRoot(nullptr, "window");
    window->GetComponent<eng::Canvas>()->sortingOrder = 4;
    Node* low = ui::Panel(window, "low", ui::Stretch());
    low->AddComponent<eng::Canvas>()->sortingOrder = 1;
    // With content already in the panel, sibling index 0 below proves that the mask is put in
    // front of existing children in the list, and so is drawn behind them.
    ui::Image(low, "content", ui::At({0, 0}, {10, 10}));

    bool isNew = false;
    // False asks for the visible mask, black at the given alpha; true asks for an invisible one
    // that only catches input. The reference argument reports whether a node was made by this
    // call.
    Node* mask = UITools::AddBgColliderToTarget(window, false, isNew, 0.6f);
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(mask->GetName(), "_WindowBg");
    EXPECT_EQ(mask->GetParent(), low);
    EXPECT_EQ(mask->GetSiblingIndex(), 0);
    EXPECT_EQ(mask->GetComponent<eng::Image>()->GetColor(), (eng::Color{0, 0, 0, 0.6f}));
    auto* rect = mask->GetComponent<eng::RectTransform>();
    EXPECT_EQ(rect->GetAnchorMin(), (eng::Vec2{0, 0}));
    EXPECT_EQ(rect->GetAnchorMax(), (eng::Vec2{1, 1}));

    // The flag differs from the first call, yet the existing mask is returned as it is: the kind
    // is settled when the mask is made.
    EXPECT_EQ(UITools::AddBgColliderToTarget(window, true, isNew, 0.6f), mask);
    EXPECT_FALSE(isNew);

    Node* other = ui::WindowRoot(nullptr, "other");
    Node* catcher = UITools::AddBgColliderToTarget(other, true, isNew, 0.6f);
    // OverdrawHelper derives from Image, so it is found by the Image lookup and the cast tells the
    // two kinds apart.
    auto* overdraw = dynamic_cast<OverdrawHelper*>(catcher->GetComponent<eng::Image>());
    ASSERT_NE(overdraw, nullptr);
    EXPECT_EQ(overdraw->GetColor(), (eng::Color{0, 0, 0, 0}));
    EXPECT_EQ(UITools::AddBgColliderToTarget(nullptr, true, isNew, 0.6f), nullptr);
}

TEST_F(UIToolsTest, AttachingResetsThePlaceAndTakesTheLayer) {
    Node* target = Node::Create("target");
    target->SetLayer(5);
    Node* child = Node::Create("child");
    Node* grandchild = Node::Create("grandchild", child);
    child->SetLocalPosition({10, 20, 0});
    child->SetLocalScale(3);
    child->SetLocalRotationZ(30);
    UITools::AddChildToTarget(target, child, true, true);
    EXPECT_EQ(child->GetParent(), target);
    EXPECT_EQ(child->GetLocalPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(child->GetLocalScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_EQ(child->GetLocalRotationZ(), 0);
    // The target's layer is passed down the whole subtree, not just to the attached child.
    EXPECT_EQ(grandchild->GetLayer(), 5);
    UITools::SetLayer(target, "UI");
    EXPECT_EQ(grandchild->GetLayer(), 5);
    UITools::SetLayer(target, "Default");
    EXPECT_EQ(grandchild->GetLayer(), 0);
    UITools::SetLayer(target, "");
    // A null target is ignored and the child stays under its present parent.
    UITools::AddChildToTarget(nullptr, child);
    EXPECT_EQ(child->GetParent(), target);
}

// The three child searches are different on purpose.
TEST_F(UIToolsTest, DeepFindLooksAtTheObjectFirstThenDepthFirst) {
    // Tree: x holds first and a second x; first holds mid, which holds another x; the second x is
    // inactive and holds hidden. Three nodes share a name, so each search order gives a different
    // answer.
    Node* root = Node::Create("x");
    Node* first = Node::Create("first", root);
    Node* deep = Node::Create("x", Node::Create("mid", first));
    Node* second = Node::Create("x", root);
    second->SetActive(false);
    Node* hiddenOnly = Node::Create("hidden", second);

    EXPECT_EQ(Finder::DeepFind(root, "x"), root);
    EXPECT_EQ(Finder::DeepFind(first, "x"), deep);
    // Inactive branches are searched as well, while the name must match in case.
    EXPECT_EQ(Finder::DeepFind(root, "hidden"), hiddenOnly);
    EXPECT_EQ(Finder::DeepFind(root, "X"), nullptr);
    EXPECT_EQ(Finder::DeepFind(root, "absent"), nullptr);
    EXPECT_EQ(Finder::DeepFind(nullptr, "x"), nullptr);

    // FindDeepChild: direct children first, so the second child beats the grandchild; never the object.
    EXPECT_EQ(UITools::FindDeepChild(root, "x"), second);
    Node* lone = Node::Create("y");
    EXPECT_EQ(UITools::FindDeepChild(lone, "y"), nullptr);
    EXPECT_EQ(UITools::FindDeepChild(root, ""), nullptr);
}

TEST_F(UIToolsTest, AMissingTemplatePartIsLoggedOnceAndStopsADebugBuild) {
    Node* root = Node::Create("Panel_Test");
    auto* image = Node::Create("img_Icon", root)->AddComponent<eng::Image>();
    EXPECT_EQ(Finder::Bind<eng::Image>(root, "img_Icon").Get(), image);

    // The switch is static and outlives this test, so its value is saved here and restored below.
    const bool asserting = Finder::AssertOnMissingPart();
    Finder::SetAssertOnMissingPart(false);
    testsupport::LogCapture log;
    EXPECT_FALSE(Finder::Bind<eng::Image>(root, "img_Gone"));
    EXPECT_FALSE(Finder::Bind<eng::Image>(root, "img_Gone"));
    // The name is compared whole: the existing "img_Icon" does not satisfy "img_Icon2". Three
    // failed binds of two parts therefore give two log lines.
    EXPECT_FALSE(Finder::Bind<eng::Image>(root, "img_Icon2"));
    EXPECT_EQ(log.Count("template part missing: \"img_Gone\" (Image) under \"Panel_Test\""), 1) << "once per part";
    EXPECT_EQ(log.Count("template part missing"), 2);
    Finder::SetAssertOnMissingPart(asserting);
#ifndef NDEBUG
    EXPECT_TRUE(asserting) << "debug builds stop on a drifted template";
    // The statement runs in a child process, so its abort does not end the test program. It relies
    // on the switch having been restored above; with asserts off, Bind would simply return an
    // empty handle.
    EXPECT_DEATH(Finder::Bind<eng::Image>(root, "img_Other"), "template part is missing");
#endif
}

TEST_F(UIToolsTest, FindUIRootGivesTheRootCanvas) {
    Node* root = CanvasNode("root", nullptr, 0);
    Node* nested = CanvasNode("nested", root, 3);
    Node* leaf = Node::Create("leaf", nested);
    // The nested canvas is nearer to the leaf, but the topmost one is wanted.
    EXPECT_EQ(UITools::FindUIRoot(leaf), root);
    EXPECT_EQ(UITools::FindUIRoot(Node::Create("loose")), nullptr);
}

TEST_F(UIToolsTest, OpenPulseRunsOnceAtATimeAndOvershoots) {
    Node* panel = ui::Panel(nullptr, "panel", ui::At({0, 0}, {100, 100}));
    int finished = 0, refused = 0;
    UIAnimationHelper::UIScaleAnimation_Open(
        panel, [&] { ++finished; }, 0.4f, 0.3f, 1);
    // The start scale is applied by the call itself, before any frame, so the panel is not seen at
    // full size first.
    EXPECT_EQ(panel->GetLocalScale(), (eng::Vec3{0.3f, 0.3f, 0.3f}));
    Seconds(0.1f);
    // Called 0.1 s into a 0.4 s pulse: the request is dropped, not queued, and its callback does
    // not run.
    UIAnimationHelper::UIScaleAnimation_Open(
        panel, [&] { ++refused; }, 0.4f, 0.3f, 1);
    float peak = 0;
    // Sampled on each frame because the overshoot is brief: the scale rises to 1.1, a tenth above
    // its end value, and settles at 1.
    for (int i = 0; i < 24; ++i) {
        Frames(1);
        peak = std::max(peak, panel->GetLocalScale().x);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(refused, 0);
    EXPECT_NEAR(peak, 1.1f, 1e-3);
    EXPECT_NEAR(panel->GetLocalScale().x, 1, 1e-4);
    EXPECT_FALSE(UIAnimationHelper::IsOpening(panel));
}

TEST_F(UIToolsTest, ClosePulseEndsBackAtItsStartScaleAndFadesItsGroup) {
    Node* panel = ui::Panel(nullptr, "panel", ui::At({0, 0}, {100, 100}));
    auto* group = panel->AddComponent<eng::CanvasGroup>();
    bool finished = false;
    UIAnimationHelper::UIScaleAnimation_Hide(
        panel, [&] { finished = true; }, 0.4f, 1, 0.2f);
    // Open and close are separate: an open during the close is not refused.
    bool opened = false;
    UIAnimationHelper::UIScaleAnimation_Open(
        panel, [&] { opened = true; }, 0.4f, 0.3f, 1);
    Seconds(0.1f);
    // The open fade rising, not the close's (which starts at half time).
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f);
    Seconds(0.35f);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(opened);
    EXPECT_EQ(panel->GetLocalScale(), (eng::Vec3{1, 1, 1}));

    // Without the open pulse, the close fade covers the second half only.
    Node* lone = ui::Panel(nullptr, "lone", ui::At({0, 0}, {100, 100}));
    auto* loneGroup = lone->AddComponent<eng::CanvasGroup>();
    float scaleAtFinish = 0;
    // Inside the callback the scale is still the end value of 0.2; the reset to 1 comes after it.
    // A callback that hides the panel thus acts before the full size returns.
    UIAnimationHelper::UIScaleAnimation_Hide(
        lone, [&] { scaleAtFinish = lone->GetLocalScale().x; }, 0.4f, 1, 0.2f);
    EXPECT_FLOAT_EQ(loneGroup->alpha, 1);
    // 0.15 s is short of the half time of 0.2 s, so the fade has not begun.
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(loneGroup->alpha, 1);
    Seconds(0.3f);
    // Only the scale is put back at the end; the alpha stays 0.
    EXPECT_FLOAT_EQ(loneGroup->alpha, 0);
    EXPECT_NEAR(scaleAtFinish, 0.2f, 1e-4);
    EXPECT_EQ(lone->GetLocalScale(), (eng::Vec3{1, 1, 1}));
}

TEST_F(UIToolsTest, AKilledPulseDoesNotBlockTheNextOne) {
    Node* panel = ui::Panel(nullptr, "panel", ui::At({0, 0}, {100, 100}));
    int finished = 0;
    UIAnimationHelper::UIScaleAnimation_Hide(
        panel, [&] { ++finished; }, 0.4f, 1, 0.2f);
    Frames(1);
    eng::tween::KillTweensOf(eng::Handle<Node>(panel));
    // Killing the tween skips its callback, so the hiding state must not depend on that callback
    // to be cleared. The final count of 1 comes from the second pulse alone.
    EXPECT_FALSE(UIAnimationHelper::IsHiding(panel));
    UIAnimationHelper::UIScaleAnimation_Hide(
        panel, [&] { ++finished; }, 0.4f, 1, 0.2f);
    Seconds(0.5f);
    EXPECT_EQ(finished, 1);
}

TEST_F(UIToolsTest, ScreenRealSizeIsTheRootCanvasSize) {
    eng::Vec2 size = Utility::SceneUtility::Instance()->GetScreenRealSize();
    EXPECT_EQ(size, (eng::Vec2{1080, 1920}));
}

}  // namespace
}  // namespace uitest
