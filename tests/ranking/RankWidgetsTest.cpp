// The leaderboard's small parts: rank lines, the paged board's swipe rules, neighbour view models and the
// personal-best patch.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/cfg/Records.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "player/AvatarLoader.h"
#include "player/ItemManager.h"
#include "ranking/RankData.h"
#include "ranking/RankData_UserNeighbor.h"
#include "ranking/RankPages.h"
#include "ranking/RankText.h"
#include "ranking/Rank_DragModel.h"
#include "ranking/Rank_ThreeRank.h"
#include "support/StartupTestSupport.h"

namespace {

using rankpages::Page;

class RankWidgetsTest : public startuptest::StartupTest {
protected:
    void Launch() {
        store().SetString("UserName", "Tester");
        Build(false);
        RunStartup();
        ASSERT_TRUE(app->Finished());
    }
    static eng::Text* TextChild(eng::Node* parent, const char* name) {
        return eng::Node::Create(name, parent)->AddComponent<eng::Text>();
    }
};

TEST_F(RankWidgetsTest, RankTextWritesScoresPlacesAndItsDefault) {
    Launch();
    eng::Node* line = eng::Node::Create("line");
    eng::Text* medal = TextChild(line, "txt_Medal");
    eng::Text* name = TextChild(line, "txt_PlayerName");
    eng::Text* score = TextChild(line, "txt_PlayerScore");
    auto* text = line->AddComponent<RankText>();
    for (const auto& [value, shown] : std::vector<std::pair<int, std::string>>{{-1, "..."}, {0, "0"}, {1500, "1500"}}) {
        text->score(value);
        EXPECT_EQ(score->GetText(), shown);
        EXPECT_EQ(text->score(), value);
    }
    text->SetDataOnline(2, "Ann", 1500);
    EXPECT_EQ(medal->GetText(), "2");
    EXPECT_EQ(name->GetText(), "Ann");
    EXPECT_EQ(score->GetText(), "1500");
    EXPECT_EQ(text->rank(), 2);
    text->SetDefault();
    EXPECT_EQ(medal->GetText(), "--");
    EXPECT_EQ(name->GetText(), "---------");
    EXPECT_EQ(score->GetText(), "--");
    eng::Node::Destroy(line);
}

// A paged board of three lines over three pages: one row, none and two rows.
struct PagedBoard {
    eng::Node* node = nullptr;
    Rank_DragModel* widget = nullptr;
    eng::Text* title = nullptr;
    eng::Node* lines = nullptr;
    eng::CanvasGroup* group = nullptr;

    PagedBoard() {
        node = eng::Node::Create("rank");
        title = eng::Node::Create("txt_Title", node)->AddComponent<eng::Text>();
        lines = eng::Node::Create("rankTextCanvasGroup", node);
        group = lines->AddComponent<eng::CanvasGroup>();
        for (int i = 0; i < 3; ++i) {
            eng::Node* line = eng::Node::Create("row_" + std::to_string(i), lines);
            for (const char* part : {"txt_Medal", "txt_PlayerName", "txt_PlayerScore"})
                eng::Node::Create(part, line)->AddComponent<eng::Text>();
            line->AddComponent<RankText>();
        }
        for (const char* arrow : {"btn_Left", "btn_Right"}) eng::Node::Create(arrow, node)->AddComponent<eng::Button>();
        widget = node->AddComponent<Rank_DragModel>();
        widget->Init();
        widget->CleanData();
        widget->AddData(Page("Day", {{"Ann", "900"}}));
        widget->AddData(GameRank::RankData("Month", RankRows<OneUserScoreData_Month>{}));
        widget->AddData(Page("All", {{"Bo", "1200"}, {"Cy", "700"}}));
    }
    ~PagedBoard() { eng::Node::Destroy(node); }
    void Swipe(float from, float to) const {
        eng::PointerEventData e;
        e.position = {from, 900};
        widget->OnBeginDrag(e);
        e.position = {to, 900};
        widget->OnEndDrag(e);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& row : widget->ShownRows()) out.push_back(row.name + " " + row.score);
        return out;
    }
    bool Shown(const char* arrow) const { return node->DeepFind(arrow)->ActiveSelf(); }
};

TEST_F(RankWidgetsTest, APageShowsEveryLineAndTheArrowsThatLeadSomewhere) {
    Launch();
    PagedBoard board;
    EXPECT_EQ(board.title->GetText(), "Day");
    EXPECT_EQ(board.Names(), (std::vector<std::string>{"Ann 900", "--------- 0", "--------- 0"}))
        << "positions without a row show the empty line";
    EXPECT_FALSE(board.Shown("btn_Left"));
    EXPECT_TRUE(board.Shown("btn_Right"));
    board.Swipe(400, 500);
    Frames(40);
    EXPECT_EQ(board.widget->NowIndex(), 0) << "a swipe to the right on the first page does nothing";

    board.widget->Move({1, 0, 0});
    Frames(40);
    EXPECT_EQ(board.Names(), (std::vector<std::string>{"--------- 0", "--------- 0", "--------- 0"}));
    EXPECT_TRUE(board.Shown("btn_Left"));
    EXPECT_TRUE(board.Shown("btn_Right"));
    board.widget->Move({1, 0, 0});
    Frames(40);
    EXPECT_EQ(board.Names(), (std::vector<std::string>{"Bo 1200", "Cy 700", "--------- 0"}));
    EXPECT_FALSE(board.Shown("btn_Right")) << "no page after the last";
    board.widget->Move({1, 0, 0});
    EXPECT_FALSE(board.widget->Turning());
    EXPECT_EQ(board.widget->NowIndex(), 2);

    std::vector<GameRank::RankData> pages{GameRank::RankData("Only", RankRows<OneUserScoreData_Daily>{})};
    board.widget->SetData(nullptr);
    EXPECT_EQ(board.widget->RankDatas().size(), 3u) << "no list changes nothing";
    board.widget->SetData(&pages);
    EXPECT_EQ(board.widget->NowIndex(), 0);
    EXPECT_EQ(board.title->GetText(), "Only");
    EXPECT_FALSE(board.Shown("btn_Left"));
}

TEST_F(RankWidgetsTest, ASwipeOfMoreThanTenPixelsTurnsOnePageInASlideAndFadeOfSixTenths) {
    Launch();
    PagedBoard board;
    board.Swipe(500, 490);
    EXPECT_FALSE(board.widget->Turning()) << "10 px is not enough";
    board.Swipe(500, 489);
    ASSERT_TRUE(board.widget->Turning()) << "11 px to the left turns to the next page";
    Frames(12);  // 0.2 s: the old page slides left and fades
    EXPECT_EQ(board.widget->NowIndex(), 0);
    EXPECT_LT(board.group->alpha, 0.5f);
    EXPECT_LT(board.lines->GetLocalPosition().x, 0);
    board.Swipe(500, 400);
    board.widget->Move({1, 0, 0});
    Frames(8);  // 0.33 s: the new page came in from the right
    EXPECT_EQ(board.widget->NowIndex(), 1);
    EXPECT_EQ(board.title->GetText(), "Month");
    EXPECT_GT(board.lines->GetLocalPosition().x, 0);
    Frames(20);  // past 0.6 s
    EXPECT_FALSE(board.widget->Turning());
    EXPECT_EQ(board.widget->NowIndex(), 1) << "requests during the turn were dropped";
    EXPECT_FLOAT_EQ(board.group->alpha, 1);
    EXPECT_FLOAT_EQ(board.lines->GetLocalPosition().x, 0);

    board.node->DeepFind("btn_Left")->GetComponent<eng::Button>()->onClick.Invoke();
    board.node->DeepFind("btn_Left")->GetComponent<eng::Button>()->onClick.Invoke();
    Frames(40);
    EXPECT_EQ(board.widget->NowIndex(), 0) << "two taps within a turn turn one page";
    board.Swipe(400, 500);
    EXPECT_FALSE(board.widget->Turning()) << "a swipe to the right on the first page does nothing";
}

TEST_F(RankWidgetsTest, NeighbourPlacesResolveAvatarTextsAndFallBackToTheDefaultParts) {
    Launch();
    const auto& defaults = ItemManager::Instance()->GetDefaultAvatar();
    ASSERT_TRUE(defaults.contains(cfg::AvatarType::Avatar));

    RankRows<ServerUserNeighbor_DayRankData> rows = std::vector<ServerUserNeighbor_DayRankData>(3);
    (*rows)[0].Username = "Above";
    (*rows)[0].PhotoID = std::map<std::string, std::string>{{"avatar", "2"}, {"FRAME", "102"}};
    (*rows)[0].Day_Score = "900";
    (*rows)[0].RankDay = "4";
    (*rows)[1].Username = "Me";
    (*rows)[1].PhotoID = std::map<std::string, std::string>{{"Hat", "1"}, {"Avatar", "x"}};
    (*rows)[1].RankDay = "5";
    (*rows)[2].RankDay = "0";
    GameRank::RankData_UserNeighbor board(rows, RankType_Time::Day);
    ASSERT_EQ(board.datas.size(), 3u);
    EXPECT_EQ(board.datas[0].avatarDic.at(cfg::AvatarType::Avatar)->Id, 2) << "kind names ignore case";
    EXPECT_EQ(board.datas[0].avatarDic.at(cfg::AvatarType::Frame)->Id, 102);
    EXPECT_EQ(board.datas[0].Score, "900");
    EXPECT_EQ(board.datas[0].Rank, "4");
    EXPECT_EQ(board.datas[1].avatarDic.at(cfg::AvatarType::Avatar), defaults.at(cfg::AvatarType::Avatar))
        << "an unknown kind or id shows the default part instead of failing the board";
    EXPECT_EQ(board.datas[2].Rank, "0") << "an empty place";
    EXPECT_EQ(board.datas[2].avatarDic, defaults);

    GameRank::RankData_UserNeighbor none(RankRows<ServerUserNeighbor_HistorySpeedRankData>{},
                                         RankType_Time::Integral_His);
    EXPECT_TRUE(none.datas.empty());
    EXPECT_EQ(none.rankType_Time, RankType_Time::Integral_His);
}

TEST_F(RankWidgetsTest, ThePersonalBestPatchPutsThePlayerAtTheFirstPlaceNotAboveIt) {
    auto server = [](std::vector<std::string> scores) {
        std::vector<std::pair<std::string, std::string>> players;
        for (const std::string& s : scores) players.emplace_back("P", s);
        return Page("Board", players);
    };
    const GameRank::RankData best("Mine", {"800"}, "Me", "me", nullptr);

    GameRank::RankData board = server({"900", "700", "500"});
    EXPECT_TRUE(GameRank::RankData::RankTemporaryReplacementPatch(&board, &best));
    EXPECT_EQ(board.scores, (std::vector<std::string>{"900", "800", "500"}));
    EXPECT_EQ(board.data[1].UserID, "me");

    struct Case {
        const char* what;
        std::vector<std::string> scores;
        GameRank::RankData personal;
    };
    GameRank::RankData present = server({"900", "700"});
    present.data[1].UserID = "me";
    const Case unchanged[] = {
        {"no personal score", {"900", "700"}, GameRank::RankData("Mine", {}, "Me", "me", nullptr)},
        {"everyone above", {"900", "850"}, best},
        {"a score that is not a number", {"900", "lots"}, best},
    };
    for (const Case& c : unchanged) {
        GameRank::RankData b = server(c.scores);
        const auto before = b.scores;
        EXPECT_FALSE(GameRank::RankData::RankTemporaryReplacementPatch(&b, &c.personal)) << c.what;
        EXPECT_EQ(b.scores, before) << c.what;
    }
    EXPECT_FALSE(GameRank::RankData::RankTemporaryReplacementPatch(&present, &best)) << "already on the board";
    EXPECT_FALSE(GameRank::RankData::RankTemporaryReplacementPatch(nullptr, &best));
}

TEST_F(RankWidgetsTest, SpeedPlacesReadAsMinutesSecondsAndMilliseconds) {
    for (const auto& [seconds, shown] : std::vector<std::pair<std::string, std::string>>{{"83.456", "01'23''456"},
                                                                                         {"5", "00'05''000"},
                                                                                         {"3599.999", "59'59''999"},
                                                                                         {"3600", "00'00''000"},
                                                                                         {"fast", "fast"},
                                                                                         {"", ""}})
        EXPECT_EQ(Rank_ThreeRank::SpeedText(seconds), shown) << seconds;
}

}  // namespace
