#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClassicTestSupport.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "home/Panel_EditName.h"
#include "play/Cloud.h"
#include "play/GameMediation.h"
#include "play/Panel_MainGame.h"
#include "play/Panel_PMMergeTip.h"
#include "play/Plumora.h"
#include "ui/BaseWindow.h"
#include "ui/UIManager.h"

namespace classictest {
namespace {

eng::Vec2 CentreOf(eng::Node* node) {
    auto corners = node->GetComponent<eng::RectTransform>()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// A point of the box below a popup's card: what a player taps on the dimmed area around it.
constexpr eng::Vec2 kOnTheMask{540, 400};

class ClassicInputTest : public ClassicTest {
public:
    // A finger press and lift at `p`, both in one frame when `oneFrame`; then the drops it made.
    int TapAndCountDrops(eng::Vec2 p, bool oneFrame) {
        Cloud* cloud = Dropper();
        FramesUntil([cloud] { return cloud->isReady && cloud->GetNowPM(); });
        int drops = 0;
        eng::Subscription sub = cloud->onDropPlumora.Subscribe([&drops](Plumora*) { ++drops; });
        testsupport::WaitForTapGuard();
        eng::Input::FeedPointerDown(0, p);
        if (!oneFrame) Frames(1);
        eng::Input::FeedPointerUp(0, p);
        Frames(40);
        return drops;
    }
    void KeyBack() {
        eng::Input::FeedKeyDown(eng::Key::Escape);
        Frames(1);
        eng::Input::FeedKeyUp(eng::Key::Escape);
        Frames(40);
    }
    template <class T>
    T* ShowPopup() {
        UIManager::Instance()->ShowWindow<T>();
        Frames(40);
        T* popup = UIManager::Instance()->GetWindow<T>();
        EXPECT_TRUE(popup && popup->IsShown());
        return popup;
    }
    void ShowPause() {
        Press("btn_pause");
        Frames(40);
    }
};

// A tap in the box drops the piece, also when the press and the lift arrive in one frame (a touchpad click).
TEST_F(ClassicInputTest, ATapInTheBoxDropsAlsoWhenPressAndLiftShareAFrame) {
    Launch();
    for (bool oneFrame : {false, true}) {
        SCOPED_TRACE(oneFrame);
        EXPECT_EQ(TapAndCountDrops({kCentreX + 100, 900}, oneFrame), 1);
    }
}

// Whatever popup lies over the game takes the taps on it and on its dimmed mask: nothing drops behind it.
TEST_F(ClassicInputTest, TapsOnAPopupOrItsMaskNeverReachTheBox) {
    struct Case {
        const char* name;
        std::function<void(ClassicInputTest&)> show;
        std::function<eng::Vec2(ClassicInputTest&)> where;
        bool oneFrame;
    };
    auto nameDialog = [](ClassicInputTest& t) { t.ShowPopup<Panel_EditName>(); };
    auto okButton = [](ClassicInputTest&) {
        return CentreOf(UIManager::Instance()->GetWindow<Panel_EditName>()->GetNode()->DeepFind("btn_Ensure"));
    };
    auto mask = [](ClassicInputTest&) { return kOnTheMask; };
    const std::vector<Case> cases = {
        {"name dialog OK", nameDialog, okButton, false},
        {"name dialog OK, quick click", nameDialog, okButton, true},
        {"name dialog mask", nameDialog, mask, false},
        {"name dialog mask, quick click", nameDialog, mask, true},
        // The offer has no mask (play goes on around it), but its card takes the taps on it.
        {"merge offer card", [](ClassicInputTest& t) { t.ShowPopup<Panel_PMMergeTip>(); },
         [](ClassicInputTest&) {
             return CentreOf(UIManager::Instance()->GetWindow<Panel_PMMergeTip>()->GetNode()->DeepFind("txt_Tip"));
         },
         false},
        {"pause panel mask", [](ClassicInputTest& t) { t.ShowPause(); }, mask, false},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(*this);
        EXPECT_EQ(TapAndCountDrops(c.where(*this), c.oneFrame), 0);
        // Back to a plain game for the next case.
        UIManager::Instance()->HideWindow<Panel_EditName>(false);
        UIManager::Instance()->HideWindow<Panel_PMMergeTip>(false);
        if (GameMediation::m_GameState() == GameState::pause) Press("btn_close");
        Frames(40);
        ASSERT_EQ(GameMediation::m_GameState(), GameState::playing);
    }
}

// The back key goes to the top window: it closes the name dialog and the pause panel, and pauses a game
// in play as the pause button does.
TEST_F(ClassicInputTest, TheBackKeyClosesTheTopPopupAndPausesPlay) {
    Panel_MainGame* game = Launch();
    ShowPopup<Panel_EditName>();
    KeyBack();
    EXPECT_FALSE(UIManager::Instance()->GetWindow<Panel_EditName>()->IsShown());
    EXPECT_EQ(GameMediation::m_GameState(), GameState::playing);

    ShowPause();
    ASSERT_EQ(GameMediation::m_GameState(), GameState::pause);
    KeyBack();
    EXPECT_EQ(GameMediation::m_GameState(), GameState::playing);
    EXPECT_FALSE(game->tra_pause->ActiveSelf());

    KeyBack();
    EXPECT_EQ(GameMediation::m_GameState(), GameState::pause);
    EXPECT_TRUE(game->tra_pause->ActiveSelf());
    KeyBack();
    EXPECT_EQ(GameMediation::m_GameState(), GameState::playing);
    EXPECT_FALSE(game->tra_pause->ActiveSelf());
    EXPECT_TRUE(game->IsShown());
}

}  // namespace
}  // namespace classictest
