// The duel window's end (explosion, result post) and its gadget bar, on a loopback duel.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "DuelTestBed.h"
#include "app/GameResponse.h"
#include "config/cfg/TableClasses.h"
#include "duel/OnlineTimeBar.h"
#include "duel/Panel_MainGameOnline.h"
#include "duel/Panel_OnlineOver.h"
#include "duel/PlumoraOnline.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "play/Cloud.h"
#include "play/Img_loseCtr.h"
#include "play/Plumora.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/Rankd.h"
#include "ui/Panel_Loading.h"
#include "ui/UIManager.h"

namespace {

using dueltest::DuelTest;
using json = nlohmann::json;

constexpr int kHammer = 60001, kShake = 60002;
constexpr int kHammerItem = 1, kShakeItem = 2;

class DuelEnd : public DuelTest {
protected:
    Panel_MainGameOnline* Window() { return UIManager::Instance()->GetWindow<Panel_MainGameOnline>(); }
    bool OverShown() {
        auto* over = UIManager::Instance()->GetWindow<Panel_OnlineOver>();
        return over && over->IsShown();
    }
    // A resting piece of the own box at a height in the pieces' parent.
    Plumora* Place(Cloud* cloud, int level, float y) {
        Plumora* pm = cloud->GetANewPM(cloud->tans_PlumoraParent.Get());
        pm->GetNode()->SetLocalPosition({0, y, 0});
        pm->SetPlumora(level, true);
        return pm;
    }
};

TEST_F(DuelEnd, TheLoadingWindowGoesWhenTheDuelStarts) {
    StartDuel();
    auto* loading = UIManager::Instance()->GetWindow<Panel_Loading>();
    EXPECT_TRUE(!loading || !loading->IsShown());
    EXPECT_TRUE(Window()->IsShown());
}

// Highest piece first, one every 100 ms, then the end hook and the result window.
TEST_F(DuelEnd, TheExplosionGoesFromTheTopDownThenEnds) {
    StartDuel();
    Panel_MainGameOnline* w = Window();
    Cloud* cloud = w->cloud.Get();
    cloud->RecycleAll();
    Plumora* low = Place(cloud, 2, 120);
    Plumora* top = Place(cloud, 3, 500);
    Plumora* mid = Place(cloud, 4, 300);
    A->SetOnlineState(GameOnlineState::onlinelose);
    GameMediation::m_GameWinType(GameWinType::CrossLine);

    std::vector<std::pair<Plumora*, double>> gone;
    double endedAt = -1;
    const double start = eng::Time::time();  // game time: the explosion waits on it
    w->BoomAction(true, [&] { endedAt = eng::Time::time() - start; });
    for (int i = 0; i < 200 && endedAt < 0; ++i) {
        for (Plumora* pm : {top, mid, low}) {
            bool seen = std::any_of(gone.begin(), gone.end(), [pm](const auto& g) { return g.first == pm; });
            if (!seen && !pm->GetNode()->ActiveSelf()) gone.emplace_back(pm, eng::Time::time() - start);
        }
        Step();
    }
    ASSERT_EQ(gone.size(), 3u);
    EXPECT_EQ(gone[0].first, top);
    EXPECT_EQ(gone[1].first, mid);
    EXPECT_EQ(gone[2].first, low);
    EXPECT_NEAR(gone[1].second - gone[0].second, 0.1, 0.025);
    EXPECT_NEAR(gone[2].second - gone[1].second, 0.1, 0.025);
    ASSERT_GE(endedAt, 0);
    EXPECT_NEAR(endedAt - gone[2].second, 0.1, 0.025);
    Step();
    EXPECT_TRUE(OverShown());
    EXPECT_EQ(w->LastPost(), (std::pair<bool, bool>{true, false}));
}

TEST_F(DuelEnd, WithoutAVerdictTheEndOpensNothingAndPostsNothing) {
    StartDuel();
    Window()->EndLoseAction();
    Step(5);
    EXPECT_FALSE(OverShown());
    EXPECT_EQ(Window()->LastPost(), (std::pair<bool, bool>{false, false}));
}

// A level-11 win is posted with its time only from 30 s on: faster is taken for cheating.
TEST_F(DuelEnd, ATopPieceWinIsPostedOnlyFromThirtySeconds) {
    testsupport::RankdProcess rankd;
    ASSERT_TRUE(rankd.Running());
    rankd.ConfigureClient();
    StartDuel();
    Panel_MainGameOnline* w = Window();
    struct Case {
        int fromMs;  // the top piece at the first frame from this duel time (frames of 10 ms)
        bool posted;
    };
    // Just before 30 s first, then at 30 s: once the second's time has arrived, whatever the first had sent
    // would have arrived before it. Only the duel's posts count (the start-up's board requests may still come).
    for (const Case& c : {Case{DuelRules::kMinTopPieceMs - 20, false}, Case{DuelRules::kMinTopPieceMs, true}}) {
        SCOPED_TRACE(c.fromMs);
        ASSERT_TRUE(StepUntil([&] { return A->GameTime() >= c.fromMs; }, 4000));
        A->NoteOwnTopPiece();
        ASSERT_EQ(A->TopPieceMs() < DuelRules::kMinTopPieceMs, !c.posted) << A->TopPieceMs();
        A->SetOnlineState(GameOnlineState::onlinewin);
        GameMediation::m_GameWinType(GameWinType::MergePlumora);
        w->EndLoseAction();
        EXPECT_EQ(w->LastPost(), (std::pair<bool, bool>{c.posted, c.posted}));
    }
    char postedTime[32];
    std::snprintf(postedTime, sizeof postedTime, "t=%.3f", A->TopPieceMs() / 1000.0);
    std::vector<std::string> times;
    int outcomes = 0;
    auto duelPosts = [&] {
        times.clear();
        outcomes = 0;
        for (const json& e : rankd.Requests()) {
            auto body = json::parse(e["body"].get<std::string>(), nullptr, false);
            const int id = body.is_object() ? body.value("PostID", 0) : 0;
            if (id == 2) ++outcomes;
            if (id == 3 && e["token"].is_object()) times.push_back(e["token"].value("tail", ""));
        }
        return !times.empty();
    };
    dueltest::UntilAnswered(duelPosts, [&] { Step(); });
    EXPECT_EQ(times, std::vector<std::string>{postedTime});
    EXPECT_EQ(outcomes, 1) << "the win of a random match, once";
    ZelmorRankHelper::Configure({});
}

// Equipped gadgets without items give way to placeholders; the bar always has GadgetPVPEquipNum slots.
TEST_F(DuelEnd, TheGadgetBarFillsItsSlotsAndAUsePaysOnce) {
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    player->ClearEquipedGadget();
    player->AddEquipGadget(kHammer);
    player->AddEquipGadget(kShake);
    player->AddItem(kHammerItem, 2);
    ASSERT_EQ(player->GetItemNum(kShakeItem), 0);
    StartDuel();
    Panel_MainGameOnline* w = Window();
    ASSERT_NE(w->lb_GadgetSettingConfig, nullptr);
    ASSERT_EQ(w->lb_GadgetSettingConfig->GadgetPVPEquipNum(), 3);
    ASSERT_EQ(w->dic_GadgetButton.size(), 1u);
    EXPECT_TRUE(w->dic_GadgetButton.contains(kHammer));
    EXPECT_EQ(w->PlaceholderCount(), 2);
    GadgetButton* hammer = w->dic_GadgetButton.at(kHammer).Get();
    EXPECT_FLOAT_EQ(hammer->GetNode()->GetLocalPosition().x, -Panel_MainGameOnline::kGadgetButtonStep)
        << "three slots centred, the button first";

    const cfg::GadgetData* row = w->lb_GadgetConfig->GetById(kHammer);
    ASSERT_NE(row, nullptr);
    int raised = 0;
    A->OwnSide().GadgetUse.Add({}, [&](const std::string& id, const std::string&, GadgetUseEnum, eng::Vec2) {
        EXPECT_EQ(id, "60001");
        ++raised;
    });
    w->OnGadgetUsed(false, GadgetUseEnum::Used, row, nullptr, {});
    EXPECT_EQ(player->GetItemNum(kHammerItem), 2) << "a failed use pays nothing";
    EXPECT_EQ(raised, 0) << "and sends nothing";

    w->OnGadgetUsed(true, GadgetUseEnum::Used, row, nullptr, {});
    EXPECT_EQ(player->GetItemNum(kHammerItem), 2 - row->Require);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(w->img_LoseCtr->invincible_timer, Img_loseCtr::INVINCIBLE_TIME);

    // Positions travel only in snapshots, under the gadget's id, until it ends.
    w->OnGadgetUsed(true, GadgetUseEnum::Update, row, nullptr, {10, 20, 0});
    EXPECT_EQ(raised, 1);
    std::map<std::string, PMLocal> snapshot;
    w->SyncPlumoraData(snapshot);
    EXPECT_TRUE(snapshot.contains("60001"));
    w->OnGadgetUsed(true, GadgetUseEnum::End, row, nullptr, {});
    EXPECT_EQ(raised, 2);
    snapshot.clear();
    w->SyncPlumoraData(snapshot);
    EXPECT_FALSE(snapshot.contains("60001"));
}

TEST_F(DuelEnd, NoGadgetsEquippedShowsOnlyPlaceholders) {
    PlayerSave_PlayerDataManager::Instance()->ClearEquipedGadget();
    StartDuel();
    EXPECT_TRUE(Window()->dic_GadgetButton.empty());
    EXPECT_EQ(Window()->PlaceholderCount(), 3);
    // Each free slot says so, rather than showing a bare circle.
    eng::Node* bar = Window()->parent_GadgetButton.Get();
    ASSERT_NE(bar, nullptr);
    int saying = 0;
    for (int i = 0; i < bar->ChildCount(); ++i) {
        eng::Node* slot = bar->GetChild(i);
        if (!slot->ActiveSelf() || slot == Window()->template_NoGadgetButton.Get()) continue;
        eng::Node* words = slot->DeepFind("txt_Empty");
        if (!words) continue;
        EXPECT_TRUE(words->ActiveInHierarchy());
        EXPECT_EQ(words->GetComponent<eng::Text>()->GetText(), "Empty");
        ++saying;
    }
    EXPECT_EQ(saying, 3);
}

// A merge worth no seconds shows no "+0s"; a real bonus shows one text.
TEST_F(DuelEnd, ABonusOfZeroShowsNothing) {
    StartDuel();
    OnlineTimeBar* bar = Window()->ownBar.Get();
    ASSERT_NE(bar->tra_addTime, nullptr);
    eng::Node* parent = bar->tra_addTime->GetNode();
    const int before = parent->ChildCount();
    bar->ShowAddTime(0);
    bar->ShowAddTime(-2);
    Step(60);
    EXPECT_EQ(parent->ChildCount(), before);
    bar->ShowAddTime(2);
    Step(10);
    EXPECT_EQ(parent->ChildCount(), before + 1);
}

}  // namespace

// The duel's end reports how many pieces the player dropped in it, win or loss.
TEST_F(DuelEnd, TheEndReportsThePiecesDropped) {
    std::vector<nlohmann::ordered_json> counts;
    eng::Subscription sending =
        GameResponse::OnEventSent.Subscribe([&counts](const std::string& name, const nlohmann::ordered_json& p) {
            if (name == "s_Player_DropNum") counts.push_back(p);
        });
    StartDuel();
    Cloud* cloud = Window()->cloud.Get();
    ASSERT_NE(cloud, nullptr);
    int dropped = 0;
    for (int i = 0; i < 600 && dropped < 3; ++i) {
        Step();
        if (cloud->isReady && cloud->DropPM()) ++dropped;
    }
    ASSERT_EQ(dropped, 3);
    A->SetOnlineState(GameOnlineState::onlinelose);
    Window()->EndLoseAction();
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0]["PMCount"], 3);
}
