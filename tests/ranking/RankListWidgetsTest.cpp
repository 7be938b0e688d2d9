// The older leaderboard views kept for layouts that carry them: place-coloured list lines, the three-tab
// board view, the victory-point list and the tab-per-board view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "ranking/RankData.h"
#include "ranking/RankPages.h"
#include "ranking/RankText_Cyc.h"
#include "ranking/RankText_Cyc_Speed.h"
#include "ranking/Rank_BtnModel.h"
#include "ranking/Rank_MainRank.h"
#include "ranking/Rank_PVPRank.h"
#include "support/StartupTestSupport.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgetKit.h"
#include "ui/templates/UIWidgets.h"

namespace {

using ui::At;

// A line with its texts, background, four medals and (for the speed kind) a clock.
template <class Line>
Line* MakeLine(eng::Node* parent, const char* name) {
    // The parts are made under fixed names and the component goes on last. The tests read line->bg
    // and line->text_PlayerName straight afterwards with no Init call, so a part that is renamed
    // or built later would not be there for them.
    eng::Node* node = ui::Rect(parent, name, At({0, 0}, {600, 80}))->GetNode();
    ui::Image(node, "bg", ui::Stretch(), {});
    for (const char* part : {"img_Medal_1", "img_Medal_2", "img_Medal_3", "img_Medal_Nor", "img_Clock"})
        ui::Image(node, part, At({-250, 0}, {60, 60}), {});
    for (const char* part : {"txt_Medal", "txt_PlayerName", "txt_PlayerScore"})
        ui::Text(node, part, At({0, 0}, {200, 60}), "", {});
    return node->AddComponent<Line>();
}

GameRank::RankData Board(const char* title, std::vector<std::pair<std::string, std::string>> players) {
    return rankpages::Page(title, players);
}

// Builds a scrolling list whose line template is the plain or the speed kind. The callback
// captures speed by value, so it stays valid after this function has returned.
General::GUICyclicList_V* LineList(eng::Node* parent, const char* name, bool speed) {
    auto* list = ui::CyclicList(parent, name, At({0, 0}, {600, 400}), [speed](eng::Node* l) -> eng::Component* {
        return speed ? static_cast<eng::Component*>(MakeLine<RankText_Cyc_Speed>(l, "line"))
                     : static_cast<eng::Component*>(MakeLine<RankText_Cyc>(l, "line"));
    });
    // One column of five lines, each 80 high, fills the 400 high list exactly. The tests ask Lines
    // for the same five cells, so these numbers and that count belong together.
    list->itemSize = {600, 80};
    list->num_H = 1;
    list->num_V = 5;
    return list;
}

// Reads the shown lines back as "place name score", from cell 0 on, and stops at the first cell
// that is missing, of another type or switched off. Two filled rows in a five-line list therefore
// give two strings, and a row after a gap would not be reported. The speed list passes the same
// cast because RankText_Cyc_Speed is a RankText_Cyc.
std::vector<std::string> Lines(General::GUICyclicList_V* list, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        auto* line = dynamic_cast<RankText_Cyc*>(list->CellAt(i));
        if (!line || !line->GetNode()->ActiveSelf()) break;
        out.push_back(line->text_Medal->GetText() + " " + line->text_PlayerName->GetText() + " " +
                      line->text_PlayerScore->GetText());
    }
    return out;
}

// Runs the whole startup before every test and then gives it an empty root of its own. The views
// are built under that root, so destroying it in TearDown takes them down too.
class RankListWidgetsTest : public startuptest::StartupTest {
protected:
    void SetUp() override {
        store().SetString("UserName", "Tester");
        Build(true);  // a debug build keeps the log on, where the warnings are checked
        RunStartup();
        // A fatal failure here ends SetUp and gtest then skips the test body, so no test goes on
        // to build views under a root that was never created.
        ASSERT_TRUE(app->Finished());
        root = eng::Node::Create("root");
        root->AddComponent<eng::RectTransform>();
    }
    void TearDown() override { eng::Node::Destroy(root); }
    eng::Node* root = nullptr;
};

// One line object is reused for all places, so every step also checks that the medal and colours
// of the place before are replaced.
TEST_F(RankListWidgetsTest, LinesTakeTheMedalAndColoursOfTheirPlace) {
    auto* line = MakeLine<RankText_Cyc>(root, "line");
    // Joins the names of all medals that are switched on. Two medals at once would give
    // "img_Medal_1img_Medal_2" and match no case, so a match means exactly one is shown.
    auto medal = [&] {
        std::string shown;
        for (const char* m : {"img_Medal_1", "img_Medal_2", "img_Medal_3", "img_Medal_Nor"})
            if (line->GetNode()->FindChild(m)->ActiveSelf()) shown += m;
        return shown;
    };
    struct Case {
        int place;
        const char* medal;
        eng::Color text, back;
    };
    // The expected colours are read from the line's own fields, so the table fixes which field
    // belongs to which place and not the colour values. From place 4 on the medal is the same and
    // the colours alternate: 4 takes the even pair, 5 the odd pair.
    const Case cases[] = {{1, "img_Medal_1", line->color_Text_1, line->color_Bg_1},
                          {2, "img_Medal_2", line->color_Text_2, line->color_Bg_2},
                          {3, "img_Medal_3", line->color_Text_3, line->color_Bg_3},
                          {4, "img_Medal_Nor", line->color_Text_even, line->color_Bg_even},
                          {5, "img_Medal_Nor", line->color_Text_odd, line->color_Bg_odd}};
    for (const Case& c : cases) {
        line->SetData(std::to_string(c.place), "Ann", "900", c.place, nullptr);
        EXPECT_EQ(medal(), c.medal) << c.place;
        EXPECT_EQ(line->bg->GetColor(), c.back) << c.place;
        EXPECT_EQ(line->text_PlayerName->GetColor(), c.text) << c.place;
    }
    // This must follow the loop: its last case was place 5, which is why the colours kept here are
    // the odd ones.
    line->SetData("0", "Bo", "0", 0, nullptr);
    EXPECT_EQ(medal(), "") << "place 0 shows no medal";
    EXPECT_EQ(line->bg->GetColor(), line->color_Bg_odd) << "and keeps its previous colours";
    EXPECT_EQ(line->text_PlayerName->GetText(), "Bo");

    auto* speed = MakeLine<RankText_Cyc_Speed>(root, "speed");
    speed->SetData("2", "Cy", "01'23''456", 2, nullptr);
    EXPECT_EQ(speed->GetNode()->FindChild("img_Clock")->GetComponent<eng::Image>()->GetColor(), speed->color_Text_2)
        << "the clock takes the text colour";
}

// The view gets no references from the test. Its pages, buttons, texts and lists are found under
// the names used here, so they have to exist before Init runs.
TEST_F(RankListWidgetsTest, TheThreeTabViewFillsItsListsWarnsOfAMissingBoardAndOpensOnTheServerTab) {
    auto* view = root->AddComponent<Rank_MainRank>();
    auto* group = eng::Node::Create("radioButtonLoader", root)->AddComponent<GRadioButtonLoader>();
    for (const char* tab : {"Personal", "Server", "PMSpeed"}) {
        ui::Rect(root, std::string("bg_") + tab, ui::Stretch());
        ui::RadioTab(root, std::string("btn_GRadioButton_") + tab, At({0, 0}, {200, 80}), tab, group);
    }
    ui::Text(root, "txt_NoData", At({0, 0}, {300, 60}), "No data", {});
    ui::Text(root, "txt_LastScore", At({0, 0}, {300, 60}), "", {});
    General::GUICyclicList_V* personal = LineList(root->FindChild("bg_Personal"), "parent_Texts_PersonalCyc", false);
    General::GUICyclicList_V* server = LineList(root->FindChild("bg_Server"), "parent_Texts_ServerCyc", false);
    General::GUICyclicList_V* speed = LineList(root->FindChild("bg_PMSpeed"), "parent_Texts_PMSpeedCyc", true);
    view->Init();

    // The speed score is in seconds: 83.456 is one minute, 23 seconds and 456 thousandths, which
    // the speed list must show as 01'23''456.
    const GameRank::RankData board = Board("Day", {{"Ann", "900"}, {"Bo", "450"}});
    const GameRank::RankData fastest = Board("Speed", {{"Cy", "83.456"}});
    // A null board must not stop the other two lists from being filled. The frames run before the
    // cells are read, because the lists are looked at only after an update.
    view->SetData(nullptr, &board, &fastest, RankType_Time::Day, RankType_Time::Integral_Day);
    Frames(2);
    EXPECT_TRUE(Logged(Rank_MainRank::kMissingBoard));
    EXPECT_TRUE(view->txt_NoData->GetNode()->ActiveSelf()) << "no personal rows";
    EXPECT_EQ(Lines(server, 5), (std::vector<std::string>{"1 Ann 900", "2 Bo 450"}));
    EXPECT_EQ(Lines(speed, 5), (std::vector<std::string>{"1 Cy 01'23''456"})) << "speed scores read as times";
    EXPECT_TRUE(Lines(personal, 5).empty());
    EXPECT_TRUE(root->FindChild("bg_Server")->ActiveSelf()) << "the server tab opens first";
    EXPECT_FALSE(root->FindChild("bg_Personal")->ActiveSelf());

    // The pages are checked right after the click with no frame in between, so the switch has to
    // happen within the click itself.
    view->btn_GRadioButton_Personal->Click();
    EXPECT_TRUE(root->FindChild("bg_Personal")->ActiveSelf());
    EXPECT_FALSE(root->FindChild("bg_Server")->ActiveSelf());
    // The second SetData comes while the personal tab is chosen. It has to hide the "No data" text
    // again and must not jump back to the server tab, as the first call did.
    const GameRank::RankData own("Mine", {"120"}, "Tester", "me", nullptr);
    view->SetData(&own, &board, &fastest, RankType_Time::Day, RankType_Time::Integral_Day);
    Frames(2);
    EXPECT_FALSE(view->txt_NoData->GetNode()->ActiveSelf());
    EXPECT_EQ(Lines(personal, 5), (std::vector<std::string>{"1 Tester 120"}));
    EXPECT_TRUE(root->FindChild("bg_Personal")->ActiveSelf()) << "a chosen tab stays chosen";
    view->SetLastScore(77);
    EXPECT_EQ(view->txt_LastScore->GetText(), "77");
}

TEST_F(RankListWidgetsTest, TheVictoryPointListShowsEmptyWithoutABoard) {
    auto* view = root->AddComponent<Rank_PVPRank>();
    General::GUICyclicList_V* list = LineList(root, "parent_Texts_PVPRankCyc", false);
    const GameRank::RankData board = Board("Points", {{"Ann", "30"}, {"Bo", "12"}, {"Cy", "5"}});
    view->SetData(&board);
    Frames(2);
    EXPECT_EQ(Lines(list, 5), (std::vector<std::string>{"1 Ann 30", "2 Bo 12", "3 Cy 5"}));
    // The null board comes after three rows were shown, so this checks that old rows go away and
    // not merely that an unused list stays empty.
    view->SetData(nullptr);
    Frames(2);
    EXPECT_TRUE(Logged(Rank_MainRank::kMissingBoard));
    EXPECT_TRUE(Lines(list, 5).empty());
}

TEST_F(RankListWidgetsTest, OneTabPerBoardWritesItsLinesAndTheFirstIsSelected) {
    auto* view = root->AddComponent<Rank_BtnModel>();
    auto* group = eng::Node::Create("group", root)->AddComponent<GRadioButtonLoader>();
    eng::Node* buttons = ui::Rect(root, "trans_btnParent", ui::Stretch())->GetNode();
    GRadioButton* tab = ui::RadioTab(root, "template_Btn", At({0, 0}, {200, 80}), "Tab", group);
    // The template stays switched off, and the count of active buttons below relies on that:
    // whatever is inactive under the parent is not taken for a tab.
    tab->GetNode()->SetActive(false);
    // Unlike the three-tab view, this one is handed its template, button parent and texts through
    // fields, and they are set before Init.
    view->template_Btn_GRadioButton = eng::Handle<GRadioButton>(tab);
    view->trans_btnParent = eng::Handle<eng::Node>(buttons);
    for (int i = 0; i < 3; ++i)
        view->texts.emplace_back(ui::Text(root, "line_" + std::to_string(i), At({0, 0}, {300, 60}), "", {}));
    view->Init();

    view->SetData(nullptr);
    EXPECT_TRUE(Logged(Rank_BtnModel::kNoBoards));
    const std::vector<GameRank::RankData> boards{
        Board("Day", {{"Ann", "900"}, {"Bo", "450"}, {"Cy", "300"}, {"Di", "10"}}), Board("Month", {{"Eve", "5000"}})};
    view->SetData(&boards);
    auto shown = [&] {
        std::vector<std::string> out;
        for (auto& t : view->texts) out.push_back(t->GetText());
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"Ann:900", "Bo:450", "Cy:300"})) << "as many lines as there are texts";
    // Two boards must give two active buttons. Inactive children are left out of the count, so
    // spare ones would not disturb it.
    int active = 0;
    for (int i = 0; i < buttons->ChildCount(); ++i) active += buttons->GetChild(i)->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 2);
    // The button is searched by the text of its label, so the test does not depend on the order of
    // the children. It stays null if no label reads "Month".
    GRadioButton* month = nullptr;
    for (int i = 0; i < buttons->ChildCount(); ++i)
        if (auto* b = buttons->GetChild(i)->GetComponent<GRadioButton>(); b && b->GetNode()->ActiveSelf())
            if (eng::Node* label = b->GetNode()->DeepFind("Text");
                label && label->GetComponent<eng::Text>()->GetText() == "Month")
                month = b;
    ASSERT_NE(month, nullptr) << "each button is labelled with its board";
    month->Click();
    EXPECT_EQ(shown()[0], "Eve:5000");
    EXPECT_EQ(shown()[1], "Bo:450") << "lines the board does not reach keep their text";
}

}  // namespace
