#include <gtest/gtest.h>
#include <chrono>
#include <thread>

#include <algorithm>
#include <map>
#include <memory>

#include <filesystem>
#include "ClassicTestSupport.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/TextShaper.h"
#include "engine/platform/services/ScriptedAds.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "home/Panel_Welcome.h"
#include "play/Cloud.h"
#include "play/GameMediation.h"
#include "play/Img_loseCtr.h"
#include "play/LevelManger.h"
#include "play/Panel_Alive.h"
#include "play/Panel_Lose.h"
#include "play/Panel_MainGame.h"
#include "play/Plumora.h"
#include "play/templates/PlayTemplates.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_LevelManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "ranking/ZelmorRankHelper.h"
#include "services/PMSDKManager.h"
#include "services/ServicesSettings.h"
#include "services/ShareSheetMgr.h"
#include "support/FakeRankService.h"
#include "support/Rankd.h"
#include "ui/BaseWindow.h"
#include "ui/Panel_Messagebox.h"
#include "ui/UIManager.h"

namespace classictest {
namespace {

// Where a node's rectangle lies on the screen.
eng::Rect ScreenRect(eng::Node* node) {
    auto* rt = node ? node->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt) return {};
    const auto c = rt->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class GameOverTest : public ClassicTest {
protected:
    GameOverTest() : service(std::make_unique<testsupport::FakeRankService>()), rank(service.get()) {}
    void FreshRankService() {
        service.reset();
        service = std::make_unique<testsupport::FakeRankService>();
        rank = service.get();
    }

    void ReadyVideo() {
        ads->CompleteInit();
        ads->CompleteLoad(true);
        ads->ready = true;
    }
    Panel_Alive* Offer() const { return UIManager::Instance()->GetWindow<Panel_Alive>(); }
    Panel_Lose* GameOver() const { return UIManager::Instance()->GetWindow<Panel_Lose>(); }
    bool GameOverShown() const { return GameOver() && GameOver()->IsShown(); }
    // The dead line fires on a box holding pieces of these levels, side by side on the floor.
    void DieWith(std::initializer_list<int> levels) {
        float x = -2.4f;
        for (int level : levels) {
            Spawn(level, {x, kFloorY + 0.6f});
            x += 1.2f;
        }
        Frames(60);
        Game()->CheckAlive();
    }

    // A game with one piece ends without the offer; the game-over window's share button is pressed.
    void EndWithOnePieceAndShare() {
        Launch();
        Spawn(4, {0, kFloorY + 0.6f});
        Frames(30);
        Game()->_canAlive = false;
        Game()->CheckAlive();
        FramesUntil([&] { return GameOverShown(); }, 600);
        Frames(30);
        Tap("btn_Share", GameOver()->GetNode());
    }

    std::unique_ptr<testsupport::FakeRankService> service;
    testsupport::FakeRankService* rank = nullptr;
};

// The offer counts 3, 2, 1 around its ring; when time is up it vanishes and the lose sequence, the
// end of the game and the game-over window follow, with the score stored and posted as the day's best.
TEST_F(GameOverTest, TheOfferRunsOutAndTheGameEndsInTheGameOverWindow) {
    Launch();
    GlobalDataManager::Instance()->score(40);
    DieWith({3, 4});
    ASSERT_NE(Offer(), nullptr);
    EXPECT_TRUE(Offer()->IsShown());
    EXPECT_EQ(GameMediation::m_GameState(), GameState::over);
    std::vector<std::string> seen;
    FramesUntil(
        [&] {
            const std::string t = Offer()->txt_Countdown->GetText();
            if (seen.empty() || seen.back() != t) seen.push_back(t);
            return !Offer()->IsShown();
        },
        400);
    // The frame the time runs out may still show its 0 before the window goes.
    if (!seen.empty() && seen.back() == "0") seen.pop_back();
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1"}));
    FramesUntil([&] { return GameOverShown(); }, 600);
    ASSERT_TRUE(GameOverShown());
    EXPECT_EQ(GameOver()->txt_score->GetText(), "40");
    EXPECT_EQ(GameOver()->txt_StarNum->GetText(), "Gained: 0");
    {
        // The star and its count are centred together under the score, the count right beside its star.
        eng::Node* star = GameOver()->GetNode()->DeepFind("img_Star");
        ASSERT_NE(star, nullptr);
        const auto left = star->GetComponent<eng::RectTransform>()->GetWorldCorners();
        const auto right = GameOver()->txt_StarNum->GetNode()->GetComponent<eng::RectTransform>()->GetWorldCorners();
        const eng::Vec3 middle = GameOver()->txt_score->GetNode()->GetPosition();
        EXPECT_NEAR((left[0].x + right[2].x) / 2, middle.x, 1.5f);
        EXPECT_GT(right[0].x, left[2].x);
        EXPECT_LT(right[0].x - left[2].x, 40) << "the count sits beside its star";
    }
    ASSERT_NE(GameOver()->loseTex, nullptr);
    EXPECT_GT(GameOver()->loseTex->width, 0);
    EXPECT_EQ(GlobalDataManager::Instance()->highest_score(), 40);
    EXPECT_EQ(GlobalDataManager::Instance()->last_Score(), 40);
    ASSERT_EQ(rank->posts.size(), 1u);
    EXPECT_EQ(rank->posts[0].score, 40);
    EXPECT_EQ(rank->posts[0].country, "English");
    EXPECT_TRUE(BoxLevels().empty()) << "the lose sequence popped every piece";
    EXPECT_TRUE(PlayerSave_LevelManager::Instance()->data().fruitDatas.empty());
    EXPECT_TRUE(Logged("分数发送成功"));
    Frames(30);  // its opening
    Snapshot("classic_game_over.png");
    ASSERT_NE(GameOver()->img_Lose->GetSprite(), nullptr);
    EXPECT_EQ(GameOver()->img_Lose->GetSprite()->texture, GameOver()->loseTex) << "the box is shown";
    // The coin counter lies on the card, clear of its ribbon and its score, and off the game's own score
    // and best (which show through the dim).
    eng::Node* window = GameOver()->GetNode();
    const eng::Rect coins = ScreenRect(window->DeepFind("GoldShower"));
    ASSERT_GT(coins.width, 0);
    const eng::Rect card = ScreenRect(window->DeepFind("trans_Card"));
    EXPECT_TRUE(card.xMin() <= coins.xMin() && coins.xMax() <= card.xMax() && card.yMin() <= coins.yMin() &&
                coins.yMax() <= card.yMax());
    for (const char* clear : {"img_Ribbon", "txt_ScoreTitle", "txt_score"})
        EXPECT_FALSE(Overlap(coins, ScreenRect(window->DeepFind(clear)))) << clear;
    for (const char* behind : {"txt_score_Group", "txt_HighestScore_Group"})
        EXPECT_FALSE(Overlap(coins, ScreenRect(Game()->GetNode()->DeepFind(behind)))) << behind;
}

// The picture of the finished game holds the whole dropper as drawn (its top included, its skin being
// larger than its frame) wherever along its rail it stands, and the box down to its floor.
TEST_F(GameOverTest, TheGameOverPictureHoldsTheWholeDropperAndTheBox) {
    Launch();
    Frames(30);  // the dropper's skin is loaded
    eng::Node* game = Game()->GetNode();
    eng::Node* cloud = game->DeepFind("Cloud");
    ASSERT_NE(cloud, nullptr);
    const eng::Vec3 home = cloud->GetPosition();
    const eng::Vec2 screen = eng::CanvasSystem::ScreenSize();
    for (const char* end : {"cloud_Left", "cloud_Right"}) {
        SCOPED_TRACE(end);
        cloud->SetPosition({game->DeepFind(end)->GetPosition().x, home.y, home.z});
        // What the dropper draws: every visible rectangle under it.
        eng::Rect drawn{1e9f, 1e9f, 0, 0};
        float right = -1e9f, top = -1e9f;
        cloud->Visit([&](eng::Node& n) {
            if (!n.ActiveSelf()) return false;
            const eng::Rect r = ScreenRect(&n);
            if (r.width <= 0 || r.height <= 0) return true;
            drawn.x = std::min(drawn.x, r.xMin());
            drawn.y = std::min(drawn.y, r.yMin());
            right = std::max(right, r.xMax());
            top = std::max(top, r.yMax());
            return true;
        });
        const eng::Rect crop = Game()->LoseCropRect();
        EXPECT_GT(crop.yMax(), top) << "the dropper's top is in the picture";
        EXPECT_LE(crop.xMin(), std::max(0.0f, drawn.x));
        EXPECT_GE(crop.xMax(), std::min(screen.x, right));
        EXPECT_LE(crop.yMin(), ScreenRect(game->DeepFind("img_Box")).yMin());
        EXPECT_GE(crop.xMin(), 0);
        EXPECT_LE(crop.xMax(), screen.x);
        EXPECT_LE(crop.yMax(), screen.y);
    }
    cloud->SetPosition(home);
}

// A watched video revives once: pieces of level 7 and below go without score, 8 and up stay, and the
// dead line starts counting afresh, so a high piece above it does not end the game on the next frame.
TEST_F(GameOverTest, AnEarnedVideoRevivesOnceKeepingTheHighPiecesAndTheScore) {
    Launch();
    ReadyVideo();
    GlobalDataManager::Instance()->score(99);
    DieWith({2, 5, 7, 8, 10});
    Offer()->watchAdBtn->Click();
    ASSERT_EQ(ads->showRequests.size(), 1u);
    ads->Display();
    ads->GrantReward();
    ads->Close();
    Frames(2);
    EXPECT_EQ(GameMediation::m_GameState(), GameState::playing);
    std::vector<int> levels = BoxLevels();
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<int>{8, 10}));
    EXPECT_EQ(GlobalDataManager::Instance()->score(), 99);
    EXPECT_TRUE(Game()->isADRevive);
    EXPECT_TRUE(Game()->img_LoseCtr->isEnable());
    // Held above the dead height right away: the grace and a fresh count give more than a second.
    bool died = false;
    eng::Subscription dead = Game()->img_LoseCtr->onDead.Subscribe([&died] { died = true; });
    Plumora* high = Spawn(8, {0, 4.9f});
    high->rigibody->SetSimulated(false);
    high->node().SetLayer(kLayerPM);  // held as a landed piece
    Frames(60);
    EXPECT_FALSE(died);
    FramesUntil([&died] { return died; }, 600);
    EXPECT_TRUE(died);
    // The second death offers nothing: the lose sequence starts at once.
    Frames(2);
    EXPECT_FALSE(Offer()->IsShown());
    FramesUntil([&] { return GameOverShown(); }, 600);
    EXPECT_TRUE(GameOverShown());
}

TEST_F(GameOverTest, DecliningOrAVideoWithoutRewardLosesTheGame) {
    for (bool decline : {true, false}) {
        SCOPED_TRACE(decline ? "no thanks" : "no reward");
        Launch();
        ReadyVideo();
        DieWith({3});
        const std::size_t requests = ads->showRequests.size();
        if (decline) {
            Offer()->noThanksBtn->Click();
            EXPECT_EQ(ads->showRequests.size(), requests);
        } else {
            Offer()->watchAdBtn->Click();
            ads->Display();
            ads->Close();
        }
        FramesUntil([&] { return GameOverShown(); }, 600);
        EXPECT_TRUE(GameOverShown());
        EXPECT_FALSE(Game()->isADRevive);
        Restart();
    }
}

// The lose sequence pops the pieces highest first, one every 2500 / n ms; an empty box ends at once.
TEST_F(GameOverTest, TheLoseSequencePopsHighestFirstAtEvenSteps) {
    Launch();
    GlobalDataManager::Instance()->score(5);  // below nothing posted: a fresh day list takes it
    for (int i = 0; i < 10; ++i)
        Spawn(1 + i % 2, {-2.5f + 0.55f * static_cast<float>(i), kFloorY + 0.3f + 0.6f * static_cast<float>(i % 3)});
    Frames(30);
    Game()->_canAlive = false;
    // Each pop recycles one piece: note when, and how high the piece that went had been.
    std::vector<std::pair<double, float>> pops;
    auto live = [this] {
        std::map<const Plumora*, float> m;
        for (Plumora* pm : Dropper()->GetAllPMs_InContainer()) m[pm] = pm->node().GetLocalPosition().y;
        return m;
    };
    const std::map<const Plumora*, float> initial = live();  // the heights the sequence sorts by
    std::map<const Plumora*, float> last = initial;
    Game()->CheckAlive();
    FramesUntil(
        [&] {
            std::map<const Plumora*, float> now = live();
            for (const auto& [pm, y] : last)
                if (!now.count(pm)) pops.emplace_back(eng::Time::time(), initial.at(pm));
            last = now;
            return now.empty();
        },
        400);
    ASSERT_EQ(pops.size(), 10u);
    for (std::size_t i = 1; i < pops.size(); ++i) {
        EXPECT_NEAR(pops[i].first - pops[i - 1].first, 0.25, 1.5 / 60);
        EXPECT_GE(pops[i - 1].second + 0.01f, pops[i].second) << "highest first";
    }
    FramesUntil([&] { return GameOverShown(); }, 600);
    EXPECT_TRUE(GameOverShown());
}

TEST_F(GameOverTest, AnEmptyBoxGoesStraightToTheEnd) {
    Launch();
    Game()->_canAlive = false;
    Game()->CheckAlive();
    FramesUntil([&] { return GameOverShown(); }, 60);
    EXPECT_TRUE(GameOverShown());
}

// Only the day's best is posted: an empty day list takes a score of 0 and posts it, an equal score posts
// again, a lower one opens the window at once without a post.
TEST_F(GameOverTest, OnlyTheBestOfTheDayIsPosted) {
    struct Case {
        std::vector<int> earlier;
        int score;
        bool posted;
    };
    for (const Case& c : {Case{{}, 0, true}, Case{{70}, 70, true}, Case{{70}, 30, false}, Case{{70}, 90, true}}) {
        SCOPED_TRACE(c.score);
        Launch();
        for (int s : c.earlier) PlayerSave_ScoreManager::Instance()->AddScore(s);
        rank->posts.clear();
        GlobalDataManager::Instance()->score(c.score);
        Game()->_canAlive = false;
        Game()->CheckAlive();
        FramesUntil([&] { return GameOverShown(); }, 600);
        EXPECT_TRUE(GameOverShown());
        EXPECT_EQ(rank->posts.size(), c.posted ? 1u : 0u);
        Restart();
        FreshRankService();
    }
}

// The game pointed at a real rankd, as scripts/play does: the day-best post lands on today's board.
TEST_F(GameOverTest, TheDayBestPostReachesTheServiceAndTheDayBoardShowsIt) {
    service.reset();
    rank = nullptr;
    testsupport::RankdProcess rankd;
    ASSERT_TRUE(rankd.Running());
    rankd.ConfigureClient();
    Launch();
    GlobalDataManager::Instance()->UserName("Mia");
    GlobalDataManager::Instance()->score(321);
    Game()->_canAlive = false;
    Game()->CheckAlive();
    auto wallClock = [&](const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        return FramesUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done() || std::chrono::steady_clock::now() > deadline;
            },
            100000);
    };
    wallClock([&] { return GameOverShown(); });
    ASSERT_TRUE(GameOverShown());
    EXPECT_FALSE(Logged("分数发送失败"));

    eng::Task<std::shared_ptr<ServerRankData>> read =
        ZelmorRankHelper::GetRankData(RankRequestType::DailyWithAllServer);
    wallClock([&] { return read.IsCompleted(); });
    ASSERT_TRUE(read.IsCompleted());
    auto day = std::dynamic_pointer_cast<ServerAllRankData_Daily>(read.GetResult());
    ASSERT_TRUE(day && day->Rank && day->Rank->size() == 1u);
    EXPECT_EQ((*day->Rank)[0].Username, "Mia");
    EXPECT_EQ((*day->Rank)[0].Day_Score, "321");
    EXPECT_EQ((*day->Rank)[0].UserID, GlobalDataManager::Instance()->UserID());
    ZelmorRankHelper::Configure({});
}

TEST_F(GameOverTest, AFailedOrHungPostStillOpensTheGameOverWindow) {
    for (auto answer : {testsupport::FakeRankService::Answer::Fail, testsupport::FakeRankService::Answer::Hang}) {
        Launch();
        rank->answer = answer;
        GlobalDataManager::Instance()->score(12);
        Game()->_canAlive = false;
        Game()->CheckAlive();
        const int frames = FramesUntil([&] { return GameOverShown(); }, 60 * 18);
        EXPECT_TRUE(GameOverShown());
        if (answer == testsupport::FakeRankService::Answer::Hang) {
            EXPECT_GT(frames, 60 * 15) << "waits for the time-out";
        }
        EXPECT_TRUE(Logged("分数发送失败"));
        EXPECT_EQ(GlobalDataManager::Instance()->last_Score(), 12) << "stored before the post";
        Restart();
        FreshRankService();
    }
}

// The game-over window's home button clears the game and returns home; the best score survives a restart.
TEST_F(GameOverTest, HomeFromTheGameOverWindowAndTheBestScoreSurvivesARestart) {
    Launch();
    GlobalDataManager::Instance()->score(64);
    Game()->_canAlive = false;
    Game()->CheckAlive();
    FramesUntil([&] { return GameOverShown(); }, 600);
    ASSERT_TRUE(GameOverShown());
    Frames(30);  // its opening
    Tap("btn_Home", GameOver()->GetNode());
    Frames(39);
    EXPECT_FALSE(GameOverShown());
    EXPECT_FALSE(Game()->IsShown());
    EXPECT_TRUE(UIManager::Instance()->GetWindow<Panel_Welcome>()->IsShown());
    Relaunch();
    EXPECT_EQ(GlobalDataManager::Instance()->highest_score(), 64);
    EXPECT_EQ(GlobalDataManager::Instance()->score(), 0);
    EXPECT_TRUE(BoxLevels().empty());
}

// Sharing the final box writes it as a picture and the share sheet answers; without a picture nothing
// is shared and the fault is logged.
TEST_F(GameOverTest, TheGameOverWindowSharesTheBoxPicture) {
    ServicesSettings::Current().shareAnswer = "success";
    EndWithOnePieceAndShare();
    Frames(3);
    const std::filesystem::path written = ShareSheetMgr::Instance()->Sheet().LastWritten();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.parent_path().parent_path(), dir.Path()) << "under the data folder";
    std::shared_ptr<eng::Texture> png = eng::ImageCodec::DecodeFile(written);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width, GameOver()->loseTex->width);
    EXPECT_NE(GameOver()->loseTex->width, 0) << "the window keeps its picture";

    GameOver()->loseTex.reset();
    Tap("btn_Share", GameOver()->GetNode());
    EXPECT_TRUE(Logged("未检测到Texture2D，无法分享!"));
}

// Asked in a dialog, the share shows where the picture went, the path broken only at its slashes, and
// offers OK alone: the file is written already, so the share is a success.
TEST_F(GameOverTest, TheShareDialogShowsTheWholePathAndOnlyConfirms) {
    ServicesSettings::Current().shareAnswer = "dialog";
    EndWithOnePieceAndShare();
    Frames(30);
    auto* box = UIManager::Instance()->GetWindow<Panel_Messagebox>();
    ASSERT_TRUE(box && box->IsShown());
    const std::string text = box->txtDetial()->GetText();
    const std::string path = ShareSheetMgr::Instance()->Sheet().LastWritten().string();
    EXPECT_EQ(text, "Shared locally to " + path);
    eng::Text* label = box->txtDetial();
    const auto lines = eng::TextShaper::LineTexts(
        text, label->StyleFor(label->ResolvedFontSize(), label->GetRectTransform()->GetRect().width, 0));
    ASSERT_GE(lines.size(), 2u) << "a path this long wraps";
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        at = text.find(lines[i], at) + lines[i].size();
        EXPECT_TRUE(lines[i].ends_with('/') || text[at] == ' ')
            << "breaks inside a name: " << lines[i] << " | " << lines[i + 1];
    }
    EXPECT_FALSE(box->btnNo()->GetNode()->ActiveInHierarchy());
    Snapshot("classic_share_dialog.png");
    Tap(box->btnYes());
    Frames(59);
    EXPECT_FALSE(box->IsShown());
    EXPECT_TRUE(GameOverShown());
}

}  // namespace
}  // namespace classictest
