/*
 * Drives placeholder windows through the UI manager: entries go into a table, a lookup by name
 * gives the window class, and the manager shows, hides or preloads the window for that class. The
 * fixture registers the table before each test body, so the lookups there find their entries. The
 * tests cover layering, closing by button or key, and what a second registration of the same name
 * changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "WindowTestSupport.h"
#include "engine/canvas/Canvas.h"
#include "ui/PlaceholderWindow.h"

namespace uitest {
namespace {

// Registered once for the test program: the table lives as long as the process.
void RegisterTable() {
    // The second entry leaves out the mask mode, and its window is expected to come up without a
    // collider background.
    PlaceholderWindow::Register({
        {"Panel_TestTip", "UITemplates/Test/Panel_TestTip", UIWindowType::Popup2, UIWindowBgMaskMode::Black},
        {"Panel_TestScreen", "UITemplates/Test/Panel_TestScreen", UIWindowType::Normal},
    });
}

class PlaceholderWindowTest : public WindowTest {
protected:
    PlaceholderWindowTest() { RegisterTable(); }
    // Precondition: the name is in the table, because Class gives null for an unknown one.
    static const UIWindowClass& Tip() { return *PlaceholderWindow::Class("Panel_TestTip"); }
    static const UIWindowClass& Screen() { return *PlaceholderWindow::Class("Panel_TestScreen"); }
};

TEST_F(PlaceholderWindowTest, EachTableEntryIsAWindowOfItsOwnOnItsLayerWithItsPlainTemplate) {
    ASSERT_NE(PlaceholderWindow::Class("Panel_TestTip"), nullptr);
    EXPECT_EQ(PlaceholderWindow::Class("Panel_Unknown"), nullptr);
    UIManager* m = Manager();
    BaseWindow* tip = m->ShowWindow(Tip());
    BaseWindow* screen = m->ShowWindow(Screen());
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(screen, nullptr);
    // Two windows of one component class, told apart by the manager as two classes.
    EXPECT_NE(tip, screen);
    EXPECT_TRUE(m->IsWindowShown(Tip()));
    EXPECT_TRUE(m->IsWindowShown(Screen()));
    EXPECT_EQ(m->Base_GetWindow(Tip()), tip);
    EXPECT_EQ(std::string(tip->GetWindowClass().name), "Panel_TestTip");
    EXPECT_EQ(tip->WindowProperty().windowType, UIWindowType::Popup2);
    EXPECT_EQ(screen->WindowProperty().windowType, UIWindowType::Normal);
    EXPECT_EQ(tip->GetNode()->GetParent(), m->GetTargetWindowRoot(UIWindowType::Popup2));
    EXPECT_EQ(screen->GetNode()->GetParent(), m->GetTargetWindowRoot(UIWindowType::Normal));
    EXPECT_TRUE(tip->HasColliderBg());
    EXPECT_FALSE(screen->HasColliderBg());
    // The screen was shown last, yet the tip is on top: the layer counts before the order of
    // showing.
    EXPECT_EQ(m->GetCurrentTopWindow(), tip);

    // Hiding one leaves the other.
    m->HideWindow(tip, false);
    EXPECT_FALSE(m->IsWindowShown(Tip()));
    EXPECT_TRUE(m->IsWindowShown(Screen()));
    // Hiding kept the instance, so showing again hands back the same pointer.
    EXPECT_EQ(m->ShowWindow(Tip()), tip);
}

TEST_F(PlaceholderWindowTest, APopupsButtonAndTheBackKeyCloseIt) {
    UIManager* m = Manager();
    BaseWindow* tip = m->ShowWindow(Tip());
    ASSERT_NE(tip, nullptr);
    Frames(1);
    eng::Node* close = tip->GetNode()->DeepFind("btn_close");
    ASSERT_NE(close, nullptr);
    Tap(close);
    Frames(40);
    EXPECT_FALSE(m->IsWindowShown(Tip()));

    ASSERT_EQ(m->ShowWindow(Tip()), tip);
    Seconds(0.2f);
    eng::Input::FeedKeyDown(eng::Key::Escape);
    Frames(40);
    EXPECT_FALSE(m->IsWindowShown(Tip()));
}

TEST_F(PlaceholderWindowTest, PreLoadedOnceAndARepeatedEntryKeepsTheFirst) {
    UIManager* m = Manager();
    BaseWindow* preloaded = m->Base_PreLoadWindow(Screen());
    ASSERT_NE(preloaded, nullptr);
    EXPECT_FALSE(m->IsWindowShown(Screen()));
    EXPECT_FALSE(preloaded->GetNode()->ActiveSelf());

    Logs logs;
    // The address is kept to show that a refused entry leaves the class object itself in place,
    // not just its values.
    const UIWindowClass* before = &Screen();
    PlaceholderWindow::Register({{"Panel_TestScreen", "UITemplates/Test/Panel_TestScreen", UIWindowType::Normal}});
    EXPECT_FALSE(logs.Has("registered again"));
    // Same name but another path and layer: this is logged and dropped, while the identical entry
    // above passes silently.
    PlaceholderWindow::Register({{"Panel_TestScreen", "UITemplates/Test/Other", UIWindowType::Top}});
    EXPECT_TRUE(logs.Has("placeholder window Panel_TestScreen registered again differently"));
    EXPECT_EQ(&Screen(), before);
    // The preloaded instance is the one shown; no second window is built.
    EXPECT_EQ(m->ShowWindow(Screen()), preloaded);
    EXPECT_EQ(preloaded->WindowProperty().windowType, UIWindowType::Normal);
}

}  // namespace
}  // namespace uitest
