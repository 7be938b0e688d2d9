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
    // The season place as the ranking service gave it: none yet (0).
    EXPECT_EQ(d.integralRank, 0);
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
        bool a = A->PvpState() == ZelmorPvpState::Gaming, b = B->PvpState() == ZelmorPvpState::Gaming;
        if (a || b) {
            // Both switch in the same frame: the first whose stamp passed the agreed start.
            EXPECT_TRUE(a && b);
            EXPECT_NE(A->ServiceClock().onlineStartTime, 0);
            EXPECT_EQ(A->ServiceClock().onlineStartTime, B->ServiceClock().onlineStartTime);
            EXPECT_LE(previous - A->ServiceClock().onlineStartTime, 0);
            EXPECT_GT(A->Client()->ServerTimestamp() - A->ServiceClock().onlineStartTime, 0);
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
    A->OwnSide().GameLocalOver.Invoke({.IsLocalWin = false, .gameWinType = GameWinType::CrossLine});
    B->OwnSide().GameLocalOver.Invoke({.IsLocalWin = false, .gameWinType = GameWinType::CrossLine});
    ASSERT_TRUE(StepUntil([&] { return A->PvpState() == ZelmorPvpState::Over && B->PvpState() == ZelmorPvpState::Over; }));
    Step(20);
    EXPECT_EQ(GameMediation::m_GameOnlineState(), GameOnlineState::onlinelose);
    EXPECT_EQ(B->OnlineState(), GameOnlineState::onlinewin);
    EXPECT_EQ(GameMediation::m_GameWinType(), GameWinType::CrossLine);
    EXPECT_EQ(CountLogged("已经裁决过了"), 1);
    EXPECT_EQ(CountLogged("执行本地结算结果"), 2);
    EXPECT_EQ(boomOver, 2);
}

TEST_F(DuelTest, AnHonestTopPieceWinsOnEitherSide) {
    for (bool masterMakesIt : {false, true}) {
        SCOPED_TRACE(masterMakesIt ? "the master's top piece" : "the other side's top piece");
        StartDuel();
        PMRumoMgr* maker = masterMakesIt ? A : B;
        MergeUpTo(maker, DuelRules::kTopLevel);
        maker->OwnSide().GameLocalOver.Invoke({.IsLocalWin = true, .gameWinType = GameWinType::MergePlumora});
        ASSERT_TRUE(
            StepUntil([&] { return A->PvpState() == ZelmorPvpState::Over && B->PvpState() == ZelmorPvpState::Over; }));
        EXPECT_EQ(GameMediation::m_GameOnlineState(),
                  masterMakesIt ? GameOnlineState::onlinewin : GameOnlineState::onlinelose);
        EXPECT_EQ(B->OnlineState(), masterMakesIt ? GameOnlineState::onlinelose : GameOnlineState::onlinewin);
        EXPECT_EQ(GameMediation::m_GameWinType(), GameWinType::MergePlumora);
        EXPECT_FALSE(A->EndedWithoutResult() || B->EndedWithoutResult());
        // The bonus seconds of every merge were taken as the box reported them: 2^(11-L) merges made level L.
        int earned = 0;
        for (int level = maker->Rules().maxDropLevel + 1; level <= DuelRules::kTopLevel; ++level)
            earned += (1 << (DuelRules::kTopLevel - level)) * maker->Rules().BonusSeconds(level);
        EXPECT_EQ((masterMakesIt ? B : A)->OtherBonusSeconds(), earned);
        for (PMRumoMgr* m : {A, B}) m->LeaveGame(false);
        Step(50);
    }
}

TEST_F(DuelTest, ALinkCutDuringPlayEndsTheDuelForThatSideWithoutACount) {
    StartDuel();
    int left = 0;
    auto sub = RoomEvent::OnTriggerOtherPlayerLeave.Subscribe([&] { ++left; });
    hub->Sever(B->Client()->CurrentLink());
    ASSERT_TRUE(
        StepUntil([&] { return B->Client()->State() == eng::RoomClientState::Disconnected && left == 1; }, 1000));
    // The one cut off: no duel any more, nothing counted, the forced way home.
    EXPECT_EQ(B->OnlineState(), GameOnlineState::none);
    EXPECT_EQ(B->PvpState(), ZelmorPvpState::None);
    EXPECT_TRUE(Logged("Network link error"));
    // The master saw the other player go during play: its duel ends by Leave.
    EXPECT_TRUE(A->IsOtherLeavedRoom());
}

TEST_F(DuelTest, OtherPlayerLeavingDuringPlayTriggersTheLeaveWin) {
    StartDuel();
    int triggered = 0;
    auto sub = RoomEvent::OnTriggerOtherPlayerLeave.Subscribe([&] { ++triggered; });
    B->LeaveGame(true);
    ASSERT_TRUE(StepUntil([&] { return triggered == 1; }));
    EXPECT_TRUE(A->IsOtherLeavedRoom());
    EXPECT_EQ(A->PvpState(), ZelmorPvpState::Over);
    // The duel window ends with a local win by Leave, without a judge.
    A->OwnSide().GameLocalOver.Invoke(
        {.IsOtherPlayerLeave = true, .IsLocalWin = true, .gameWinType = GameWinType::Leave});
    EXPECT_EQ(GameMediation::m_GameOnlineState(), GameOnlineState::onlinewin);
}

TEST_F(DuelTest, OtherPlayerLeavingBeforeTheStartReturnsToTheLobby) {
    MatchAtRandom();
    A->LoadGame();
    B->LeaveGame(false);
    ASSERT_TRUE(StepUntil([&] { return A->PvpState() == ZelmorPvpState::None; }));
    EXPECT_TRUE(Logged("returning to the lobby"));
    // The left load never goes on into a duel.
    Step(300);
    EXPECT_NE(A->PvpState(), ZelmorPvpState::Gaming);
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
    EXPECT_EQ(A->PvpState(), ZelmorPvpState::Over);
    EXPECT_TRUE(Logged("重连次数：5"));
    EXPECT_FALSE(Logged("重连次数：6"));
    EXPECT_EQ(A->ReconnectAttempts(), 0);
}

}  // namespace

namespace {

using dueltest::DuelTest;

// One side plays dishonestly through its own box object, as a modified game would: every way of it ends the
// duel as no contest on both sides, with nothing counted for the honest side.
TEST_F(DuelTest, ForgedNoticesClaimsAndVerdictsEndTheDuelAsNoContestOnBothSides) {
    using V = eng::RoomValue;
    struct Cheat {
        const char* name;
        bool cheaterIsMaster;
        std::function<void(DuelTest&, PMRumoMgr* cheat, ShowBoxModel* box)> play;
        const char* reason;  // what the honest side's log gives as the reason
    };
    auto rpc = [](ShowBoxModel* box, const char* method, std::vector<V> args,
                  eng::CallTarget target = eng::CallTarget::Others) {
        box->BoxModel_RPC(method, target, std::move(args));
    };
    auto topProduct = [](PMRumoMgr* cheat) {
        PlumoraData top;
        top.Init(40, DuelRules::kTopLevel, {300, 500}, {0, 0}, true);
        cheat->OwnSide().PlumoraGenerate.Invoke(top, false);
    };
    const std::vector<Cheat> cheats{
        {"a top piece that no merge made, and the win claimed", false,
         [&](DuelTest&, PMRumoMgr* cheat, ShowBoxModel*) {
             topProduct(cheat);
             cheat->OwnSide().GameLocalOver.Invoke({.IsLocalWin = true, .gameWinType = GameWinType::MergePlumora});
         },
         "that no merge made"},
        {"the win claimed by a top piece, without one", false,
         [&](DuelTest&, PMRumoMgr*, ShowBoxModel* box) {
             rpc(box, "MakeGameOverJudge", {V(false), V(int32_t{2})});
         },
         "no top piece was made"},
        {"the master's line claimed", false,
         [&](DuelTest&, PMRumoMgr*, ShowBoxModel* box) {
             rpc(box, "MakeGameOverJudge", {V(false), V(int32_t{1})});
         },
         "the master's line"},
        {"the master's time-out claimed with its time left", false,
         [&](DuelTest&, PMRumoMgr*, ShowBoxModel* box) {
             rpc(box, "MakeGameOverJudge", {V(false), V(int32_t{0})});
         },
         "the master's time-out"},
        {"a drop of a level the dropper never gives", false,
         [&](DuelTest&, PMRumoMgr* cheat, ShowBoxModel*) {
             PlumoraData d;
             d.Init(30, 10, {300, 900}, {0, 0}, true);
             cheat->OwnSide().PlumoraGenerate.Invoke(d, true);
         },
         "the dropper gives"},
        {"one merge's notice sent again for more bonus seconds", false,
         [&](DuelTest&, PMRumoMgr* cheat, ShowBoxModel* box) {
             MergeOnce(cheat, 100, cheat->Rules().maxDropLevel, 1);
             for (int i = 1; i <= 3; ++i) rpc(box, "OnPlumoraMerge", {V("100"), V("101"), V(int32_t{200 * i})});
         },
         "which no merge of this duel removed"},
        {"a verdict of the master's win over the line the other never touched", true,
         [&](DuelTest&, PMRumoMgr*, ShowBoxModel* box) {
             rpc(box, "OnGameOverJudgeResult", {V(true), V(int32_t{1})}, eng::CallTarget::AllThroughServer);
         },
         "never touched it"},
        {"a verdict of the other's time-out with its time left", true,
         [&](DuelTest&, PMRumoMgr*, ShowBoxModel* box) {
             rpc(box, "OnGameOverJudgeResult", {V(true), V(int32_t{0})}, eng::CallTarget::AllThroughServer);
         },
         "left on the own clock"},
        {"a verdict of the master's top piece, without one", true,
         [&](DuelTest&, PMRumoMgr*, ShowBoxModel* box) {
             rpc(box, "OnGameOverJudgeResult", {V(true), V(int32_t{2})}, eng::CallTarget::AllThroughServer);
         },
         "none was made in its box"},
        {"the master's own top piece out of nothing", true,
         [&](DuelTest&, PMRumoMgr* cheat, ShowBoxModel*) {
             topProduct(cheat);
             cheat->OwnSide().GameLocalOver.Invoke({.IsLocalWin = true, .gameWinType = GameWinType::MergePlumora});
         },
         "that no merge made"},
    };
    for (const Cheat& c : cheats) {
        SCOPED_TRACE(c.name);
        StartDuel();
        PMRumoMgr* cheat = c.cheaterIsMaster ? A : B;
        PMRumoMgr* honest = c.cheaterIsMaster ? B : A;
        ShowBoxModel* box = cheat->OwnBox();
        ASSERT_NE(box, nullptr);
        const std::size_t logged = logs.size();
        c.play(*this, cheat, box);
        ASSERT_TRUE(StepUntil([&] { return honest->EndedWithoutResult() && cheat->EndedWithoutResult(); }, 300));
        // The honest side counted nothing; the cheater, whatever it applied to itself, posts nothing.
        EXPECT_EQ(honest->OnlineState(), GameOnlineState::none);
        EXPECT_EQ(honest->PvpState(), ZelmorPvpState::Over);
        bool why = false;
        std::string endings;
        for (std::size_t i = logged; i < logs.size(); ++i) {
            why = why || logs[i].second.find(c.reason) != std::string::npos;
            if (logs[i].second.find("without a result") != std::string::npos) endings += logs[i].second + "\n";
        }
        EXPECT_TRUE(why) << "the reason is logged: " << c.reason << "\n" << endings;
        EXPECT_TRUE(Logged("the other side ended the duel without a result"));
        Step(100);
        EXPECT_EQ(honest->OnlineState(), GameOnlineState::none);
        for (PMRumoMgr* m : {A, B}) m->LeaveGame(false);
        GameMediation::m_GameOnlineState(GameOnlineState::none);
        Step(50);
    }
}

// Bonus seconds come with the merges that earned them; a report beyond them is capped, a silent cheat's
// clock runs out on the master's reading.
TEST_F(DuelTest, ASilentOpponentWithInflatedBonusLosesOnTheMastersClock) {
    PMRumoMgr::UseDuelSeconds(3);
    StartDuel();
    EarnOwnBonus(A, 100);  // the master's own clock outlasts the silent opponent's
    B->OwnSide().GameLocalOver.Clear();
    // One merge's worth reported as ten minutes.
    MergeOnce(B, 100, B->Rules().maxDropLevel, 600);
    Step(5);
    EXPECT_EQ(A->OtherBonusSeconds(), A->Rules().BonusSeconds(A->Rules().maxDropLevel + 1));
    EXPECT_TRUE(Logged("opponent reported 600 bonus seconds"));
    ASSERT_TRUE(StepUntil([&] { return A->PvpState() == ZelmorPvpState::Over; }, 2000));
    EXPECT_EQ(GameMediation::m_GameOnlineState(), GameOnlineState::onlinewin);
    EXPECT_EQ(GameMediation::m_GameWinType(), GameWinType::TimeOut);
    EXPECT_TRUE(Logged("房主判定对方超时"));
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

    A->PlayerRoomIdentity(PvpPlayerRoomIdentity::Create);
    A->OnApplicationPause(true);
    EXPECT_EQ(list.size(), 2u);
}

}  // namespace
