// The duel's pause popup and the surrender from it, on a loopback duel: the popup leaves the duel running,
// the surrender posts a loss through the result post (kept for a resend when the post fails) and the other
// side wins when the player has gone; the opponent leaving takes the popup away.
#include <gtest/gtest.h>

#include "DuelTestBed.h"
#include "duel/Panel_MainGameOnline.h"
#include "duel/Panel_OtherLeaveNotice.h"
#include "duel/Panel_PauseOnline.h"
#include "duel/RoomEvent.h"
#include "engine/canvas/Button.h"
#include "engine/input/Input.h"
#include "home/Panel_EditName.h"
#include "home/Panel_Welcome.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ranking/RankManager.h"
#include "ranking/ZelmorRSAHelper.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/Rankd.h"
#include "support/Taps.h"
#include "ui/Panel_Messagebox.h"
#include "ui/UIManager.h"

namespace {

using json = nlohmann::json;

class DuelPopups : public dueltest::DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        // The last test may have left the tap guard shut: wait it out in game time.
        testsupport::WaitForTapGuard([this] { Step(); });
    }
    void TearDown() override {
        DuelTest::TearDown();
        ZelmorRankHelper::Configure({});
        ZelmorRSAHelper::SetKeyOverride(std::nullopt);
    }
    template <class W>
    W* Shown() {
        W* w = UIManager::Instance()->GetWindow<W>();
        return w && w->IsShown() ? w : nullptr;
    }
    // A tap on a window's button, after the click gate has let go (game time).
    bool Tap(BaseWindow* window, const char* name) {
        Step(15);
        eng::Node* node = window ? window->GetNode()->DeepFind(name) : nullptr;
        eng::Button* button = node ? node->GetComponent<eng::Button>() : nullptr;
        if (!button) return false;
        button->Click();
        Step(2);
        return true;
    }
    bool StepUntilAnswered(const std::function<bool()>& done) {
        return dueltest::UntilAnswered(done, [&] { Step(); });
    }
    // The surrender, as the player asks for it: pause, home, and yes.
    void Surrender() {
        ASSERT_TRUE(Tap(Shown<Panel_MainGameOnline>(), "btn_pauseOnline"));
        ASSERT_NE(Shown<Panel_PauseOnline>(), nullptr);
        ASSERT_TRUE(Tap(Shown<Panel_PauseOnline>(), "btn_Home"));
        auto* box = Shown<Panel_Messagebox>();
        ASSERT_NE(box, nullptr);
        Step(15);
        box->btnYes()->Click();
        Step(5);
    }
    // Duel result posts (PostID 2) rankd has seen, by outcome.
    std::vector<bool> Outcomes(const testsupport::RankdProcess& rankd) {
        std::vector<bool> out;
        for (const json& r : rankd.Requests())
            if (json body = json::parse(r.value("body", "{}"), nullptr, false);
                body.is_object() && body.value("PostID", 0) == 2)
                out.push_back(r["token"].is_object() && r["token"].value("tail", "") == ",i=1");
        return out;
    }
};

TEST_F(DuelPopups, ThePausePopupHoldsNothingAndAnyOfItsCloseButtonsLeavesEverythingAsItWas) {
    StartDuel();
    GlobalDataManager& g = *GlobalDataManager::Instance();
    const bool music = g.bgMusic(), sound = g.effectMusic(), shake = g.shake();
    for (const char* close : {"btn_GrayBack", "btn_close", "btn_con"}) {
        SCOPED_TRACE(close);
        ASSERT_TRUE(Tap(Shown<Panel_MainGameOnline>(), "btn_pauseOnline"));
        ASSERT_NE(Shown<Panel_PauseOnline>(), nullptr);
        // The duel does not pause.
        EXPECT_EQ(GameMediation::m_GameState(), GameState::playing);
        const int before = A->GameTime();
        Step(50);
        EXPECT_GE(A->GameTime() - before, 500);
        ASSERT_TRUE(Tap(Shown<Panel_PauseOnline>(), close));
        Step(60);
        EXPECT_EQ(Shown<Panel_PauseOnline>(), nullptr);
        EXPECT_EQ(g.bgMusic(), music);
        EXPECT_EQ(g.effectMusic(), sound);
        EXPECT_EQ(g.shake(), shake);
        EXPECT_EQ(A->OnlineState(), GameOnlineState::playing);
    }
}

// The back key opens the pause popup as its button does, and a second press closes it; the duel runs on.
TEST_F(DuelPopups, TheBackKeyOpensThePausePopupAndClosesItAgain) {
    StartDuel();
    auto back = [&] {
        Step(15);
        eng::Input::FeedKeyDown(eng::Key::Escape);
        Step(1);
        eng::Input::FeedKeyUp(eng::Key::Escape);
        Step(60);
    };
    // The bed's player has no name yet: the name popup over the duel would take the key first.
    if (Panel_EditName* name = Shown<Panel_EditName>()) name->Hide(false);
    Step(30);
    ASSERT_EQ(UIManager::Instance()->GetCurrentTopWindow(), Shown<Panel_MainGameOnline>());
    back();
    EXPECT_NE(Shown<Panel_PauseOnline>(), nullptr);
    back();
    EXPECT_EQ(Shown<Panel_PauseOnline>(), nullptr);
    EXPECT_EQ(A->OnlineState(), GameOnlineState::playing);
}

TEST_F(DuelPopups, ASurrenderPostsTheLossReloadsTheBoardsAndTheOtherSideWinsByLeave) {
    testsupport::RankdProcess rankd;
    ASSERT_TRUE(rankd.Running());
    rankd.ConfigureClient();
    StartDuel();
    PlayerSave_PlayerDataManager& record = *PlayerSave_PlayerDataManager::Instance();
    const int duels = record.matchCount(), wins = record.matchWin();
    RankManager* ranks = RankManager::Instance();
    const int reloads = ranks->RunsStarted();
    int otherLeft = 0;
    auto sub = RoomEvent::OnTriggerOtherPlayerLeave.Subscribe([&] { ++otherLeft; });
    Surrender();
    // Home, the duel left, nothing counted.
    EXPECT_NE(Shown<Panel_Welcome>(), nullptr);
    EXPECT_EQ(Shown<Panel_MainGameOnline>(), nullptr);
    EXPECT_EQ(A->OnlineState(), GameOnlineState::none);
    // Over, and None once the disconnection that follows has come.
    EXPECT_TRUE(StepUntil([&] { return A->PvpState() == ZelmorPvpState::None; }));
    EXPECT_EQ(record.matchCount(), duels);
    EXPECT_EQ(record.matchWin(), wins);
    // The loss of a random match goes to the service, then the boards reload.
    ASSERT_TRUE(StepUntilAnswered([&] { return !Outcomes(rankd).empty() && ranks->RunsStarted() > reloads; }));
    EXPECT_EQ(Outcomes(rankd), std::vector<bool>{false});
    EXPECT_TRUE(record.mPvpResultSendCachedList().empty()) << "delivered: nothing kept";
    // The other side saw the player go during play.
    ASSERT_TRUE(StepUntil([&] { return otherLeft == 1; }));
    EXPECT_TRUE(B->IsOtherLeavedRoom());
}

TEST_F(DuelPopups, AnOfflineSurrendersLossIsKeptForTheResend) {
    StartDuel();
    auto& kept = PlayerSave_PlayerDataManager::Instance()->mPvpResultSendCachedList();
    kept.clear();
    // No ranking service answers: the post fails.
    Surrender();
    ASSERT_TRUE(StepUntilAnswered([&] { return !kept.empty(); }));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].isFailMsgByNet);
    EXPECT_FALSE(kept[0].isWin);
    EXPECT_EQ(A->OnlineState(), GameOnlineState::none);
}

TEST_F(DuelPopups, TheOpponentLeavingTakesThePausePopupAway) {
    StartDuel();
    ASSERT_TRUE(Tap(Shown<Panel_MainGameOnline>(), "btn_pauseOnline"));
    ASSERT_NE(Shown<Panel_PauseOnline>(), nullptr);
    B->LeaveGame(true);
    ASSERT_TRUE(StepUntil([&] { return A->IsOtherLeavedRoom(); }));
    Step(60);
    EXPECT_EQ(Shown<Panel_PauseOnline>(), nullptr);
    EXPECT_NE(Shown<Panel_OtherLeaveNotice>(), nullptr) << "the countdown to the win by Leave";
}

}  // namespace
