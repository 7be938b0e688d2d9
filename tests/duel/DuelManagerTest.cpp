// Two duel managers over the loopback room service: matching, the start handshake and the judged end.
#include <gtest/gtest.h>

#include "duel/AIGameEvent.h"
#include "duel/DuelTestBed.h"
#include "duel/PlayerMatchDataExtensions.h"
#include "duel/RoomEvent.h"
#include "duel/RumonetConnect.h"
#include "player/PlayerSave_PlayerDataManager.h"

namespace {

using dueltest::DuelTest;

TEST_F(DuelTest, RandomMatchBringsBothToAlreadyMatchWithTheOthersProfile) {
    MatchAtRandom();
    EXPECT_TRUE(A->IsMasterClient());
    EXPECT_FALSE(B->IsMasterClient());
    const eng::RoomInfo* room = B->Client()->CurrentRoom();
    ASSERT_NE(room, nullptr);
    const eng::RoomPlayer* master = room->Player(room->masterActor);
    ASSERT_NE(master, nullptr);
    MatchData d = B->FetchOtherMatchData(*master);
    EXPECT_EQ(d.nickName, "Mia");
    EXPECT_EQ(d.zelmorUserID, GlobalDataManager::Instance()->UserID());
    EXPECT_TRUE(d.skinData.has_value());
    EXPECT_EQ(d.integralRank, -1);
    // The master closed the room behind the second player.
    EXPECT_FALSE(A->Client()->CurrentRoom()->open);
}

TEST_F(DuelTest, BothStartOnTheFirstFrameAfterTheMastersStampAndTwoSeconds) {
    MatchAtRandom();
    A->LoadGame();
    Step(37);  // B's screen takes longer to load
    B->LoadGame();
    int32_t previous = 0;
    bool aGaming = false, bGaming = false;
    for (int i = 0; i < 1000 && !(aGaming && bGaming); ++i) {
        previous = A->Client()->ServerTimestamp();
        Step();
        bool a = A->PvpState == ZelmorPvpState::Gaming, b = B->PvpState == ZelmorPvpState::Gaming;
        if (a || b) {
            // Both switch in the same frame: the first whose stamp passed the agreed start.
            EXPECT_TRUE(a && b);
            EXPECT_NE(A->onlineStartTime, 0);
            EXPECT_EQ(A->onlineStartTime, B->onlineStartTime);
            EXPECT_LE(previous - A->onlineStartTime, 0);
            EXPECT_GT(A->Client()->ServerTimestamp() - A->onlineStartTime, 0);
        }
        aGaming = a, bGaming = b;
    }
    ASSERT_TRUE(aGaming && bGaming);
    EXPECT_EQ(GameMediation::m_GameOnlineState(), GameOnlineState::playing);
    EXPECT_EQ(B->OnlineState(), GameOnlineState::playing);
    EXPECT_TRUE(Logged("收到他玩家发送场景加载完毕事件"));
}

TEST_F(DuelTest, ClockSnapsToTheServiceAndWarnsOfDrift) {
    StartDuel();
    // Local time runs 700 ms ahead of the service over one re-read interval.
    for (int i = 0; i < 20; ++i) {
        if (i < 13) hub->AdvanceTime(100);
        Frames(1, 0.1f);
    }
    EXPECT_TRUE(Logged("与服务器时间延迟为700ms"));
    EXPECT_EQ(A->Clock(), A->Client()->ServerTimestamp());
}

TEST_F(DuelTest, NearSimultaneousClaimsGiveOneVerdictAppliedOnBoth) {
    StartDuel(5);
    int boomOver = 0;
    auto sub = AIGameEvent::OnGameBoomOver.Subscribe([&] { ++boomOver; });
    // Both boxes overflow in the same frame: the master's own claim reaches the judge first.
    A->pMEvent.GameLocalOver.Invoke({.IsLocalWin = false, .gameWinType = GameWinType::CrossLine});
    B->pMEvent.GameLocalOver.Invoke({.IsLocalWin = false, .gameWinType = GameWinType::CrossLine});
    ASSERT_TRUE(StepUntil([&] { return A->PvpState == ZelmorPvpState::Over && B->PvpState == ZelmorPvpState::Over; }));
    Step(20);
    EXPECT_EQ(GameMediation::m_GameOnlineState(), GameOnlineState::onlinelose);
    EXPECT_EQ(B->OnlineState(), GameOnlineState::onlinewin);
    EXPECT_EQ(GameMediation::m_GameWinType(), GameWinType::CrossLine);
    EXPECT_EQ(CountLogged("已经裁决过了"), 1);
    EXPECT_EQ(CountLogged("执行本地结算结果"), 2);
    EXPECT_EQ(boomOver, 2);
}

TEST_F(DuelTest, TopPieceClaimOfTheOtherSideNeedsItsTopPieceFirst) {
    StartDuel();
    ShowBoxModel* bBox = B->ownBoxModelData.iPMLocalMethods.Get();
    ASSERT_NE(bBox, nullptr);
    // Honest: the level-11 product goes out before the claim, as the duel piece sends them.
    PlumoraData top;
    top.Init(40, 11, {300, 500}, {0, 0}, true);
    B->pMEvent.PlumoraGenerate.Invoke(top, false);
    B->pMEvent.GameLocalOver.Invoke({.IsLocalWin = true, .gameWinType = GameWinType::MergePlumora});
    ASSERT_TRUE(StepUntil([&] { return B->PvpState == ZelmorPvpState::Over; }));
    EXPECT_EQ(B->OnlineState(), GameOnlineState::onlinewin);
    EXPECT_EQ(GameMediation::m_GameOnlineState(), GameOnlineState::onlinelose);
    EXPECT_EQ(GameMediation::m_GameWinType(), GameWinType::MergePlumora);
}

TEST_F(DuelTest, ClaimWhileDisconnectedIsALossAtOnce) {
    StartDuel();
    B->_isConnectedToMaster = false;
    B->pMEvent.GameLocalOver.Invoke({.IsLocalWin = true, .gameWinType = GameWinType::CrossLine});
    EXPECT_EQ(B->OnlineState(), GameOnlineState::onlinelose);
    EXPECT_TRUE(Logged("在判断胜负的时候自己断网了,算输"));
}

TEST_F(DuelTest, OtherPlayerLeavingDuringPlayTriggersTheLeaveWin) {
    StartDuel();
    int triggered = 0;
    auto sub = RoomEvent::OnTriggerOtherPlayerLeave.Subscribe([&] { ++triggered; });
    B->LeaveGame(true);
    ASSERT_TRUE(StepUntil([&] { return triggered == 1; }));
    EXPECT_TRUE(A->IsOtherLeavedRoom());
    EXPECT_EQ(A->PvpState, ZelmorPvpState::Over);
    // The duel window ends with a local win by Leave, without a judge.
    A->pMEvent.GameLocalOver.Invoke(
        {.IsOtherPlayerLeave = true, .IsLocalWin = true, .gameWinType = GameWinType::Leave});
    EXPECT_EQ(GameMediation::m_GameOnlineState(), GameOnlineState::onlinewin);
}

TEST_F(DuelTest, OtherPlayerLeavingBeforeTheStartReturnsToTheLobby) {
    MatchAtRandom();
    A->LoadGame();
    B->LeaveGame(false);
    ASSERT_TRUE(StepUntil([&] { return A->PvpState == ZelmorPvpState::None; }));
    EXPECT_TRUE(Logged("returning to the lobby"));
    // The left load never goes on into a duel.
    Step(300);
    EXPECT_NE(A->PvpState, ZelmorPvpState::Gaming);
    EXPECT_EQ(GameMediation::m_GameOnlineState(), GameOnlineState::none);
}

TEST_F(DuelTest, FiveFailedReconnectsWhileSearchingEndInOver) {
    (void)A->EnterGame();
    A->SearchPvp();
    ASSERT_TRUE(StepUntil([&] { return A->Client()->InRoom(); }));
    int maxTry = 0;
    auto sub = RumonetConnect::OnDisconnectedByMaxTry.Subscribe([&] { ++maxTry; });
    hub->SetServerDown(true);
    ASSERT_TRUE(StepUntil([&] { return maxTry == 1; }, 20000));
    EXPECT_EQ(A->PvpState, ZelmorPvpState::Over);
    EXPECT_TRUE(Logged("重连次数：5"));
    EXPECT_FALSE(Logged("重连次数：6"));
    EXPECT_EQ(A->autoReconnectCount, 0);
}

}  // namespace

namespace {

using dueltest::DuelTest;

// B plays dishonestly through its own box object: false claims, a foreign verdict and start time, inflated
// bonus time, malformed and unknown calls, a flood of spawns. It never claims its time-out.
TEST_F(DuelTest, CheatingClientCannotWinAgainstAnHonestMaster) {
    StartDuel();
    PMRumoMgr::BASETIME_PLAYGAME = 3;
    A->mergeTime = 100;  // the master's own clock outlasts the silent opponent's
    ShowBoxModel* cheat = B->ownBoxModelData.iPMLocalMethods.Get();
    ASSERT_NE(cheat, nullptr);
    using V = eng::RoomValue;
    auto call = [&](const char* m, std::vector<V> args, eng::CallTarget t = eng::CallTarget::Others) {
        cheat->BoxModel_RPC(m, t, std::move(args));
    };
    call("MakeGameOverJudge", {V(false), V(int32_t{2})});  // "master lost by its top piece", without one
    call("MakeGameOverJudge", {V(false), V(int32_t{1})});
    call("MakeGameOverJudge", {V(false), V(int32_t{99})});
    call("OnGameOverJudgeResult", {V(false), V(int32_t{2})}, eng::CallTarget::AllThroughServer);
    call("OnPlumoraMerge", {V("2"), V("3"), V(int32_t{9999})});
    call("_OnPlumoraGenerate", {V(std::vector<uint8_t>{0x05, 0x00, 0x01, 0x01, 0x03})});  // level 0
    call("_OnPlumoraGenerate", {V(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF})});
    call("_OnGadgetUse", {V("60001"), V("0"), V(uint8_t{3}), V(std::vector<uint8_t>{0x01, 0x01})});
    call("OnPlumoraDestroy", {V("-1")});
    call("OnPlumoraDestroy", {V(int32_t{4})});
    call("SetScore", {V(int32_t{1})});
    eng::RoomMap start;
    start.Set("onlineStartTime", V(int32_t{1}));
    B->Client()->RaiseEvent(PMRumoMgr::GamePlayStartSeverTime_EventCode, V(start));
    int32_t agreed = A->onlineStartTime;
    for (int i = 0; i < 100; ++i) {
        PlumoraData d;
        d.Init(100 + i, 1 + i % 5, {100, 100}, {0, 0}, true);
        B->pMEvent.PlumoraGenerate.Invoke(d, true);
    }
    Step(30);
    EXPECT_EQ(A->onlineStartTime, agreed);
    EXPECT_EQ(GameMediation::m_GameOnlineState(), GameOnlineState::playing);
    EXPECT_EQ(A->otherBoxModelData.mergeTime, 0);
    EXPECT_FALSE(A->IsJudged());

    // Its clock runs out and it stays silent: the master judges the time-out.
    ASSERT_TRUE(StepUntil([&] { return A->PvpState == ZelmorPvpState::Over; }, 2000));
    EXPECT_EQ(GameMediation::m_GameOnlineState(), GameOnlineState::onlinewin);
    EXPECT_EQ(GameMediation::m_GameWinType(), GameWinType::TimeOut);
    EXPECT_TRUE(Logged("implausible claim dropped"));
    EXPECT_TRUE(Logged("not the master: ignored"));
}

TEST_F(DuelTest, PauseDuringARandomDuelLeavesAProvisionalLossUntilResume) {
    StartDuel();
    auto& list = PlayerSave_PlayerDataManager::Instance()->mPvpResultSendCachedList();
    list.clear();
    list.push_back({.isFailMsgByNet = true, .isWin = true, .currentAppOpenID = AppInit::AppOpenID});
    list.push_back({.isFailMsgByNet = false, .isWin = false, .currentAppOpenID = std::string("older-launch")});
    A->OnApplicationPause(true);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list.back().isFailMsgByNet);
    EXPECT_EQ(list.back().currentAppOpenID, AppInit::AppOpenID);
    A->OnApplicationPause(false);
    // Only this launch's provisional entry goes; a failed post and an older launch's loss stay.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].isFailMsgByNet);
    EXPECT_EQ(list[1].currentAppOpenID, std::string("older-launch"));

    A->PlayerRoomIdentity = PvpPlayerRoomIdentity::Create;
    A->OnApplicationPause(true);
    EXPECT_EQ(list.size(), 2u);
}

}  // namespace
