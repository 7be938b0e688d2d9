// The season leaderboard window, its pages, rows and rewards, through the real start-up against a real rankd.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/TabrelConfigController.h"
#include "config/cfg/Records.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "home/HomeEntries.h"
#include "home/Panel_NewSkinTip.h"
#include "home/Panel_Welcome.h"
#include "player/GlobalDataManager.h"
#include "player/Panel_GetRewards_Box.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "ranking/PanelRankExplainData.h"
#include "ranking/Panel_Rank.h"
#include "ranking/Panel_RankExplain.h"
#include "ranking/Panel_RankUp.h"
#include "ranking/RankManager.h"
#include "ranking/RankText.h"
#include "ranking/RankType_Time.h"
#include "ranking/Rank_OverRansk.h"
#include "ranking/Rank_Season.h"
#include "ranking/Rank_SeasonHis.h"
#include "ranking/Rank_ThreeRank.h"
#include "ranking/SingleRank_Nor.h"
#include "ranking/SingleRank_Top3.h"
#include "ranking/SingleRank_Top3_Group.h"
#include "ranking/ZelmorRSAHelper.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/Rankd.h"
#include "support/StartupTestSupport.h"
#include "ui/ERedPointItem.h"
#include "ui/GRadioButton.h"
#include "ui/GUICyclicList_V.h"
#include "ui/RedPointNotify.h"
#include "ui/UIManager.h"

namespace {

using nlohmann::json;

// Rows 1 to 3 and the row of every other place, as the rules of the season rewards describe them.
constexpr const char* kPodiumOnlyRewards = R"([
  {"id": 1, "giftIconName": "g1", "reward": {"id_SkinPacks": [], "id_Item": [], "Currency": {"CurrencyType": 0, "need": 3000}}},
  {"id": 2, "giftIconName": "g2", "reward": {"id_SkinPacks": [], "id_Item": [], "Currency": {"CurrencyType": 0, "need": 2000}}},
  {"id": 3, "giftIconName": "g3", "reward": {"id_SkinPacks": [], "id_Item": [], "Currency": {"CurrencyType": 0, "need": 1000}}},
  {"id": -1, "giftIconName": "gx", "reward": {"id_SkinPacks": [], "id_Item": [], "Currency": {"CurrencyType": 0, "need": 100}}}])";

// Runs the whole game against a rankd process of its own. The usual path is Launch, Seed to fill
// the service, Reload to bring the boards into RankManager's cache, then OpenFromHome. Seeding
// alone changes nothing in the game, because windows read the cache and the cache changes only
// when a loading run ends.
class SeasonWindowTest : public startuptest::StartupTest {
protected:
    // The client configuration is static, so it is emptied before it is pointed at this test's
    // process. The season keys are pinned before any start-up, so the first load already sees
    // season 12 as current. The past lists differ in length on purpose of the checks below: two
    // ended score seasons, one ended points season.
    SeasonWindowTest() {
        ZelmorRankHelper::Configure({});
        rankd.ConfigureClient();
        rankd.Control("seasons", {{"season_score", "season_12_score"},
                                  {"season_integral", "season_12_integral"},
                                  {"past_score", {"season_11_score", "season_10_score"}},
                                  {"past_integral", {"season_11_integral"}}});
    }
    // The scene is taken down while rankd, a member, is still running, since members go only after
    // this body. Configuration and key override are cleared last because they are static and would
    // reach the next test.
    ~SeasonWindowTest() override {
        HomeEntries::Clear();
        scene.reset();
        ZelmorRankHelper::Configure({});
        ZelmorRSAHelper::SetKeyOverride(std::nullopt);
    }

    // At home past the building guide, whose overlay covers home, with the day's popups closed.
    void Launch() {
        store().SetString("UserName", "Tester");
        // Written only when there is no save yet. Launch also runs after Restart, and overwriting
        // the save there would throw away the gold and the season markers that the restart test
        // compares.
        if (store().GetString("playerSave_PlayerData", "").empty())
            store().SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
        Build(false);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        // The loads begun by the start-up are finished first, so that later counts of runs and
        // seeded boards are not mixed with a reply still on its way.
        SettleRuns();
        CloseDayPopups();
        // A returning player is shown the new-skin tip right after the day's popups.
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            if (auto* tip = UIManager::Instance()->GetWindow<Panel_NewSkinTip>(); tip && tip->IsShown())
                tip->Hide(false);
        }
    }
    // Runs frames (with real time for the replies) until every loading run started so far has ended.
    void SettleRuns() {
        // A run counts as over when RunsFinished has caught up with RunsStarted, so runs started
        // during the wait are waited for too. The replies come from another process and need real
        // time, hence the short sleep beside each frame. After 120 seconds the loop gives up and
        // the comparison below reports it, so a lost reply fails the test and does not hang it.
        RankManager* ranks = RankManager::Instance();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (ranks->RunsFinished() < ranks->RunsStarted() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(ranks->RunsFinished(), ranks->RunsStarted());
        Frames(2);
    }
    // Asks the cache for a new run directly instead of opening the window, so tests can refresh
    // the boards at a moment of their choice, with the window open or closed.
    void Reload() {
        RankManager::Instance()->Reacquire_MainRank();
        SettleRuns();
    }
    // The id belongs to the running app, so it is read after Launch and then used to seed the
    // player's own rows.
    std::string Me() { return GlobalDataManager::Instance()->UserID(); }
    // Puts players straight into the service, without the signed posts of the game. The cache
    // still holds the old boards afterwards, so a Reload, or a window that loads for itself, has
    // to follow before the new rows can be seen.
    void Seed(const std::vector<json>& players) {
        const json answer = rankd.Control("seed", {{"players", players}});
        ASSERT_TRUE(answer.is_object()) << "rankd did not answer the seed";
        ASSERT_EQ(answer.value("ok", ""), "1");
    }
    // The extra fields are merged over the common ones by top-level key, so they can add boards as
    // well as replace a default such as PhotoID. Season boards are nested by key: {"season_score":
    // {"season_12_score": 9800}} gives a score in season 12 alone.
    static json Player(const std::string& id, const std::string& name, const std::string& country, const json& extra) {
        json p = {{"UserID", id}, {"Username", name}, {"Country", country}, {"PhotoID", {{"Avatar", "2"}}}};
        p.update(extra);
        return p;
    }

    UIManager* ui() { return UIManager::Instance(); }
    // Takes the player's way, a tap on the home button, and then runs 29 frames for the change of
    // windows. The check on home is an EXPECT because gtest's ASSERT can only be used in functions
    // returning void; callers check the returned window for null themselves.
    Panel_Rank* OpenFromHome() {
        Panel_Welcome* home = ui()->GetWindow<Panel_Welcome>();
        EXPECT_NE(home, nullptr);
        if (home) Tap("btn_rank", home->GetNode());
        Frames(29);
        return ui()->GetWindow<Panel_Rank>();
    }
    void Close(Panel_Rank* window) {
        window->Hide(false);
        Frames(2);
    }
    static std::string TextOf(eng::Node* root, const char* name) {
        eng::Node* n = root ? root->DeepFind(name) : nullptr;
        eng::Text* t = n ? n->GetComponent<eng::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    static bool Shown(eng::Node* root, const char* name) {
        eng::Node* n = root ? root->DeepFind(name) : nullptr;
        return n && n->ActiveSelf();
    }
    // The visible background and medal of a row, by their object names.
    static std::pair<std::string, std::string> Look(SingleRank_Nor* row) {
        // The names of all visible objects are joined, not just the first one found. A row that
        // forgot to switch off its previous look would give "bg2bgeven" and fail the comparison,
        // which a search for the first match would miss.
        std::string bg, medal;
        for (const char* n : {"bg1", "bg2", "bg3", "bgeven", "bgodd"})
            if (Shown(row->GetNode(), n)) bg += n;
        for (const char* n : {"rank1", "rank2", "rank3", "rankOther"})
            if (Shown(row->GetNode(), n)) medal += n;
        return {bg, medal};
    }

    // Constructed before the fixture's constructor body, which already talks to it, and destroyed
    // after the destructor body has taken down the scene.
    testsupport::RankdProcess rankd;
};

TEST_F(SeasonWindowTest, TheHomeRankButtonOpensTheSeasonPageWithPodiumListOwnRowAndCountdown) {
    Launch();
    Seed({Player("p-ann", "Ann", "English", {{"season_score", {{"season_12_score", 9800}}}}),
          Player("p-bo", "Bo", "Chinese", {{"season_score", {{"season_12_score", 9100}}}})});
    Reload();

    Panel_Rank* window = OpenFromHome();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ui()->IsWindowShown<Panel_Rank>());
    EXPECT_FALSE(ui()->IsWindowShown<Panel_Welcome>()) << "home hides under the leaderboards";
    Rank_Season* season = window->rank_Season.Get();
    ASSERT_NE(season, nullptr);
    EXPECT_TRUE(season->GetNode()->ActiveSelf());
    EXPECT_EQ(season->txt_Title2->GetText(), "Season12");

    EXPECT_EQ(season->singleRank_T1->txt_Name->GetText(), "Ann");
    EXPECT_EQ(season->singleRank_T1->txt_Score->GetText(), "9800");
    EXPECT_EQ(season->singleRank_T2->txt_Name->GetText(), "Bo");
    // The podium always has three places, so a place without a row must be filled with "..." and
    // "0"; otherwise it would keep whatever it showed before.
    EXPECT_EQ(season->singleRank_T3->txt_Name->GetText(), "...") << "a two-row board leaves place 3 empty";
    EXPECT_EQ(season->singleRank_T3->txt_Score->GetText(), "0");

    General::GUICyclicList_V* list = season->cyc.Get();
    EXPECT_EQ(season->ShownCount(), 2);
    auto* first = dynamic_cast<SingleRank_Nor*>(list->CellAt(0));
    auto* second = dynamic_cast<SingleRank_Nor*>(list->CellAt(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->txt_Name->GetText(), "Ann");
    EXPECT_EQ(second->txt_Score->GetText(), "9100");
    // The list's cells count from 0 and the places from 1, so CellAt(1) is place 2 and wears bg2
    // and rank2.
    EXPECT_EQ(Look(second), (std::pair<std::string, std::string>{"bg2", "rank2"}));
    EXPECT_TRUE(first->btn_Reward->GetNode()->ActiveSelf());

    SingleRank_Nor* own = season->user_Personal_NowRank.Get();
    EXPECT_EQ(own->txt_Name->GetText(), "Tester");
    // Place 0 stands for "not on the board". The own row still shows the player's name, with the
    // reward button hidden.
    EXPECT_EQ(own->txt_Other->GetText(), "0") << "not on the season board yet";
    EXPECT_FALSE(own->btn_Reward->GetNode()->ActiveSelf()) << "place 0 has no reward";
    Snapshot("season_podium.png");

    const std::string countdown = window->txt_RemainingTime_Week_1->GetText();
    // Three colons mean four parts: days, hours, minutes and seconds. The value itself depends on
    // the clock, so only its shape is checked, and that both labels carry the same text.
    EXPECT_EQ(std::count(countdown.begin(), countdown.end(), ':'), 3) << countdown;
    EXPECT_EQ(window->txt_RemainingTime_Week_2->GetText(), countdown);

    // The flag reads true once the boards have been seen, so this expects true. It is the
    // counterpart of the badge count of 0 below.
    EXPECT_FALSE(RankManager::Instance()->dailyRankRedpoint() == false) << "opening the boards clears the daily badge";
    EXPECT_EQ(Vorn::RedPointNotify::GetCount(Vorn::ERedPointItem::DailyRankRedpoint), 0);

    Tap(window->btn_Back.Get());
    Frames(29);
    EXPECT_FALSE(ui()->IsWindowShown<Panel_Rank>());
    EXPECT_TRUE(ui()->IsWindowShown<Panel_Welcome>()) << "back leads home";
}

TEST_F(SeasonWindowTest, RowsShowTheBackgroundAndMedalOfTheirPlace) {
    Launch();
    Panel_Rank* window = OpenFromHome();
    ASSERT_NE(window, nullptr);
    // The row is copied from the page's template and switched on by hand, so places can be given
    // to it directly without seeding a board for each.
    eng::Node* copy = eng::Node::Instantiate(window->rank_Season->template_SingleRank->GetNode(), window->GetNode());
    copy->SetActive(true);
    auto* row = copy->GetComponent<SingleRank_Nor>();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->btn_Reward->GetNode()->ActiveSelf()) << "hidden until a place is given";
    struct Case {
        int place;
        const char* bg;
        const char* medal;
        bool reward;
    };
    // One cell reused for each place in turn, as the list does while scrolling.
    for (const Case& c :
         {Case{2, "bg2", "rank2", true}, Case{4, "bgeven", "rankOther", true}, Case{7, "bgodd", "rankOther", true},
          Case{1, "bg1", "rank1", true}, Case{3, "bg3", "rank3", true}, Case{0, "bgeven", "rankOther", false}}) {
        row->SetData(c.place, "Name", "10", nullptr, nullptr);
        EXPECT_EQ(Look(row), (std::pair<std::string, std::string>{c.bg, c.medal})) << c.place;
        EXPECT_EQ(row->txt_Other->GetText(), std::to_string(c.place));
        EXPECT_EQ(row->btn_Reward->GetNode()->ActiveSelf(), c.reward) << c.place;
    }
    auto picture = row->_img_Btn_Reward->GetSprite();
    row->SetRewardBtnData(nullptr);
    EXPECT_EQ(row->_img_Btn_Reward->GetSprite(), picture) << "no sprite keeps the picture";
}

// The title takes the number out of the key, so season_12_score becomes Season12, and a key of
// another form is shown unchanged. In the countdown the days are not padded while the other parts
// have two digits: 303 seconds are 0 days, 0 hours, 5 minutes and 3 seconds, giving 0:00:05:03.
TEST_F(SeasonWindowTest, SeasonTitlesAndTheCountdownText) {
    for (const auto& [key, title] : std::vector<std::pair<std::string, std::string>>{
             {"season_12_score", "Season12"}, {"season_3_integral", "Season3"}, {"weekly", "weekly"}})
        EXPECT_EQ(Rank_Season::TransSeasonName(key), title);
    EXPECT_EQ(Panel_Rank::CountdownText(5 * 60 + 3), "0:00:05:03");
    EXPECT_EQ(Panel_Rank::CountdownText(2 * 86400 + 5 * 3600 + 7 * 60 + 9), "2:05:07:09");
}

TEST_F(SeasonWindowTest, PastSeasonsGiveOneBlockPerEndedSeasonInReplyOrder) {
    Launch();
    std::vector<json> players;
    for (int i = 0; i < 5; ++i)
        players.push_back(
            Player("p-" + std::to_string(i), "P" + std::to_string(i), "English",
                   {{"season_score", {{"season_11_score", 900 - i * 100}, {"season_10_score", 500 + i * 10}}}}));
    // The two seasons run in opposite order. Season 11 falls from 900 for P0 to 500 for P4, so its
    // third place is P2 with 700. Season 10 rises from 500 to 540, so P4 leads it. A block filled
    // from the wrong season would show the wrong leader.
    Seed(players);
    Reload();
    Panel_Rank* window = OpenFromHome();
    ASSERT_NE(window, nullptr);
    window->btn_GRadioButton_Rank_SeasonHis->Click();
    Frames(2);
    Rank_SeasonHis* past = window->rank_SeasonHis.Get();
    EXPECT_TRUE(past->GetNode()->ActiveSelf());
    EXPECT_FALSE(window->rank_Season->GetNode()->ActiveSelf());
    std::vector<SingleRank_Top3_Group*> blocks = past->Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->txt_Title->GetText(), "Season11") << "newest first, as the service sent them";
    EXPECT_EQ(blocks[1]->txt_Title->GetText(), "Season10");
    ASSERT_EQ(blocks[0]->singleRanks.size(), 3u);
    EXPECT_EQ(blocks[0]->singleRanks[0]->txt_Name->GetText(), "P0") << "five rows fill the first three places";
    EXPECT_EQ(blocks[0]->singleRanks[2]->txt_Score->GetText(), "700");
    EXPECT_EQ(blocks[1]->singleRanks[0]->txt_Name->GetText(), "P4");

    // The points side has only season 11 among its ended seasons, and nobody was seeded with
    // points there. The block must still appear, with empty places.
    past->radioBtn_VictoryPoint->Click();
    Frames(1);
    EXPECT_EQ(past->Blocks().size(), 1u) << "one ended points season";
    EXPECT_EQ(past->Blocks()[0]->singleRanks[0]->txt_Name->GetText(), "...") << "a season without rows";
}

TEST_F(SeasonWindowTest, AllTimeCountryFilterAndTheLastBoardsOffline) {
    Launch();
    // The players differ in which boards they are on: all three have a score, Ann and Bo have
    // points, and only Ann has a speed. Each combination of board and country filter below follows
    // from that.
    Seed({Player("p-ann", "Ann", "English", {{"score", 900}, {"speed", 70.5}, {"points", 30}}),
          Player("p-bo", "Bo", "Chinese", {{"score", 800}, {"points", 50}}),
          Player("p-cy", "Cy", "English", {{"score", 700}})});
    Reload();
    Panel_Rank* window = OpenFromHome();
    ASSERT_NE(window, nullptr);
    window->btn_GRadioButton_Rank_OverRansk->Click();
    Frames(2);
    Rank_OverRansk* all = window->rank_OverRansk.Get();
    EXPECT_EQ(all->nowDataType, Rank_OverRansk::DataType::Score);
    EXPECT_EQ(all->ShownCount(), 3);
    all->radioBtn_Country->Click();
    Frames(1);
    EXPECT_EQ(all->ShownCount(), 2) << "only the players of the device language English";
    auto* cell = dynamic_cast<SingleRank_Nor*>(all->cyc->CellAt(1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->txt_Name->GetText(), "Cy");
    // Places are counted anew within the filtered list: Cy is third worldwide but second among the
    // English players, since Bo drops out.
    EXPECT_EQ(cell->txt_Other->GetText(), "2");
    all->radioBtn_VictoryPoint->Click();
    Frames(1);
    // The country filter is still on after changing the board, so of the two players with points
    // only Ann remains.
    EXPECT_EQ(all->ShownCount(), 1);
    all->radioBtn_Fast->Click();
    Frames(1);
    EXPECT_EQ(all->ShownCount(), 1);
    all->radioBtn_Global->Click();
    Frames(1);
    EXPECT_EQ(all->nowDataType, Rank_OverRansk::DataType::Speed) << "the filter keeps the board";
    EXPECT_EQ(all->ShownCount(), 1);
    all->radioBtn_Score->Click();
    Frames(1);
    EXPECT_EQ(all->ShownCount(), 3);

    // Offline the cache's boards go null; the all-time page keeps the lists it had.
    rankd.Stop();
    // With the process stopped the run still ends, only without boards, so SettleRuns returns as
    // usual. The tab is then forced with Click_Force because it is already the selected one, and
    // the page has to run again to show that it does not replace its lists with null.
    Reload();
    EXPECT_EQ(RankManager::Instance()->GetAllHistoryRank().second, nullptr);
    window->btn_GRadioButton_Rank_OverRansk->Click_Force();
    Frames(1);
    EXPECT_EQ(all->ShownCount(), 3);
    EXPECT_EQ(dynamic_cast<SingleRank_Nor*>(all->cyc->CellAt(0))->txt_Name->GetText(), "Ann");
}

TEST(SeasonBoardStateTest, AnEmptyBoardSaysWhetherItLoadsIsEmptyOrFailed) {
    struct Case {
        bool loading, answered;
        std::size_t rows;
        const char* key;
    };
    // The order of precedence is rows, then loading, then the outcome. With rows the key is empty
    // whatever the flags say; with no rows, loading wins even when an earlier run was answered.
    // Only an idle, empty board tells "No entries yet" from "could not be loaded", by whether the
    // service answered.
    for (const Case& c : {Case{true, false, 0, "Loading..."}, Case{true, true, 0, "Loading..."},
                          Case{false, true, 0, "No entries yet"},
                          Case{false, false, 0, "The leaderboard could not be loaded"}, Case{true, true, 3, ""},
                          Case{false, true, 3, ""}})
        EXPECT_EQ(Rank_Season::BoardStateKey(c.loading, c.answered, c.rows), c.key)
            << c.loading << " " << c.answered << " " << c.rows;
}

// The season page's empty board says what it waits for: loading while the reload runs, then that nobody has
// a score yet, rows once there are some, and that the service did not answer once it is gone.
TEST_F(SeasonWindowTest, TheEmptyBoardSaysLoadingThenEmptyThenFailed) {
    Launch();
    RankManager* ranks = RankManager::Instance();
    // Shown directly and not through OpenFromHome, whose 29 frames could already bring the reply
    // and end the loading state this test wants to see.
    Panel_Rank* window = ui()->ShowWindow<Panel_Rank>();
    ASSERT_NE(window, nullptr);
    Rank_Season* page = window->rank_Season.Get();
    ASSERT_NE(page, nullptr);
    // The reload the window started cannot have been answered before a frame has run.
    ASSERT_TRUE(ranks->Loading());
    EXPECT_TRUE(Shown(page->GetNode(), "txt_BoardState"));
    EXPECT_EQ(TextOf(page->GetNode(), "txt_BoardState"), "Loading...");
    SettleRuns();
    EXPECT_FALSE(ranks->Loading());
    EXPECT_TRUE(Shown(page->GetNode(), "txt_BoardState"));
    EXPECT_EQ(TextOf(page->GetNode(), "txt_BoardState"), "No entries yet");

    Seed({Player("p-ann", "Ann", "English", {{"season_score", {{"season_12_score", 900}}}})});
    Reload();
    // Reload changes the cache; RefreshRank makes the open page read it again.
    window->RefreshRank();
    Frames(1);
    EXPECT_EQ(page->ShownCount(), 1);
    EXPECT_FALSE(Shown(page->GetNode(), "txt_BoardState")) << "rows need no words";

    // Unlike the all-time page, the season page does not keep its last rows when the service is
    // gone: the row seen above gives way to the failure text.
    rankd.Stop();
    Reload();
    window->RefreshRank();
    Frames(1);
    EXPECT_TRUE(Shown(page->GetNode(), "txt_BoardState"));
    EXPECT_EQ(TextOf(page->GetNode(), "txt_BoardState"), "The leaderboard could not be loaded");
    Close(window);
}

TEST_F(SeasonWindowTest, OpeningTheWindowReloadsTheBoardsAtMostOncePerTenSeconds) {
    Launch();
    RankManager* ranks = RankManager::Instance();
    // Counted after Launch has settled, so the start-up's own runs are not included and every
    // difference below comes from a visit.
    const int before = ranks->RunsStarted();
    Panel_Rank* window = OpenFromHome();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ranks->RunsStarted(), before + 1);
    Close(window);
    ui()->ShowWindow<Panel_Rank>();
    Frames(30);
    EXPECT_EQ(ranks->RunsStarted(), before + 1) << "within 10 s: no second reload";
    Close(window);
    SettleRuns();
    // 600 frames are 10 seconds at 60 frames a second. The run in progress is settled before that,
    // so the next visit is held back by nothing but the cool-down.
    Frames(10 * 60);
    ui()->ShowWindow<Panel_Rank>();
    Frames(2);
    EXPECT_EQ(ranks->RunsStarted(), before + 2) << "after the cool-down the next visit reloads";
    SettleRuns();
}

TEST_F(SeasonWindowTest, TheFourthPlaceRewardIsGrantedOnceWhenShownAndNeverAgainAfterARestart) {
    // The table is replaced before Launch so that the start-up reads the replacement. It has rows
    // for places 1 to 3 and the row -1, which makes the fallback for place 4 visible by its amount
    // of 100.
    OverrideTable("lb_seasonrewardconfig", kPodiumOnlyRewards);
    Launch();
    std::vector<json> players;
    for (int i = 0; i < 3; ++i)
        players.push_back(Player("p-" + std::to_string(i), "P" + std::to_string(i), "English",
                                 {{"season_score", {{"season_11_score", 9000 - i * 100}}}}));
    players.push_back(Player(Me(), "Tester", "English", {{"season_score", {{"season_11_score", 500}}}}));
    Seed(players);
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    // The marker names the season in which the player was last seen. A reward is due when that
    // season has since ended and the player has a place in it: the marker says season 11, season
    // 12 is running, and the own 500 points come fourth behind 9000, 8900 and 8800.
    player->nowSeason_Score("season_11_score");
    player->Save();
    const int gold = player->gold();

    // A reload while the window is hidden raises the badge and grants nothing.
    Reload();
    EXPECT_EQ(player->gold(), gold);
    EXPECT_EQ(player->nowSeason_Score(), "season_11_score") << "the marker waits for the visit";
    EXPECT_EQ(Vorn::RedPointNotify::GetCount(Vorn::ERedPointItem::Season_Score), 1);

    Panel_Rank* window = OpenFromHome();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(player->gold(), gold + 100) << "4th place takes the row of every other place";
    EXPECT_EQ(player->nowSeason_Score(), "season_12_score");
    Frames(20);
    auto* box = ui()->GetWindow<Panel_GetRewards_Box>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(ui()->IsWindowShown<Panel_GetRewards_Box>());
    EXPECT_EQ(box->title.value_or(""), "Normal Reward");

    // The visit's own reload ends and runs the tab again; so does the player.
    SettleRuns();
    // Granting moves the marker to season_12_score, so a further run of the tab finds no ended
    // season to reward. This is what keeps the gold at one grant, not the state of the window.
    window->btn_GRadioButton_Rank_Season->Click_Force();
    Frames(2);
    EXPECT_EQ(player->gold(), gold + 100) << "selecting the tab again grants nothing";

    Restart();
    Launch();
    // The singleton is fetched again because the old pointer belongs to the app before the
    // restart. The gold and the marker must have been saved together: a marker left at season 11
    // would pay out a second time at the next visit.
    player = PlayerSave_PlayerDataManager::Instance();
    EXPECT_EQ(player->nowSeason_Score(), "season_12_score") << "saved with the grant";
    const int after = player->gold();
    EXPECT_EQ(after, gold + 100);
    ASSERT_NE(OpenFromHome(), nullptr);
    EXPECT_EQ(player->gold(), after) << "no second grant after a restart";
}

TEST_F(SeasonWindowTest, BothBoardsRewardedShowTheVictoryPointBoxFirst) {
    OverrideTable("lb_seasonrewardconfig", kPodiumOnlyRewards);
    Launch();
    Seed({Player(Me(), "Tester", "English",
                 {{"season_score", {{"season_11_score", 500}}}, {"season_integral", {{"season_11_integral", 40}}}})});
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    // The two boards have separate markers, and both must name the ended season for both rewards
    // to be due. The player is alone on each board, so each pays the first-place row of 3000.
    player->nowSeason_Score("season_11_score");
    player->nowSeason_Integral("season_11_integral");
    Reload();
    const int gold = player->gold();
    ASSERT_NE(OpenFromHome(), nullptr);
    EXPECT_EQ(player->gold(), gold + 3000 + 3000) << "first place on both boards";
    auto* box = ui()->GetWindow<Panel_GetRewards_Box>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title.value_or(""), "Victory Point Reward");
    // Both grants are paid at once but their boxes are shown one after the other. The second
    // appears only when the first is hidden, in the same window class, so the title tells them
    // apart.
    box->Hide(false);
    Frames(20);
    EXPECT_TRUE(ui()->IsWindowShown<Panel_GetRewards_Box>());
    EXPECT_EQ(ui()->GetWindow<Panel_GetRewards_Box>()->title.value_or(""), "Normal Reward");
}

TEST_F(SeasonWindowTest, APlayerNeverSeenInTheEndedSeasonGetsNoRewardAndAnEmptyKeyListSkipsTheCheck) {
    Launch();
    Seed({Player(Me(), "Tester", "English", {{"season_score", {{"season_11_score", 500}}}})});
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    // The own row is in season 11 while the marker still names season 10. A place in the ended
    // season is not enough by itself: nothing is paid, and the marker moves on to season 12 all
    // the same.
    player->nowSeason_Score("season_10_score");
    Reload();
    const int gold = player->gold();
    Panel_Rank* window = OpenFromHome();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(player->gold(), gold) << "the marker holds an older season";
    EXPECT_EQ(player->nowSeason_Score(), "season_12_score") << "and moves to the current one";

    // The seasons are set without past lists, so the history arrives as an object with no seasons
    // in it, not as null. The reward check has to get past the empty list without reading a first
    // key.
    rankd.Control("seasons", {{"season_score", "season_13_score"}, {"season_integral", "season_13_integral"}});
    Close(window);
    Reload();
    window->btn_GRadioButton_Rank_Season->Click_Force();
    Frames(2);
    EXPECT_TRUE(RankManager::Instance()->GetServerAllRankData_SeasonHistory_Score()->seasons.empty());
    EXPECT_EQ(player->gold(), gold);
}

TEST_F(SeasonWindowTest, TheOwnRowShowsItsPlaceAndTheRewardOfItsPlace) {
    Launch();
    std::vector<json> players;
    // The 56 others hold 10000 down to 9945, so the own 10 comes last, at place 57. That lies past
    // the numbered reward rows, and RewardRowOf falls back to the row with id -1, while place 2
    // finds its own row.
    for (int i = 0; i < 56; ++i)
        players.push_back(Player("p-" + std::to_string(i), "P" + std::to_string(i), "English",
                                 {{"season_score", {{"season_12_score", 10000 - i}}}}));
    players.push_back(Player(Me(), "Tester", "English", {{"season_score", {{"season_12_score", 10}}}}));
    Seed(players);
    Reload();
    Panel_Rank* window = OpenFromHome();
    ASSERT_NE(window, nullptr);
    Rank_Season* season = window->rank_Season.Get();
    SingleRank_Nor* own = season->user_Personal_NowRank.Get();
    EXPECT_EQ(own->txt_Other->GetText(), "57");
    EXPECT_EQ(own->txt_Score->GetText(), "10");
    EXPECT_TRUE(own->btn_Reward->GetNode()->ActiveSelf());
    EXPECT_EQ(season->RewardRowOf(57)->Id, -1) << "a place past the table's rows";
    EXPECT_EQ(season->RewardRowOf(2)->Id, 2);
}

TEST_F(SeasonWindowTest, TheRulesPictureFollowsTheSubTabAndTheArgument) {
    Launch();
    Panel_Rank* window = OpenFromHome();
    ASSERT_NE(window, nullptr);
    Rank_Season* season = window->rank_Season.Get();
    struct Case {
        bool pointsTab;
        bool pvp;
    };
    // The points tab goes with the PVP picture and the score tab with the PVE one. Points come
    // first so that the second round has to switch the window, already used once, to the other
    // picture.
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        (c.pointsTab ? season->radioBtn_VictoryPoint : season->radioBtn_Score)->Click();
        season->OnClickBtn_Info();
        Frames(2);
        auto* rules = ui()->GetWindow<Panel_RankExplain>();
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(rules->Img1_PVP->ActiveSelf(), c.pvp);
        EXPECT_EQ(rules->Img1_PVE->ActiveSelf(), !c.pvp);
        rules->Hide(false);
        Frames(2);
    }
    auto* rules = ui()->ShowWindow<Panel_RankExplain>(UIWindowContextData::Make("empty"));
    Frames(2);
    EXPECT_FALSE(rules->Img1_PVP->ActiveSelf());
    EXPECT_FALSE(rules->Img1_PVE->ActiveSelf()) << "an argument without data shows neither";
}

TEST_F(SeasonWindowTest, TheRankUpWindowShowsThePlacesAroundThePlayerAndClosesOnce) {
    Launch();
    Seed({Player("p-up", "Upper", "English", {{"score", 900}}), Player(Me(), "Tester", "English", {{"score", 500}}),
          Player("p-low", "Lower", "English", {{"score", 100}})});
    // No Reload comes before this: the window starts its own loading run, and SettleRuns waits for
    // it before the texts are read.
    auto* window = ui()->ShowWindow<Panel_RankUp>(UIWindowContextData::Make("rank", RankType_Time::Day));
    ASSERT_NE(window, nullptr);
    SettleRuns();
    EXPECT_EQ(window->txt_Detial->GetText(), "Congratulations，Your Today's Ranking is Increased");
    std::vector<std::string> names;
    // The player stands in the middle with the neighbours above and below: 900, 500 and 100 make
    // the player second of three.
    for (const auto& line : window->rank_ThreeRank->rankTexts) names.push_back(line->text_PlayerName->GetText());
    EXPECT_EQ(names, (std::vector<std::string>{"Upper", "Tester", "Lower"}));
    EXPECT_EQ(window->rank_ThreeRank->rankTexts[1]->text_Medal->GetText(), "2");
    EXPECT_EQ(window->rank_ThreeRank->txt_TodayPlayerCount->GetText(), "Number of players Today:3");

    int closed = 0;
    // The subscription is held in a local so that it stays in force for the rest of the test. The
    // second click falls while the window is already closing and must not raise onClosed again;
    // showing the window anew allows one more close.
    eng::Subscription counting = Panel_RankUp::onClosed.Subscribe([&] { ++closed; });
    window->ClickBtn_Close();
    window->ClickBtn_Close();
    Frames(30);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ui()->IsWindowShown<Panel_RankUp>());
    ui()->ShowWindow<Panel_RankUp>(UIWindowContextData::Make("rank", RankType_Time::Mon));
    SettleRuns();
    Tap(window->btn_Close.Get());
    Frames(29);
    EXPECT_EQ(closed, 2) << "one close per show, however often it was shown";
}

}  // namespace

// With no fixed keys rankd keeps the weekly calendar: a score of this week belongs to this season, and once
// the week has turned the season is on the past board and its reward is granted on the next visit.
TEST_F(SeasonWindowTest, TheWeekTurnsOnTheServicesCalendarAndTheEndedSeasonIsRewarded) {
    OverrideTable("lb_seasonrewardconfig", kPodiumOnlyRewards);
    // Takes back the keys pinned by the fixture's constructor, and does so before Launch so that
    // the first load already carries the name of the calendar's week.
    rankd.Control("seasons", {{"calendar", true}});
    Launch();
    const json clock = rankd.Control("clock");
    ASSERT_TRUE(clock.is_object());
    const std::string week = "season_" + std::to_string(clock["season"].get<int64_t>()) + "_score";
    ASSERT_NE(RankManager::Instance()->GetSeasonName(), nullptr);
    EXPECT_EQ(RankManager::Instance()->GetSeasonName()->season_score, week);

    // Sent as a real signed post rather than seeded, so that the service itself files the score
    // under the running week. The loop allows at least 20 seconds of real time, one frame and one
    // millisecond per round.
    auto post = ZelmorRankHelper::PostRankDataWithResult(Me(), "Tester", 4000, "English");
    for (int i = 0; i < 20000 && !post.IsCompleted(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(post.IsCompleted() && post.GetResult());
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    Panel_Rank* window = OpenFromHome();
    ASSERT_NE(window, nullptr);
    SettleRuns();
    // This first visit is needed for the reward later: it sets the marker to the running week, and
    // only a season the player was seen in is paid after it ends.
    EXPECT_EQ(player->nowSeason_Score(), week) << "seen in this week's season";
    Tap(window->btn_Back.Get());
    Frames(30);

    // Monday 00:00 in UTC+9 comes.
    rankd.Control("clock", {{"now", clock["next_season_start"]}});
    const int gold = player->gold();
    Reload();
    auto past = RankManager::Instance()->GetServerAllRankData_SeasonHistory_Score();
    ASSERT_NE(past, nullptr);
    ASSERT_FALSE(past->seasons.empty());
    EXPECT_EQ(past->seasons.front(), week);
    EXPECT_EQ(past->ranks.at(week).front().UserID, Me());
    window = OpenFromHome();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(player->gold(), gold + 3000) << "first place of the ended week";
    EXPECT_EQ(player->nowSeason_Score(), "season_" + std::to_string(clock["season"].get<int64_t>() + 1) + "_score");
}

// The cache's own boards are the player's, with the avatar the player chose.
TEST_F(SeasonWindowTest, ThePersonalBoardsCarryThePlayersChosenAvatar) {
    Launch();
    const cfg::AvatarsData* chosen = nullptr;
    // Looks for a free avatar that is not the default, so finding its id in the rows proves that
    // the choice was carried over and not merely the initial picture.
    for (const cfg::AvatarsData& row : TabrelConfigController::Instance()->GetLB_AvatarsConfig()->DataList())
        if (row.AvatarType == cfg::AvatarType::Avatar && row.IsFree && !row.IsDefault) chosen = &row;
    ASSERT_NE(chosen, nullptr);
    PlayerSave_PlayerDataManager::Instance()->ChooseAvatar(*chosen, false);
    // The personal board is made from the scores added here, with no seeding and no Reload. Each
    // score becomes a row of its own, and every row carries the same name and chosen avatar.
    PlayerSave_ScoreManager::Instance()->AddScore(700);
    PlayerSave_ScoreManager::Instance()->AddScore(400);
    auto board = RankManager::Instance()->GetRankData_Daily_Personal();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->scores, (std::vector<std::string>{"700", "400"}));
    ASSERT_EQ(board->data.size(), 2u);
    for (const UserCommonRankData& row : board->data) {
        EXPECT_EQ(row.Username, "Tester");
        ASSERT_TRUE(row.PhotoID.has_value());
        EXPECT_EQ(row.PhotoID->at("Avatar"), std::to_string(chosen->Id));
    }
}
