// The leaderboard's small parts: rank lines, the paged board's swipe rules, neighbour view models and the
// personal-best patch.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/cfg/Records.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "player/AvatarLoader.h"
#include "player/ItemManager.h"
#include "ranking/RankData.h"
#include "ranking/RankData_UserNeighbor.h"
#include "ranking/RankText.h"
#include "ranking/Rank_DragModel.h"
#include "ranking/Rank_ThreeRank.h"
#include "support/StartupTestSupport.h"

namespace {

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

TEST_F(RankWidgetsTest, APageTurnsOnASwipeOfMoreThanTenPixelsAndOnlyOncePerTurnTime) {
    Launch();
    eng::Node* node = eng::Node::Create("rank");
    eng::Text* title = TextChild(node, "txt_Title");
    auto* widget = node->AddComponent<Rank_DragModel>();
    widget->Init();
    widget->CleanData();
    for (const char* page : {"Day", "Month", "All"}) widget->AddData(GameRank::RankData(page, nullptr));
    Frames(60);

    auto swipe = [&](float from, float to) {
        eng::PointerEventData e;
        e.position = {from, 900};
        widget->OnBeginDrag(e);
        e.position = {to, 900};
        widget->OnEndDrag(e);
    };
    swipe(500, 490);
    EXPECT_EQ(widget->NowIndex(), 0) << "10 px is not enough";
    swipe(500, 489);
    EXPECT_EQ(widget->NowIndex(), 1) << "11 px to the left shows the next page";
    EXPECT_EQ(title->GetText(), "Month");
    swipe(500, 400);
    EXPECT_EQ(widget->NowIndex(), 1) << "a request during the turn is dropped";
    Frames(40);
    swipe(400, 500);
    EXPECT_EQ(widget->NowIndex(), 0) << "a swipe to the right shows the previous page";

    Frames(40);
    widget->NextPage();
    widget->NextPage();
    EXPECT_EQ(widget->NowIndex(), 1) << "two taps within the turn time turn one page";
    eng::Node::Destroy(node);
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

    GameRank::RankData_UserNeighbor none(RankRows<ServerUserNeighbor_HistorySpeedRankData>{}, RankType_Time::Integral_His);
    EXPECT_TRUE(none.datas.empty());
    EXPECT_EQ(none.rankType_Time, RankType_Time::Integral_His);
}

TEST_F(RankWidgetsTest, ThePersonalBestPatchPutsThePlayerAtTheFirstPlaceNotAboveIt) {
    auto server = [](std::vector<std::string> scores) {
        std::vector<ServerRankRow> rows;
        for (std::size_t i = 0; i < scores.size(); ++i) rows.push_back({"u" + std::to_string(i), "P", "", scores[i]});
        return GameRank::RankData("Board", &rows);
    };
    const GameRank::RankData best("Mine", {"800"}, "Me", "me");

    GameRank::RankData board = server({"900", "700", "500"});
    EXPECT_TRUE(GameRank::RankData::RankTemporaryReplacementPatch(&board, &best));
    EXPECT_EQ(board.scoreTexts, (std::vector<std::string>{"900", "800", "500"}));
    EXPECT_EQ(board.rows[1].UserID, "me");

    struct Case {
        const char* what;
        std::vector<std::string> scores;
        GameRank::RankData personal;
    };
    std::vector<ServerRankRow> withMe{{"u0", "P", "", "900"}, {"me", "Me", "", "700"}};
    const Case unchanged[] = {
        {"no personal score", {"900", "700"}, GameRank::RankData("Mine", std::vector<std::string>{}, "Me", "me")},
        {"everyone above", {"900", "850"}, best},
        {"a score that is not a number", {"900", "lots"}, best},
    };
    for (const Case& c : unchanged) {
        GameRank::RankData b = server(c.scores);
        const auto before = b.scoreTexts;
        EXPECT_FALSE(GameRank::RankData::RankTemporaryReplacementPatch(&b, &c.personal)) << c.what;
        EXPECT_EQ(b.scoreTexts, before) << c.what;
    }
    GameRank::RankData present("Board", &withMe);
    EXPECT_FALSE(GameRank::RankData::RankTemporaryReplacementPatch(&present, &best)) << "already on the board";
    EXPECT_FALSE(GameRank::RankData::RankTemporaryReplacementPatch(nullptr, &best));
}

TEST_F(RankWidgetsTest, SpeedPlacesReadAsMinutesSecondsAndMilliseconds) {
    for (const auto& [seconds, shown] : std::vector<std::pair<std::string, std::string>>{
             {"83.456", "01'23''456"}, {"5", "00'05''000"}, {"3599.999", "59'59''999"}, {"3600", "00'00''000"}, {"fast", "fast"}, {"", ""}})
        EXPECT_EQ(Rank_ThreeRank::SpeedText(seconds), shown) << seconds;
}

}  // namespace
