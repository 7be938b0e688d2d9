#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "DuelTestBed.h"
#include "duel/Combo_PM_OL.h"
#include "duel/CountDownPanelHelper.h"
#include "duel/CountdownMgr.h"
#include "duel/OnlineTimeBar.h"
#include "duel/PMLocal.h"
#include "duel/Panel_MainGameOnline.h"
#include "duel/Panel_OnlineMergePM.h"
#include "duel/Panel_OtherLeaveNotice.h"
#include "duel/PlumoraOnline.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "home/Panel_EditName.h"
#include "play/Cloud.h"
#include "play/ComboShowImg.h"
#include "play/LevelManger.h"
#include "player/GlobalDataManager.h"
#include "ranking/RankManager.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/LogCapture.h"
#include "support/Rankd.h"
#include "ui/LoadingHelper.h"
#include "ui/UIManager.h"

namespace {

using dueltest::DuelTest;

TEST(DuelClockFormat, RamTimeAndTopPieceTime) {
    struct Case {
        int ms;
        const char* text;
    };
    for (const Case& c : {Case{65000, "01:05"},
                          {999, "00:00"},
                          {-1, "00:00"},
                          {3600000, "00:00"},
                          {95000, "01:35"},
                          {3725000, "02:05"}})
        EXPECT_EQ(OnlineTimeBar::FormatRamTime(c.ms), c.text) << c.ms;
    EXPECT_EQ(Panel_OnlineMergePM::FormatMergeTime(95250), "01'35''250");
    EXPECT_EQ(Panel_OnlineMergePM::FormatMergeTime(0), "00'00''000");
}

TEST(DuelClockBands, BoundariesBelongToTheLowerBand) {
    EXPECT_EQ(OnlineTimeBar::BandOf(0.6), TimeBarColorType::Careful);
    EXPECT_EQ(OnlineTimeBar::BandOf(0.6000001), TimeBarColorType::Healthy);
    EXPECT_EQ(OnlineTimeBar::BandOf(0.2), TimeBarColorType::Warning);
    EXPECT_EQ(OnlineTimeBar::BandOf(0.2000001), TimeBarColorType::Careful);
    EXPECT_EQ(OnlineTimeBar::BandOf(-0.5), TimeBarColorType::Warning);
    EXPECT_EQ(OnlineTimeBar::BandOf(1.5), TimeBarColorType::Healthy);
}

class DuelScreen : public DuelTest {
protected:
    Panel_MainGameOnline* Window() { return UIManager::Instance()->GetWindow<Panel_MainGameOnline>(); }
};

TEST_F(DuelScreen, CountdownIdsAreSharedAcrossTextsAndValues) {
    CountdownMgr* c = CountdownMgr::Instance();
    eng::Node* n = eng::Node::Create("label");
    auto* text = n->AddComponent<eng::Text>();
    EXPECT_EQ(c->AddToAutoUpateText(text, [] { return std::string("a"); }), 1);
    EXPECT_EQ(c->AddToAutoUpateFloat([](float) {}, [] { return 1.f; }), 2);
    EXPECT_EQ(c->AddToAutoUpateText(text, [] { return std::string("b"); }), 3);
    EXPECT_EQ(c->AddToAutoUpateText(nullptr, [] { return std::string(); }), 0);
    EXPECT_EQ(text->GetText(), "a");  // the first registration refreshes at once
    Frames(11, 0.01f);
    EXPECT_EQ(text->GetText(), "b");
    for (int id : {1, 2, 3}) c->RemoveUpate(id);
    EXPECT_FALSE(c->IsRunning(1));
}

TEST_F(DuelScreen, ComboOfThreeConsecutiveLevels) {
    StartDuel();
    Combo_PM_OL* combo = Window()->combo_PM.Get();
    ASSERT_NE(combo, nullptr);
    combo->ResetCombo();
    for (int level : {2, 3}) combo->Combo(level);
    EXPECT_EQ(combo->ShownDigits(), "");
    combo->Combo(4);
    EXPECT_EQ(combo->ShownDigits(), "3");
    combo->Combo(5);
    EXPECT_EQ(combo->ShownDigits(), "4");
    combo->Combo(7);  // above, not next: shown again
    EXPECT_EQ(combo->combo, 4);
    combo->Combo(3);  // at or below the last level: ignored
    EXPECT_EQ(combo->nowMaxLevel, 5);
    combo->combo = 11;
    combo->Combo(6);
    EXPECT_EQ(combo->ShownDigits(), "12");
}

// The number is made of the generated digit pictures, laid out most significant first.
TEST_F(DuelScreen, ComboDigitsArePicturesOfTheirSprites) {
    StartDuel();
    Combo_PM_OL* combo = Window()->combo_PM.Get();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->sprites.size(), 10u);
    for (std::size_t d = 0; d < 10; ++d) {
        ASSERT_NE(combo->sprites[d], nullptr) << d;
        for (std::size_t e = 0; e < d; ++e) EXPECT_NE(combo->sprites[d], combo->sprites[e]) << d << " " << e;
    }
    combo->ResetCombo();
    for (int level : {2, 3, 4}) combo->Combo(level);
    combo->combo = 11;
    combo->Combo(5);
    std::vector<std::pair<float, std::shared_ptr<eng::Sprite>>> shown;
    for (int i = 0; i < combo->rect_ComboParent->ChildCount(); ++i) {
        eng::Node* child = combo->rect_ComboParent->GetChild(i);
        if (auto* digit = child->GetComponent<ComboShowImg>(); digit && child->ActiveSelf())
            shown.emplace_back(child->GetComponent<eng::RectTransform>()->GetAnchoredPosition().x, digit->sprite());
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].second, combo->sprites[1]);
    EXPECT_EQ(shown[1].second, combo->sprites[2]);
    EXPECT_LT(shown[0].first, shown[1].first);  // laid out at once, left to right
    combo->ResetCombo();
    EXPECT_EQ(combo->ShownDigits(), "");
    EXPECT_EQ(combo->comboPool->IdleCount(), 2);
}

TEST_F(DuelScreen, ComboWithoutTenDigitSpritesSaysSo) {
    StartDuel();
    const Combo_PM_OL* shipped = Window()->combo_PM.Get();
    ASSERT_NE(shipped, nullptr);
    eng::Node* root = eng::Node::Create("combo");
    root->AddComponent<eng::CanvasGroup>();
    auto* combo = root->AddComponent<Combo_PM_OL>();
    eng::Node* parent = eng::Node::Create("rect_ComboParent");
    parent->SetParent(root);
    combo->rect_ComboParent = eng::Handle<eng::Node>(parent);
    eng::Node* picture = eng::Node::Create("ComboShowImg");
    picture->SetParent(parent);
    auto* digit = picture->AddComponent<ComboShowImg>();
    digit->image = eng::Handle<eng::Image>(picture->AddComponent<eng::Image>());
    combo->template_Combo = eng::Handle<ComboShowImg>(digit);
    combo->sprites.assign(shipped->sprites.begin(), shipped->sprites.begin() + 9);
    testsupport::LogCapture logs;
    combo->Init();
    EXPECT_TRUE(logs.Has("Combo图片数量不为10！"));
    EXPECT_EQ(combo->comboPool->IdleCount(), 2);  // two pictures made in advance
    for (int level : {2, 3, 4}) combo->Combo(level);
    EXPECT_EQ(combo->ShownDigits(), "3");
    eng::Node::Destroy(root);
}

// The own box plays scripted drops on the duel clock; the time-out ends the duel with one verdict on both.
TEST_F(DuelScreen, ScriptedDropsThenTimeOutGiveTheSameVerdictOnBoth) {
    // The smallest pieces every time: they merge and never pile up to the line.
    Cloud::pickDraw = [](int) { return 1; };
    StartDuel();
    Panel_MainGameOnline* w = Window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->IsShown());
    EXPECT_GE(A->PieceIds().own, 2);
    Cloud* cloud = w->cloud.Get();
    // What B hears of A's box: each merge notice names the piece its merge removed, never its own product.
    std::vector<std::string> removed, notices, ownProducts;
    std::string lastProduct;
    PMEvent& heard = B->OtherSide();
    std::vector<eng::Subscription> subs;
    subs.push_back(heard.PlumoraDestroy.Subscribe([&](const std::string& id) { removed.push_back(id); }));
    subs.push_back(heard.PlumoraGenerate.Subscribe([&](const PlumoraData& d, bool isNew) {
        if (!isNew) lastProduct = d.ID();
    }));
    subs.push_back(heard.PlumoraMerge.Subscribe([&](const std::string& other, const std::string&, int) {
        notices.push_back(other);
        ownProducts.push_back(lastProduct);
    }));
    int drops = 0;
    for (int i = 0; i < 8; ++i) {
        bool dropped = false;
        StepUntil([&] { return dropped = dropped || cloud->DropPM(); }, 200);
        drops += dropped;
        Step(20);
    }
    EXPECT_EQ(drops, 8);
    EXPECT_EQ(LevelManger::Instance()->DropCount, 8);
    Step(60);
    ASSERT_FALSE(notices.empty()) << "level-1 pieces in one box merge";
    EXPECT_EQ(notices, std::vector<std::string>(removed.begin(), removed.begin() + notices.size()));
    for (std::size_t i = 0; i < notices.size(); ++i)
        EXPECT_NE(notices[i], ownProducts[i]) << "notice names its product";
    // A real box's notices all stand with the other side's judge.
    EXPECT_FALSE(A->EndedWithoutResult() || B->EndedWithoutResult());
    ASSERT_NE(w->ownBar, nullptr);
    EXPECT_EQ(w->ownBar->txt_Time->GetText().size(), 5u);
    const std::string shown = w->ownBar->txt_Time->GetText();
    EXPECT_TRUE(shown[2] == ':' && std::isdigit(shown[0]) && std::isdigit(shown[4])) << shown;
    EXPECT_LT(w->ownBar->RamTime(), w->ownBar->TotalTime() * 1000);
    // A picture of the duel in progress, for a person to look at.
    if (const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR")) {
        // The matchmaking window would take these down at the start; it is not part of this test.
        LoadingHelper::Hide();
        if (auto* name = UIManager::Instance()->GetWindow<Panel_EditName>()) name->Hide(false);
        Step(30);
        eng::DrawList list;
        scene->scene().GetSystem<eng::CanvasSystem>().BuildDrawList(list);
        auto renderer = eng::Renderer::CreateHeadless(1080, 1920);
        ASSERT_TRUE(renderer);
        renderer->Draw(list);
        EXPECT_TRUE(renderer->SaveScreenshot((std::filesystem::path(outDir) / "duel.png").string()));
    }
    EXPECT_NE(w->otherBar->txt_Time->GetText(), "");
    // The own clock ends first: the silent opponent's merges (one every ten frames, within the service's
    // message rate) keep its clock ahead of the own box's, and the master waits out a grace before it judges
    // a silent opponent.
    Step(300);  // the box settles
    const int perMerge = B->Rules().BonusSeconds(B->Rules().maxDropLevel + 1);
    ASSERT_GT(perMerge, 0);
    int first = 1000, frames = 0, otherBonus = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (++frames % 10 == 0 && otherBonus < A->OwnBonusSeconds() + 2) {
                MergeOnce(B, first, B->Rules().maxDropLevel, otherBonus += perMerge);
                first += 3;
            }
            return A->OnlineState() != GameOnlineState::playing && B->OnlineState() != GameOnlineState::playing;
        },
        10000))
        << "own " << A->OwnBonusSeconds() << " other " << A->OtherBonusSeconds() << " of " << otherBonus;
    EXPECT_EQ(A->OnlineState(), GameOnlineState::onlinelose);
    EXPECT_EQ(B->OnlineState(), GameOnlineState::onlinewin);
    EXPECT_EQ(GameMediation::m_GameWinType(), GameWinType::TimeOut);
    EXPECT_TRUE(w->isEndTrigger);
    EXPECT_FALSE(w->ownBar->IsRunning());
    Cloud::pickDraw = {};
}

TEST_F(DuelScreen, IdleLabelCountsDownAndTheWaitingPieceDrops) {
    StartDuel();
    Panel_MainGameOnline* w = Window();
    w->RefreshTimeOutLose();
    std::vector<std::string> shown;
    int dropsBefore = LevelManger::Instance()->DropCount;
    for (int i = 0; i < 900 && LevelManger::Instance()->DropCount == dropsBefore; ++i) {
        Step();
        if (w->txt_TimeOutLose->GetNode()->ActiveSelf() &&
            (shown.empty() || shown.back() != w->txt_TimeOutLose->GetText()))
            shown.push_back(w->txt_TimeOutLose->GetText());
    }
    EXPECT_EQ(LevelManger::Instance()->DropCount, dropsBefore + 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
}

TEST_F(DuelScreen, ANewCountdownReplacesTheRunningOne) {
    int first = 0, second = 0;
    CountDownPanelHelper::StartCountDown("", 3, [&] { ++first; });
    Frames(10, 0.1f);
    CountDownPanelHelper::StartCountDown("", 3, [&] { ++second; });
    auto* notice = UIManager::Instance()->GetWindow<Panel_OtherLeaveNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->txt_time->GetText(), "3");
    Frames(40, 0.1f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(notice->IsShown());
}

}  // namespace

namespace {

// The player's place in the current points season, as the ranking service knows it, travels in the match
// profile and shows on both clock bars with its badge.
TEST_F(DuelScreen, TheSeasonPlaceShowsOnTheProfileAndBothBars) {
    testsupport::RankdProcess rankd;
    ASSERT_TRUE(rankd.Running());
    rankd.ConfigureClient();
    GlobalDataManager& g = *GlobalDataManager::Instance();
    // A won duel gives the player points: the service then has a place for them.
    std::optional<bool> posted;
    auto post = [&]() -> eng::Task<void> {
        posted = co_await ZelmorRankHelper::PostPvpResultData(g.UserID(), "Mia", true, "English");
    };
    auto task = post();
    const auto answered = [&](const std::function<bool()>& done) {
        return dueltest::UntilAnswered(done, [&] { Step(); });
    };
    ASSERT_TRUE(answered([&] { return posted.has_value(); }));
    ASSERT_TRUE(*posted);
    RankManager* ranks = RankManager::Instance();
    const int finished = ranks->RunsFinished();
    ranks->Reacquire_MainRank();
    ASSERT_TRUE(answered([&] { return ranks->RunsFinished() > finished; }));
    ASSERT_EQ(ranks->GetNowSeasonRankWeek_Integral(), 1);

    // Matched, each reads the other's profile as the matchmaking panels do, then the duel loads.
    MatchAtRandom();
    const eng::RoomInfo* room = B->Client()->CurrentRoom();
    EXPECT_EQ(B->FetchOtherMatchData(*room->Player(room->masterActor)).integralRank, 1);
    const eng::RoomInfo* own = A->Client()->CurrentRoom();
    EXPECT_EQ(A->FetchOtherMatchData(*own->Player(A->OtherActor())).integralRank, 1);
    A->LoadGame();
    B->LoadGame();
    ASSERT_TRUE(
        StepUntil([&] { return A->PvpState() == ZelmorPvpState::Gaming && B->PvpState() == ZelmorPvpState::Gaming; }));
    Panel_MainGameOnline* w = Window();
    ASSERT_TRUE(w && w->ownBar && w->otherBar);
    // Both players here are the same record, so the opponent's bar shows the same place.
    for (OnlineTimeBar* bar : {w->ownBar.Get(), w->otherBar.Get()}) {
        EXPECT_EQ(bar->txt_rank->GetText(), "1");
        EXPECT_TRUE(bar->rank1->ActiveSelf());
        EXPECT_FALSE(bar->rankOther->ActiveSelf());
    }
    ZelmorRankHelper::Configure({});
}

}  // namespace
