// The smaller parts around a duel: the matchmaking tips and loading overlay, the share and lobby widgets,
// the way in for a room number from outside, the result window's score list, the clock bar's add-score
// burst, the duel window's boards and the message record pools.
#include <gtest/gtest.h>

#include <set>

#include "DuelTestBed.h"
#include "support/Taps.h"
#include "duel/GameTips.h"
#include "duel/OnlineLoading.h"
#include "duel/OnlineMatchHelper.h"
#include "duel/OnlineMatch_JoinRoom.h"
#include "duel/OnlineTimeBar.h"
#include "duel/PMClassPoolManger.h"
#include "duel/Panel_MainGameOnline.h"
#include "duel/Panel_OnlineMatch.h"
#include "duel/Panel_OnlineOver.h"
#include "duel/PlayerInRoom.h"
#include "duel/ShareComponent.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Clipboard.h"
#include "engine/canvas/InputField.h"
#include "engine/core/Random.h"
#include "home/Panel_EditName.h"
#include "home/Panel_Welcome.h"
#include "play/ParticleManager.h"
#include "play/SimpleParticle.h"
#include "ranking/RankText.h"
#include "ranking/Rank_DragModel.h"
#include "ui/GSwitchButon.h"
#include "ui/LocalizationMgr.h"
#include "ui/Panel_Messagebox.h"
#include "ui/UIManager.h"

namespace {

// Fixture for the tests below. On top of DuelTest it starts each test with the name window hidden
// and the tap guard open, because either one left over from an earlier test would get in the way
// of the taps here. Windows are looked up through the UIManager by type, and game time moves only
// when a test calls Step.
class DuelWidgets : public dueltest::DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        if (auto* name = ui()->GetWindow<Panel_EditName>(); name && name->IsShown()) name->Hide(false);
        // The last test may have left the tap guard shut: wait it out in game time.
        testsupport::WaitForTapGuard([this] { Step(); });
        Step(5);
    }
    UIManager* ui() { return UIManager::Instance(); }
    template <class W>
    W* Shown() {
        // Null stands for both "not created yet" and "created but hidden", so a test can check for
        // a closed window by comparing with nullptr.
        W* w = ui()->GetWindow<W>();
        return w && w->IsShown() ? w : nullptr;
    }
    // A tap on a button under `window`, after the click gate has let go (game time).
    void Tap(BaseWindow* window, const char* name) {
        // The wait comes before every tap, so two taps in a row, as in the trophy test, are both
        // accepted. The assertions here return from this helper only; the calling test runs on
        // after a failed tap.
        Step(15);
        ASSERT_NE(window, nullptr) << name;
        eng::Node* node = window->GetNode()->DeepFind(name);
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<eng::Button>()->Click();
        Step(2);
    }
};

// Each round seeds the random sources, switches the tip's node off and on, and reads the text it
// then shows. The text must be one of the listed tips, and the twelve rounds together must bring
// up more than one.
TEST_F(DuelWidgets, TheMatchmakingTipIsOneOfItsKeysDrawnAgainAtEachShowing) {
    auto* match = ui()->ShowWindow<Panel_OnlineMatch>();
    ASSERT_NE(match, nullptr);
    auto* tips = match->GetNode()->GetComponentInChildren<GameTips>();
    ASSERT_NE(tips, nullptr);
    // With a single tip the last check could not pass, since every draw would show the same text.
    ASSERT_GE(tips->tips.size(), 2u);
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // Fixed seeds 1 to 12 make the draws repeatable from run to run.
        eng::Random::SeedEverySource(seed);
        // The node is already active, so it has to go off first for the next line to count as a
        // new showing.
        tips->GetNode()->SetActive(false);
        tips->GetNode()->SetActive(true);
        const std::string shown = tips->txt_Detial->GetText();
        EXPECT_NE(std::find(tips->tips.begin(), tips->tips.end(), shown), tips->tips.end()) << shown;
        seen.insert(shown);
    }
    // Two is enough: different seeds may well draw the same tip, so twelve different texts cannot
    // be expected.
    EXPECT_GE(seen.size(), 2u) << "a new draw each time";
}

TEST_F(DuelWidgets, TheLoadingOverlayFadesInWithDotsAndFadesOutBeforeItsEnd) {
    auto* match = ui()->ShowWindow<Panel_OnlineMatch>();
    auto* loading = match->GetNode()->GetComponentInChildren<OnlineLoading>(true);
    ASSERT_NE(loading, nullptr);
    loading->Show("Loading", 0.5f);
    // The first sample is taken before any step, then one after every 30. The five samples cover a
    // whole cycle: no dot, one, two, three, and back to none.
    std::vector<std::string> texts{loading->text->GetText()};
    for (int i = 0; i < 4; ++i) {
        Step(30);
        texts.push_back(loading->text->GetText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Loading", "Loading\u00b7", "Loading\u00b7\u00b7",
                                               "Loading\u00b7\u00b7\u00b7", "Loading"}));
    EXPECT_NEAR(loading->mask->GetColor().a, OnlineLoading::kShownAlpha, 0.01f);
    int ended = 0;
    // The callback has to run once, not once per frame of the fade. By the fortieth step the node
    // is inactive and the mask is transparent again.
    loading->Hide([&] { ++ended; });
    Step(40);
    EXPECT_FALSE(loading->GetNode()->ActiveSelf());
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(loading->mask->GetColor().a, 0, 0.01f);
}

// The widgets are built by hand under one root node and their handles are wired here, so no window
// is needed and destroying the root at the end takes everything down.
TEST_F(DuelWidgets, TheShareWidgetRunsItsActionsAndTheLobbyLineShowsAPlayer) {
    eng::Node* root = eng::Node::Create("share");
    auto* share = root->AddComponent<ShareComponent>();
    for (const char* n : {"btn_Share", "btn_Copy"}) eng::Node::Create(n, root)->AddComponent<eng::Button>();
    share->btn_Share = eng::Handle<eng::Button>(root->DeepFind("btn_Share")->GetComponent<eng::Button>());
    share->btn_Copy = eng::Handle<eng::Button>(root->DeepFind("btn_Copy")->GetComponent<eng::Button>());
    share->txt_RoomNum = eng::Handle<eng::Text>(eng::Node::Create("txt_RoomNum", root)->AddComponent<eng::Text>());
    int shared = 0, copied = 0;
    // Each call passes one action and null for the other. Both buttons still work afterwards, so a
    // null leaves the action set earlier in place.
    share->AddListener([&] { ++shared; }, nullptr);
    share->AddListener(nullptr, [&] { ++copied; });
    share->btn_Share->Click();
    share->btn_Copy->Click();
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(copied, 1);
    share->SetData("482913");
    EXPECT_EQ(share->GetRoomNum(), "482913");

    auto* line = root->AddComponent<PlayerInRoom>();
    line->txt_name = eng::Handle<eng::Text>(eng::Node::Create("txt_name", root)->AddComponent<eng::Text>());
    eng::Node* on = eng::Node::Create("on", root);
    eng::Node* off = eng::Node::Create("off", root);
    auto* ready = root->AddComponent<GSwitchButon>();
    ready->obj_TurnOn = eng::Handle<eng::Node>(on);
    ready->obj_TurnOff = eng::Handle<eng::Node>(off);
    line->switchIsReady = eng::Handle<GSwitchButon>(ready);
    line->Set("Kim", eng::Color::FromRgb(0xFF0000));
    EXPECT_EQ(line->txt_name->GetText(), "Kim");
    EXPECT_EQ(line->txt_name->GetColor(), eng::Color::FromRgb(0xFF0000));
    // Switched off first so that the effect of Clear can be seen: Clear puts the ready switch back
    // to on.
    line->SetIsReady(false);
    EXPECT_FALSE(ready->IsOn());
    line->Clear();
    EXPECT_TRUE(ready->IsOn());
    eng::Node::Destroy(root);
}

TEST_F(DuelWidgets, ARoomNumberFromOutsideJoinsFromHomeAndOnlyLandsInTheClipboardElsewhere) {
    // Away from home: the number waits in the clipboard, with a word on where to use it.
    auto* home = ui()->GetWindow<Panel_Welcome>();
    // Home may be open from the start, and the first half of the test needs it closed.
    if (home && home->IsShown()) home->Hide(false);
    Step(5);
    OnlineMatchHelper::JoinRoomWithNumber("123456");
    EXPECT_EQ(eng::Clipboard::GetText(), "123456");
    auto* box = Shown<Panel_Messagebox>();
    ASSERT_NE(box, nullptr);
    // The expected text goes through the same localization lookup as the box, so the check holds
    // in whichever language is active.
    EXPECT_EQ(box->txtDetial()->GetText(), LocalizationMgr::GetString("房间号已经复制到粘贴板,请回到主页进入房间"));
    EXPECT_EQ(Shown<Panel_OnlineMatch>(), nullptr);
    // Closed here so that the box does not stay above the windows of the second half.
    box->Hide(false);

    // At home, under another window: that window goes and the join starts with the number typed in.
    ui()->ShowWindow<Panel_Welcome>();
    Step(5);
    ui()->ShowWindow<Panel_OnlineOver>();
    Step(5);
    OnlineMatchHelper::JoinRoomWithNumber("654321");
    Step(10);
    EXPECT_EQ(Shown<Panel_OnlineOver>(), nullptr);
    auto* match = Shown<Panel_OnlineMatch>();
    ASSERT_NE(match, nullptr);
    // The cast gives null if the match window is on any other page, so this also checks that the
    // join page is the current one.
    auto* join = dynamic_cast<OnlineMatch_JoinRoom*>(match->Current());
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->btn_inputText->GetText(), "654321");
    EXPECT_EQ(A->CreateRoomType(), ZelmorCreateRoomType::JoinRoom);
    EXPECT_EQ(A->ZelmorRoomID(), "654321");
}

TEST_F(DuelWidgets, TheResultScoreListSortsByScoreThenPlace) {
    auto* over = ui()->ShowWindow<Panel_OnlineOver>();
    ASSERT_NE(over, nullptr);
    // At a row height of zero all expected positions below would be zero and would say nothing
    // about the order.
    ASSERT_GT(over->HEIGHT_RANK, 0);
    std::vector<eng::RoomPlayer> players(3);
    for (int i = 0; i < 3; ++i) {
        players[i].userId = "u" + std::to_string(i);
        players[i].nickname = "P" + std::to_string(i);
    }
    over->InitRankText(players);
    ASSERT_EQ(over->rankLists.size(), 3u);
    // u1 leads with 30, while u0 and u2 tie at 10. The unknown id is logged and gets no row, so
    // three rows remain.
    over->SyncScore({{"u0", 10}, {"u1", 30}, {"u2", 10}, {"stranger", 5}});
    EXPECT_TRUE(Logged("结算出现预料之外的UserID:stranger"));
    Step(100);
    std::vector<std::string> order;
    for (const auto& row : over->rankLists) order.push_back(row->text_PlayerName->GetText());
    // The tie keeps the earlier place first.
    EXPECT_EQ(order, (std::vector<std::string>{"P1", "P0", "P2"}));
    // Ranks count from 1 and rows go downwards: the first sits at y 0, the third at minus two row
    // heights.
    for (std::size_t i = 0; i < over->rankLists.size(); ++i) {
        EXPECT_EQ(over->rankLists[i]->rank(), static_cast<int>(i) + 1);
        EXPECT_NEAR(over->rankLists[i]->GetNode()->GetLocalPosition().y, -over->HEIGHT_RANK * static_cast<float>(i),
                    0.5f);
    }
}

TEST_F(DuelWidgets, TheAddScoreBurstPlaysFromItsPoolOnlyWhileTheDuelRuns) {
    StartDuel();
    Panel_MainGameOnline* w = Shown<Panel_MainGameOnline>();
    ASSERT_NE(w, nullptr);
    OnlineTimeBar* bar = w->ownBar.Get();
    ASSERT_TRUE(bar->eff_bloodBarEff && bar->trans_Particle_AddScore);
    eng::Node* under = bar->trans_Particle_AddScore.Get();
    // Counts only active children that carry a SimpleParticle, so bursts resting inactive under
    // the same node are left out.
    auto playing = [&] {
        int n = 0;
        for (int i = 0; i < under->ChildCount(); ++i)
            n += under->GetChild(i)->ActiveSelf() && under->GetChild(i)->GetComponent<SimpleParticle>() ? 1 : 0;
        return n;
    };
    // Two calls without a step between them must give two bursts side by side, not one that is
    // restarted.
    bar->ShowAddScoreParticle();
    bar->ShowAddScoreParticle();
    Step();
    EXPECT_EQ(playing(), 2);
    // Back in its pool once it has played.
    Step(200);
    EXPECT_EQ(playing(), 0);
    // The state is set directly, without playing the duel out. Since the count was zero just
    // before, a zero after the next call shows that no burst was started.
    A->SetOnlineState(GameOnlineState::onlinewin);
    bar->ShowAddScoreParticle();
    Step();
    EXPECT_EQ(playing(), 0);
}

TEST_F(DuelWidgets, TheDuelWindowsTrophyOpensTheSixBoards) {
    StartDuel();
    Panel_MainGameOnline* w = Shown<Panel_MainGameOnline>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->RankPanel && w->rank);
    EXPECT_FALSE(w->RankPanel->ActiveSelf());
    Tap(w, "btn_Rank");
    EXPECT_TRUE(w->RankPanel->ActiveSelf());
    EXPECT_EQ(w->rank->RankDatas().size(), 6u);
    Tap(w, "closeRankBtn");
    EXPECT_FALSE(w->RankPanel->ActiveSelf());
    // Opening and closing the boards took many steps of game time, and the duel must still be in
    // progress after them.
    EXPECT_EQ(A->OnlineState(), GameOnlineState::playing) << "the boards do not stop the duel";
}

TEST_F(DuelWidgets, AReceivedSpawnIsReadIntoAPooledRecordThatComesBack) {
    StartDuel();
    PMClassPoolManger* pools = PMClassPoolManger::Instance();
    // Both pools must be full at the start, or the closing count could not show that a borrowed
    // record was returned.
    ASSERT_EQ(pools->PMDataPool.GetPool()->Count(), PMClassPoolManger::kPreInitCount);
    ASSERT_EQ(pools->PMLocalPool.GetPool()->Count(), PMClassPoolManger::kPreInitCount);
    std::vector<int> levels;
    // Listens on A's view of the opponent, which is where spawns raised on B's own side arrive
    // after passing through the messages.
    auto sub = A->OtherSide().PlumoraGenerate.Subscribe(
        [&](const PlumoraData& d, bool) { levels.push_back(d.level); });
    for (int i = 0; i < 3; ++i) {
        // Ids 2, 3 and 4 carry levels 1, 2 and 3, so the list of levels shows both that each spawn
        // arrived and that their order was kept.
        PlumoraData d;
        d.Init(2 + i, 1 + i, {100, 900}, {0, 0}, true);
        B->OwnSide().PlumoraGenerate.Invoke(d, true);
    }
    Step(10);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pools->PMDataPool.GetPool()->Count(), PMClassPoolManger::kPreInitCount) << "no record kept";
}

}  // namespace
