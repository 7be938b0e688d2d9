/*
 * Drives the message box, the toast and the waiting overlay through their helper classes and
 * checks the panels they open. A helper call shows a window, which the fixture then looks up in
 * the window manager, so its accessors are of use after the matching helper has run. Frames and
 * Seconds advance the time that pulses, toast timers and fades need, and backdrop taps go in as
 * raw pointer events. The last test reaches the same dialogs through typed debug commands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/EventSystem.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"
#include "ui/NoticeHelper.h"
#include "ui/Panel_Messagebox.h"
#include "ui/Panel_Notice.h"
#include "ui/Panel_Waiting.h"
#include "ui/UIDebugCommands.h"
#include "ui/WaitingHelper.h"

namespace uitest {
namespace {

using eng::Node;

// Looks the panels up afresh at each call instead of keeping pointers, so a test can call Box()
// inside a callback and see the state at that moment.
class DialogsTest : public WindowTest {
protected:
    // Language tables and the current language outlive a test, so the French ones set by
    // VideoNotReadyIsLocalized would otherwise show up in later tests of the same process.
    ~DialogsTest() override {
        LocalizationMgr::Clear();
        LocalizationMgr::ChangeLanguage(LanguageName::c_english);
    }

    Panel_Messagebox* Box() { return Manager()->GetWindow<Panel_Messagebox>(); }
    Panel_Notice* Notice() { return Manager()->GetWindow<Panel_Notice>(); }

    // Clicks a box button the way a player does, after the gate and the box's first frame.
    void Press(eng::Button* b) {
        Frames(10);
        Tap(b->GetNode());
    }
    // The backdrop shows around the card: tap a corner of the screen.
    void PressBackdrop() {
        // The same ten-frame wait as in Press, so that a tap without effect is not merely one
        // swallowed by the gate.
        Frames(10);
        eng::Input::FeedPointerDown(0, {60, 60});
        eng::Input::FeedPointerUp(0, {60, 60});
        Frames(1);
    }
};

TEST_F(DialogsTest, TheDialogWindowsSitOnTheirLayers) {
    MessageBoxHealper::Show_OneButtonMSGBos("hello", nullptr, true);
    NoticeHelper::ShowNotcie("toast");
    WaitingHelper::Show();
    EXPECT_EQ(Box()->WindowProperty().windowType, UIWindowType::Top2);
    EXPECT_EQ(Box()->MinPanelDepth, 800);
    EXPECT_FALSE(Box()->HasColliderBg());
    EXPECT_EQ(Notice()->WindowProperty().windowType, UIWindowType::Top);
    EXPECT_EQ(Notice()->MinPanelDepth, 600);
    auto* waiting = Manager()->GetWindow<Panel_Waiting>();
    EXPECT_EQ(waiting->WindowProperty().bgMaskMode, UIWindowBgMaskMode::Normal);
    EXPECT_TRUE(waiting->HasColliderBg());
    // The overlay has to sort above the box, whose own depth starts at 800, so that it covers a
    // dialog that is already open.
    EXPECT_GT(waiting->MinPanelDepth, Box()->MinPanelDepth);
    EXPECT_EQ(Manager()->GetCurrentTopWindow(), waiting);
}

TEST_F(DialogsTest, AOneButtonBoxThatCannotBeCancelledClosesOnlyByConfirming) {
    int yes = 0;
    // The last argument decides whether a tap on the backdrop may dismiss the box; with false, the
    // button is the way out.
    MessageBoxHealper::Show_OneButtonMSGBos(
        "Server is busy", [&] { ++yes; }, false);
    Panel_Messagebox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtDetial()->GetText(), "Server is busy");
    EXPECT_FALSE(box->btnNo()->GetNode()->ActiveSelf());
    // The content panel opens with the pulse from 0.3.
    EXPECT_NEAR(box->transMsg()->GetLocalScale().x, 0.3f, 1e-4);

    PressBackdrop();
    // Half a second is longer than the close pulse, as the confirmation below shows, so a box that
    // had begun to close would be hidden by now.
    Seconds(0.5f);
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(yes, 0);

    Press(box->btnYes());
    EXPECT_EQ(yes, 1);  // at the click, before the close pulse
    EXPECT_TRUE(box->IsShown());
    Seconds(0.5f);
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(yes, 1);
    // The pulse must leave the panel at full scale once the box is hidden, not at some value from
    // the middle of the animation.
    EXPECT_EQ(box->transMsg()->GetLocalScale(), (eng::Vec3{1, 1, 1}));
}

TEST_F(DialogsTest, TheSecondButtonCallsItsCallbackAndTheBackdropDismissesSilently) {
    std::vector<std::string> calls;
    auto yes = [&] { calls.push_back("yes"); };
    // The suffix proves the order: the string is built during the call, so "no while shown" means
    // the callback ran before the box was hidden.
    auto no = [&] { calls.push_back(std::string("no") + (Box()->IsShown() ? " while shown" : "")); };
    MessageBoxHealper::Show_TwoButtonMSGBos("Leave?", yes, no, true);
    Panel_Messagebox* box = Box();
    EXPECT_TRUE(box->btnNo()->GetNode()->ActiveSelf());
    Press(box->btnNo());
    Seconds(0.5f);
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(calls, std::vector<std::string>{"no while shown"});

    MessageBoxHealper::Show_TwoButtonMSGBos("Leave?", yes, no, true);
    PressBackdrop();
    Seconds(0.5f);
    EXPECT_FALSE(box->IsShown());
    // Still the one entry from the first round: the backdrop closes the box without calling yes or
    // no.
    EXPECT_EQ(calls.size(), 1u);

    // Null callbacks are skipped; the box still closes.
    MessageBoxHealper::Show_TwoButtonMSGBos("Leave?", nullptr, nullptr, false);
    Press(box->btnYes());
    Seconds(0.5f);
    EXPECT_FALSE(box->IsShown());
}

TEST_F(DialogsTest, ASecondRequestReplacesTheFirstOnesTextAndActions) {
    std::vector<std::string> calls;
    MessageBoxHealper::Show_TwoButtonMSGBos(
        "first", [&] { calls.push_back("first yes"); }, [&] { calls.push_back("first no"); }, true);
    // A few frames pass so that the second request meets a box that is already open.
    Frames(3);
    MessageBoxHealper::Show_OneButtonMSGBos(
        "second", [&] { calls.push_back("second yes"); }, false);
    Panel_Messagebox* box = Box();
    EXPECT_EQ(box->txtDetial()->GetText(), "second");
    EXPECT_FALSE(box->btnNo()->GetNode()->ActiveSelf());
    // The window's click-gate hook stays beside the box's one action.
    EXPECT_EQ(box->btnYes()->onClick.ListenerCount(), 2u);
    PressBackdrop();  // no longer allowed
    Seconds(0.5f);
    EXPECT_TRUE(box->IsShown());
    Press(box->btnYes());
    // Had the first request's listeners been left on the button, "first yes" would be in the list
    // as well.
    EXPECT_EQ(calls, std::vector<std::string>{"second yes"});
}

TEST_F(DialogsTest, TheBackKeyDoesNothingOnTheBox) {
    MessageBoxHealper::Show_OneButtonMSGBos("x", nullptr, true);
    Frames(1);
    eng::Input::FeedKeyDown(eng::Key::Escape);
    Seconds(0.5f);
    EXPECT_TRUE(Box()->IsShown());
}

TEST_F(DialogsTest, TheToastStripFitsItsTextButNeverGoesBelow311) {
    NoticeHelper::ShowNotcie("Hi");
    Panel_Notice* n = Notice();
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->IsShown());
    EXPECT_TRUE(n->rectNotice()->GetNode()->ActiveSelf());
    EXPECT_FALSE(n->txtNoticeOnlyTxt()->GetNode()->ActiveSelf());
    // The short text with its padding of 40 is narrower than 311, so the minimum applies.
    EXPECT_FLOAT_EQ(n->rectNotice()->GetSizeDelta().x, 311);

    NoticeHelper::ShowNotcie("Insufficient gold coins");
    float preferred = n->lbNotice()->PreferredWidth();
    // Guards the test itself: if the font made this text narrow, the minimum would win and the
    // next check would say nothing about the padding.
    ASSERT_GT(preferred + 40, 311);
    EXPECT_FLOAT_EQ(n->rectNotice()->GetSizeDelta().x, preferred + 40);
    Frames(1);
    EXPECT_FLOAT_EQ(n->rectNotice()->GetWidth(), preferred + 40);
    const float oneLine = n->rectNotice()->GetHeight();

    // Wider than the screen: the strip spans the screen less its margins and the text wraps in it.
    NoticeHelper::ShowNotcie(
        "The name cannot be empty or exceed 20 characters. Please choose another name for your player.");
    Frames(1);
    EXPECT_FLOAT_EQ(n->rectNotice()->GetWidth(), 1080 - 2 * Panel_Notice::kScreenMargin);
    EXPECT_GT(n->rectNotice()->GetHeight(), oneLine);
    // The height follows the wrapped text plus 40 of padding, with half a unit allowed for
    // rounding.
    EXPECT_GE(n->rectNotice()->GetHeight(), n->lbNotice()->PreferredHeight() + 40 - 0.5f);

    // A short one afterwards is back to one line.
    NoticeHelper::ShowNotcie("Hi");
    Frames(1);
    EXPECT_FLOAT_EQ(n->rectNotice()->GetWidth(), 311);
    EXPECT_FLOAT_EQ(n->rectNotice()->GetHeight(), oneLine);
}

TEST_F(DialogsTest, ALaterToastRestartsTheTimer) {
    NoticeHelper::ShowNotcie("Purchase successful");
    Panel_Notice* n = Notice();
    Seconds(1);
    NoticeHelper::ShowNotcie("Get Success");
    EXPECT_EQ(n->lbNotice()->GetText(), "Get Success");
    // Afterwards the first toast is 3.9 seconds old and the second 2.9. A timer still running from
    // the first would have hidden the window; the restarted one ends before 3.1.
    Seconds(2.9f);
    EXPECT_TRUE(n->IsShown());
    Seconds(0.2f);
    EXPECT_FALSE(n->IsShown());
    EXPECT_FALSE(n->rectNotice()->GetNode()->ActiveSelf());
    // The window is kept for the next toast.
    NoticeHelper::ShowNotcie("again");
    EXPECT_EQ(Notice(), n);
    EXPECT_TRUE(n->IsShown());
}

TEST_F(DialogsTest, AnEmptyToastShowsNothingNew) {
    NoticeHelper::ShowNotcie("");
    Panel_Notice* n = Notice();
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->IsShown());
    // The window opens, but the strip stays off because there is no text to put in it.
    EXPECT_FALSE(n->rectNotice()->GetNode()->ActiveSelf());
}

TEST_F(DialogsTest, VideoNotReadyIsLocalized) {
    NoticeHelper::ShowAdNotReady();
    EXPECT_EQ(Notice()->lbNotice()->GetText(), "Video not ready");  // the key itself without a text
    LocalizationMgr::AddLanguage("c_french", "Video not ready", "La vidéo n'est pas encore prête");
    LocalizationMgr::ChangeLanguage(LanguageName::c_french);
    NoticeHelper::ShowAdNotReady();
    EXPECT_EQ(Notice()->lbNotice()->GetText(), "La vidéo n'est pas encore prête");
}

TEST_F(DialogsTest, TheFloatingTextRisesAndFades) {
    NoticeHelper::ShowNotcie("x");
    Panel_Notice* n = Notice();
    eng::Text* t = n->txtNoticeOnlyTxt();
    // Read before the float starts, since the rise is checked as a distance from here.
    float startY = t->GetNode()->GetLocalPosition().y;
    NoticeHelper::ShowNotic_OnlyText(eng::Color{1, 0, 0, 0.2f}, "+5", 1);
    EXPECT_TRUE(t->GetNode()->ActiveSelf());
    EXPECT_FALSE(n->rectNotice()->GetNode()->ActiveSelf());
    // The alpha of 0.2 that was passed in is not used: the text starts opaque and then fades to 0.
    EXPECT_EQ(t->GetColor(), (eng::Color{1, 0, 0, 1}));
    Seconds(1.05f);
    EXPECT_NEAR(t->GetNode()->GetLocalPosition().y, startY + 100, 1e-3);
    EXPECT_NEAR(t->GetColor().a, 0, 1e-4);
    EXPECT_TRUE(n->IsShown());
}

TEST_F(DialogsTest, OneHideRemovesTheOverlayAndItBlocksTouchesMeanwhile) {
    Logs logs;
    MessageBoxHealper::Show_OneButtonMSGBos("below", nullptr, true);
    WaitingHelper::Show();
    // Shown twice but hidden once below: requests are not counted, so a single Hide removes the
    // overlay, although each Show writes its own log line.
    WaitingHelper::Show();
    auto* waiting = Manager()->GetWindow<Panel_Waiting>();
    Frames(10);
    // The box's dimmed backdrop does not get the tap: the overlay's mask takes it.
    eng::Input::FeedPointerDown(0, {100, 100});
    eng::Input::FeedPointerUp(0, {100, 100});
    Frames(1);
    EXPECT_EQ(eng::EventSystem::Current()->ObjectUnderPointer(0), waiting->BgMaskObj());
    Seconds(0.5f);
    // The box was opened as dismissible, so it would have closed within this time if the tap had
    // reached its backdrop.
    EXPECT_TRUE(Box()->IsShown());

    float before = waiting->imgCircle()->GetNode()->GetLocalRotationZ();
    Frames(6);
    // The circle turns by 1 per frame, so six frames take 6 off its Z rotation.
    EXPECT_NEAR(waiting->imgCircle()->GetNode()->GetLocalRotationZ(), before - 6, 1e-3);

    WaitingHelper::Hide();
    EXPECT_FALSE(Manager()->IsWindowShown<Panel_Waiting>());
    EXPECT_EQ(logs.Count("show loading"), 2);
    EXPECT_EQ(logs.Count("hide loading"), 1);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(DialogsTest, TypedDebugCommandsOpenTheDialogs) {
    UIDebugCommands::Install();
    // The newline separates two commands, and both run within the single frame below. What follows
    // the command name becomes the dialog's text.
    eng::Input::FeedText("ui:box2 Leave?\nui:toast Get Success");
    Frames(1);
    ASSERT_NE(Box(), nullptr);
    EXPECT_TRUE(Box()->IsShown());
    EXPECT_EQ(Box()->txtDetial()->GetText(), "Leave?");
    EXPECT_TRUE(Box()->btnNo()->GetNode()->ActiveSelf());
    EXPECT_EQ(Notice()->lbNotice()->GetText(), "Get Success");
    EXPECT_TRUE(UIDebugCommands::Run("ui:wait"));
    EXPECT_TRUE(Manager()->IsWindowShown<Panel_Waiting>());
    // Spaces around a command are ignored. Run answers false both for an unknown ui: command and
    // for text without that prefix.
    EXPECT_TRUE(UIDebugCommands::Run("  ui:unwait "));
    EXPECT_FALSE(Manager()->IsWindowShown<Panel_Waiting>());
    EXPECT_FALSE(UIDebugCommands::Run("ui:nonsense"));
    EXPECT_FALSE(UIDebugCommands::Run("hello"));
}

}  // namespace
}  // namespace uitest
