#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "duel/Panel_OnlineModeChoose.h"
#include "engine/assets/Texture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "home/HomeEntries.h"
#include "home/Panel_Player.h"
#include "home/Panel_PlumoraAltasSetting.h"
#include "home/Panel_Setting.h"
#include "home/Panel_Welcome.h"
#include "level/Panel_LevelSelect.h"
#include "level/Panel_MapCheckPoint.h"
#include "player/Panel_DailyCheckIn.h"
#include "player/Panel_DailyReward.h"
#include "player/Panel_MonthCardUnlock.h"
#include "ranking/Panel_Rank.h"
#include "support/StartupTestSupport.h"
#include "support/WindowCatalog.h"
#include "ui/BaseWindow.h"
#include "ui/NoticeHelper.h"
#include "ui/Panel_Notice.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClass.h"

namespace {

// The back key (escape) through the real start-up: a named player at home, the guide done.
class BackKeyTest : public startuptest::StartupTest {
protected:
    ~BackKeyTest() override { HomeEntries::Clear(); }

    void Launch() {
        // The first start of a day queues the day's gold and the check-in; they go as the back key sends them.
        StartNamedAtHome();
    }
    UIManager* ui() { return UIManager::Instance(); }
    Panel_Welcome* Home() { return ui()->GetWindow<Panel_Welcome>(); }
    // Half a second of game time: the click gate has long cleared and open and close animations are over.
    void Settle() { Frames(30); }
    // Longer than the press guard of the offers that ignore presses for their first moments.
    void Guard() { Frames(100); }
    // A tap on the shown button `name` under `root`, after the click gate cleared.
    void Tap(eng::Node* root, const std::string& name) {
        ASSERT_NE(root, nullptr);
        eng::Node* node = root->DeepFind(name);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(node->ActiveInHierarchy()) << name;
        Settle();
        button->Click();
        Frames(1);
    }
};

// Some popups are destroyed when they close: they are looked up again each time.
struct Popup {
    const char* open;   // the home button that opens it
    const char* close;  // its close (or back) button
    BaseWindow* (*window)(UIManager*);
    bool (*shown)(UIManager*);
};

template <class W>
Popup Of(const char* open, const char* close) {
    return {open, close, [](UIManager* ui) -> BaseWindow* { return ui->GetWindow<W>(); },
            [](UIManager* ui) { return ui->IsWindowShown<W>(); }};
}

TEST_F(BackKeyTest, EscapeClosesEveryHomePopupAsItsCloseButtonDoes) {
    Launch();
    const std::vector<Popup> popups = {
        Of<Panel_PlumoraAltasSetting>("btn_PlumoraAltasSetting", "btn_Close"),
        Of<Panel_Setting>("btn_setting", "btn_close"),
        Of<Panel_Player>("btn_Player", "btn_Close"),
        Of<Panel_DailyCheckIn>("btn_Daily", "btn_Back"),
        Of<Panel_MonthCardUnlock>("btn_VIPshop", "btn_Close"),
        Of<Panel_Rank>("btn_rank", "btn_Back"),
        Of<Panel_MapCheckPoint>("btn_lvl", "btn_close"),
        Of<Panel_LevelSelect>("btn_LevelSelect", "backBtn"),
        Of<Panel_OnlineModeChoose>("btn_Online", "btn_Close"),
    };
    for (const Popup& p : popups) {
        SCOPED_TRACE(p.open);
        // First its close button, to see where it leads; then the back key must lead to the same place.
        Tap(Home()->GetNode(), p.open);
        Settle();
        BaseWindow* w = p.window(ui());
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(p.shown(ui()));
        ASSERT_EQ(ui()->GetCurrentTopWindow(), w);
        Tap(w->GetNode(), p.close);
        Settle();
        ASSERT_FALSE(p.shown(ui())) << "the close button closes it";
        BaseWindow* afterClose = ui()->GetCurrentTopWindow();

        Tap(Home()->GetNode(), p.open);
        Settle();
        ASSERT_TRUE(p.shown(ui()));
        Back();
        Settle();
        EXPECT_FALSE(p.shown(ui())) << "the back key closes it";
        EXPECT_EQ(ui()->GetCurrentTopWindow(), afterClose);
        if (ui()->GetCurrentTopWindow() != Home()) {
            ui()->ShowWindow<Panel_Welcome>();
            Settle();
        }
    }
}

// What a player sees as a popup's way out: a red X, or a back arrow.
bool LooksLikeClose(eng::Button* button) {
    auto spriteOf = [](eng::Node* node) -> std::string {
        auto* image = node ? node->GetComponent<eng::Image>() : nullptr;
        return image && image->GetSprite() ? image->GetSprite()->name : "";
    };
    return spriteOf(button->GetNode()) == "Btn_Close" ||
           spriteOf(button->GetNode()->FindChild("img_Icon")) == "Icon_Back";
}

// Popups whose way out is not an X: the button that leaves them.
const std::map<std::string, std::string> kOtherWayOut = {
    {"Panel_SkinMultipleChoose", "btn_Back"},  // a labelled back button
    {"Panel_GoldShop", "btn_GrayBack"},        // a tap beside the card
    {"Panel_OnlineMatch", "btn_canel"},        // the search's cancel
    {"Panel_Alive", "noThanksBtn"},            // declining the revive
};

eng::Button* CloseButtonOf(BaseWindow* w) {
    const auto other = kOtherWayOut.find(w->GetWindowClass().name);
    for (eng::Button* b : w->GetNode()->GetComponentsInChildren<eng::Button>(false)) {
        if (!b->GetNode()->ActiveInHierarchy() || !b->IsInteractable()) continue;
        if (other != kOtherWayOut.end() ? b->GetNode()->GetName() == other->second : LooksLikeClose(b)) return b;
    }
    return nullptr;
}

std::string TopName(UIManager* ui) {
    BaseWindow* top = ui->GetCurrentTopWindow();
    return top ? top->GetWindowClass().name : "";
}

// Every popup the game has, shown over home: the back key leads where its X (or back arrow) leads.
TEST_F(BackKeyTest, EscapeClosesEveryPopupAsItsCloseButtonDoes) {
    Launch();
    auto backHome = [&] {
        ui()->HideAllWindow(false);
        Settle();
        if (ui()->GetCurrentTopWindow() != Home()) ui()->ShowWindow<Panel_Welcome>();
        Settle();
    };
    std::vector<std::string> withoutClose;
    for (const testsupport::WindowEntry& win : testsupport::AllWindows()) {
        if (win.game) continue;
        SCOPED_TRACE(win.name);
        BaseWindow* w = ui()->ShowWindow(*win.type);
        Guard();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(ui()->IsWindowShown(*win.type));
        eng::Button* close = CloseButtonOf(w);
        if (!close) {
            withoutClose.push_back(win.name);
            backHome();
            continue;
        }
        close->Click();
        Settle();
        const bool shownAfterClose = ui()->IsWindowShown(*win.type);
        const std::string afterClose = TopName(ui());
        EXPECT_FALSE(shownAfterClose && afterClose == win.name) << "its close button closes it";
        backHome();

        ui()->ShowWindow(*win.type);
        Guard();
        ASSERT_TRUE(ui()->IsWindowShown(*win.type));
        Back();
        Settle();
        EXPECT_EQ(ui()->IsWindowShown(*win.type), shownAfterClose) << "the back key closes it as its button does";
        EXPECT_EQ(TopName(ui()), afterClose);
        backHome();
    }
    // Popups with no way out to compare with: each is answered or goes by itself.
    const std::vector<std::string> answered = {
        "Panel_EditName",          // the name is asked for: OK only
        "Panel_BuildReward",       // rewards are collected by a tap anywhere, not dismissed
        "Panel_GetRewards_Box",    //
        "Panel_GetRewards_Lit",    //
        "Panel_Messagebox",        // a question: the back key leaves it unanswered
        "Panel_OnlineOver",        // the duel result is left by collecting its reward
        "Panel_OtherLeaveNotice",  // goes by itself
        "Panel_Lose",              // the game's end: home, share
        "Panel_LevelGameTaskTip",  // goes by itself
        "Panel_LevelGuide",        // a guide step, done by its tap
        "Panel_Lose_Level",        // the level's end: home, again, next
    };
    EXPECT_EQ(withoutClose, answered);
}

// A toast takes no input: the back key goes on to the popup under it.
TEST_F(BackKeyTest, EscapeUnderAToastClosesThePopupBelowIt) {
    Launch();
    Tap(Home()->GetNode(), "btn_setting");
    Settle();
    auto* settings = ui()->GetWindow<Panel_Setting>();
    ASSERT_TRUE(settings && settings->IsShown());
    NoticeHelper::ShowNotcie("a toast", true, 3);
    Frames(2);
    ASSERT_TRUE(ui()->IsWindowShown<Panel_Notice>());
    ASSERT_EQ(ui()->GetCurrentTopWindow(), ui()->GetWindow<Panel_Notice>());
    Back();
    Settle();
    EXPECT_FALSE(ui()->IsWindowShown<Panel_Setting>());
}

}  // namespace
