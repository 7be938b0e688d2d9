/*
 * Drives the checkpoint map through a started app: each map test launches with a chosen progress,
 * opens the map by clicking the home window's button, then reads node states, positions and window
 * lookups. Launch must come first, because the other helpers need the UI it starts. Progress is
 * held in GlobalDataManager and the map is expected to reflect it when opened. Effects show only
 * after some frames have run, so actions are followed by Frames before anything is checked. The
 * last test needs none of this and checks only how a node name is parsed into a checkpoint number.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/ImageCodec.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "home/HomeEntries.h"
#include "home/Panel_Welcome.h"
#include "level/Cloud_Level.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_MainGame_Level.h"
#include "level/Panel_MapCheckPoint.h"
#include "play/Panel_MainGame.h"
#include "player/GlobalDataManager.h"
#include "support/StartupTestSupport.h"
#include "ui/BaseWindow.h"
#include "ui/UIManager.h"

namespace {

// The checkpoint map opened from the home window of a real start-up.
class LevelMapTest : public startuptest::StartupTest {
protected:
    // Clearing in the destructor also covers tests that a failed ASSERT ends early. HomeEntries is
    // reached without an object, so its contents would otherwise outlive the fixture.
    ~LevelMapTest() override { HomeEntries::Clear(); }
    // Sets progress after start-up has finished, then runs two frames. passCP with an argument
    // stores the progress, and without one it reads it back. An ASSERT that fails here returns
    // from Launch only, so the calling test carries on.
    void Launch(int progress) {
        store().SetString("UserName", "Tester");
        Build(false);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        // A player's build keeps the developer log off; these tests read it.
        eng::Log::SetEnabled(true);
        GlobalDataManager::Instance()->passCP(progress);
        Frames(2);
    }
    UIManager* ui() { return UIManager::Instance(); }
    // Returns null when no map is open. Tests rely on this to prove that the window was destroyed,
    // so the lookup must not create one.
    Panel_MapCheckPoint* Map() { return ui()->GetWindow<Panel_MapCheckPoint>(false, false); }
    // Returns null if the home window, its button or the opened map is missing. It reports by
    // return value because gtest's ASSERT macros need a function returning void.
    Panel_MapCheckPoint* OpenFromHome() {
        Panel_Welcome* home = ui()->GetWindow<Panel_Welcome>();
        eng::Node* button = home ? home->GetNode()->DeepFind("btn_lvl") : nullptr;
        if (!button) return nullptr;
        testsupport::WaitForTapGuard();
        button->GetComponent<eng::Button>()->Click();
        Frames(3);
        return Map();
    }
    // Needs an open map, since Map() is used unchecked. A page node is named after the last number
    // it can hold: checkpoint 27 gives 26 / 27 + 1 = page 1, "tra_map27", while 28 gives page 2,
    // "tra_map54". Subtracting one first keeps 27 on page 1.
    eng::Node* Cell(int checkpoint) {
        const int page = (checkpoint - 1) / Panel_MapCheckPoint::kCellsPerPage + 1;
        eng::Node* pageNode =
            Map()->GetNode()->DeepFind("tra_map" + std::to_string(page * Panel_MapCheckPoint::kCellsPerPage));
        return pageNode ? pageNode->DeepFind(std::to_string(checkpoint)) : nullptr;
    }
    // Which of the three marks a cell shows: 'f' finished, 'c' current, 'l' locked, '?' none or several.
    char Mark(int checkpoint) {
        // A cell that cannot be found gives '-', which keeps a missing node distinct from a
        // wrongly marked one.
        eng::Node* cell = Cell(checkpoint);
        if (!cell) return '-';
        const bool f = cell->FindChild("img_finish")->ActiveSelf();
        const bool c = cell->FindChild("img_curCP")->ActiveSelf();
        const bool l = cell->FindChild("img_lock")->ActiveSelf();
        if (f + c + l != 1) return '?';
        return f ? 'f' : c ? 'c' : 'l';
    }
    void Press(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        testsupport::WaitForTapGuard();
        node->GetComponent<eng::Button>()->Click();
        Frames(2);
    }
    // Checks only that a frame was drawn and written as PNG; the picture is not compared with
    // anything. Without the environment variable the file goes to the fixture's own directory.
    void Snapshot(const std::string& name) {
        auto frame = eng::Scene::Current().GetSystem<eng::CanvasSystem>().DrawToTexture(1080, 1920);
        const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR");
        auto out = (outDir ? std::filesystem::path(outDir) : dir.Path()) / name;
        EXPECT_TRUE(frame && eng::ImageCodec::WritePng(*frame, out)) << out;
    }
};

TEST_F(LevelMapTest, AtTheFirstCheckpointOnlyCellOneIsCurrentTheRestLockedAndTheViewAtTheBottom) {
    Launch(1);
    Frames(60);
    Snapshot("home_map_buttons.png");
    Panel_MapCheckPoint* map = OpenFromHome();
    ASSERT_TRUE(map && map->IsShown());
    EXPECT_EQ(map->maxCP, 300);
    EXPECT_EQ(Mark(1), 'c');
    // ASSERT stops at the first wrong cell instead of reporting up to 299 failures.
    for (int c = 2; c <= 300; ++c) ASSERT_EQ(Mark(c), 'l') << c;
    EXPECT_FALSE(Cell(2)->FindChild("txt_lvl")->ActiveSelf()) << "a locked cell shows no number";
    EXPECT_EQ(map->tra_passCP.Get(), Cell(1));
    eng::Node* hand = map->img_hand->GetNode();
    EXPECT_EQ(hand->GetParent(), Cell(1));
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_FLOAT_EQ(map->srv_map->GetVerticalNormalizedPosition(), 0);
    EXPECT_TRUE(Logged("tra_passCP---------false"));
    // The first cell and its hand lie whole on the screen, above where the bottom jump button would be.
    Frames(2);
    // Corner 0 is used for the lower edge and corner 1 for the upper edge, with y growing upwards.
    const auto cell = Cell(1)->GetComponent<eng::RectTransform>()->GetWorldCorners();
    const auto jump = map->btn_buttom->GetNode()->GetComponent<eng::RectTransform>()->GetWorldCorners();
    EXPECT_GT(cell[0].y, jump[1].y) << "cell 1 clears the jump button";
    EXPECT_GT(hand->GetComponent<eng::RectTransform>()->GetWorldCorners()[0].y, 0) << "the hand is on the screen";
    EXPECT_FALSE(map->btn_buttom->GetNode()->ActiveSelf());
    // The hand pulses between 0.8 and 0.7.
    float low = 1, high = 0;
    // The starting values lie outside the expected range, so the first sample replaces both. The
    // 70 frames must reach both ends of the pulse.
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        low = std::min(low, hand->GetLocalScale().x);
        high = std::max(high, hand->GetLocalScale().x);
    }
    EXPECT_NEAR(high, 0.8f, 0.02f);
    EXPECT_NEAR(low, 0.7f, 0.02f);
    Snapshot("level_map.png");
}

TEST_F(LevelMapTest, PagesHoldTwentySevenCellsAndCellsPastTheLastCheckpointAreHidden) {
    Launch(28);
    Panel_MapCheckPoint* map = OpenFromHome();
    ASSERT_NE(map, nullptr);
    // Eleven pages hold only 297 cells, so 300 checkpoints need a twelfth, partly filled one.
    EXPECT_EQ(Panel_MapCheckPoint::PageCount(300), 12);
    EXPECT_FLOAT_EQ(map->srv_cont->GetSizeDelta().y, 12 * 7722 - 300);
    for (int page = 1; page <= 12; ++page)
        EXPECT_NE(map->GetNode()->DeepFind("tra_map" + std::to_string(page * 27)), nullptr) << page;
    for (int c = 1; c <= 27; ++c) ASSERT_EQ(Mark(c), 'f') << c;
    EXPECT_EQ(Mark(28), 'c') << "the second page's first cell";
    EXPECT_EQ(Mark(29), 'l');
    EXPECT_EQ(Cell(28)->FindChild("txt_lvl")->GetComponent<eng::Text>()->GetText(), "28");
    Frames(2);
    Snapshot("level_map_progress.png");
    eng::Node* cells = map->GetNode()->DeepFind("tra_map324")->FindChild("pane_levemap/tra_lvl");
    ASSERT_EQ(cells->ChildCount(), 27);
    // Child j stands for checkpoint 298 + j, so only the first three, 298 to 300, may be active;
    // the other 24 exist but stay hidden.
    for (int j = 0; j < 27; ++j) EXPECT_EQ(cells->GetChild(j)->ActiveSelf(), 298 + j <= 300) << 298 + j;
}

TEST_F(LevelMapTest, ALockedCellDoesNothingAndAReachedOneStartsTheClassicGameThere) {
    Launch(5);
    Panel_MapCheckPoint* map = OpenFromHome();
    ASSERT_NE(map, nullptr);
    Press(Cell(6));
    ASSERT_EQ(Map(), map) << "a locked cell leaves the map open";
    // The chosen checkpoint is separate from progress: it is still 1 although progress is 5.
    EXPECT_EQ(GlobalDataManager::Instance()->curCheckPoint, 1);
    Press(Cell(3));
    EXPECT_EQ(GlobalDataManager::Instance()->curCheckPoint, 3);
    // Looked up afresh, because the earlier map pointer must not be used once the window is
    // destroyed.
    EXPECT_EQ(Map(), nullptr) << "the map is destroyed after a choice";
    auto* classic = ui()->GetWindow<Panel_MainGame>(false, false);
    EXPECT_TRUE(classic && classic->IsShown());
}

TEST_F(LevelMapTest, TheCloseButtonDestroysTheMapAndTheNextOpeningShowsTheNewProgress) {
    Launch(3);
    ASSERT_NE(OpenFromHome(), nullptr);
    Press(Map()->GetNode()->DeepFind("btn_close"));
    EXPECT_EQ(Map(), nullptr);
    // Progress changes while no map exists, so the new marks can only come from the next opening.
    GlobalDataManager::Instance()->passCP(4);
    ASSERT_NE(OpenFromHome(), nullptr);
    EXPECT_EQ(Mark(3), 'f');
    EXPECT_EQ(Mark(4), 'c');
}

TEST_F(LevelMapTest, TheJumpButtonsShowWhenTheCurrentCellLeavesTheScreenAndScrollBack) {
    Launch(150);
    Panel_MapCheckPoint* map = OpenFromHome();
    ASSERT_NE(map, nullptr);
    Frames(2);
    eng::Node* top = map->btn_top->GetNode();
    eng::Node* bottom = map->btn_buttom->GetNode();
    EXPECT_FALSE(top->ActiveSelf());
    EXPECT_FALSE(bottom->ActiveSelf());
    // Position 0 is the bottom of the map, where the low checkpoints lie, and 1 is the top.
    map->srv_map->SetVerticalNormalizedPosition(0);
    Frames(2);
    EXPECT_TRUE(top->ActiveSelf()) << "the current cell is above the screen";
    EXPECT_FALSE(bottom->ActiveSelf());
    map->srv_map->SetVerticalNormalizedPosition(1);
    Frames(2);
    EXPECT_TRUE(bottom->ActiveSelf()) << "the current cell is below the screen";
    EXPECT_FALSE(top->ActiveSelf());
    Press(bottom);
    Frames(2);
    EXPECT_FALSE(bottom->ActiveSelf()) << "the view is back on the current cell";
    EXPECT_FALSE(top->ActiveSelf());
    // Centred in what the scroll view shows, clear of the header above it.
    eng::RectTransform* view = map->srv_map->GetViewport();
    ASSERT_NE(view, nullptr);
    const auto corners = view->GetWorldCorners();
    const float y = map->tra_passCP->GetPosition().y;
    EXPECT_NEAR(y, (corners[0].y + corners[1].y) / 2, 5) << "centred in the view";
    EXPECT_LT(y + 100, corners[1].y) << "the whole cell is below the view's top";
}

// In a window of half the reference size the view still centres the current cell, clear of the jump buttons.
TEST_F(LevelMapTest, TheCurrentCellIsCentredInASmallWindowToo) {
    // The sizes are global settings, so the destructor restores them even when an ASSERT leaves
    // the test early. The object is created before Launch so that the UI starts at the small size.
    struct SmallWindow {
        SmallWindow() {
            eng::CanvasSystem::SetScreenSize({540, 960});
            eng::Screen::SetSizeOverride(eng::Vec2{540, 960});
        }
        ~SmallWindow() {
            eng::CanvasSystem::SetScreenSize({1080, 1920});
            eng::Screen::ResetOverrides();
        }
    } small;
    Launch(150);
    Panel_MapCheckPoint* map = OpenFromHome();
    ASSERT_NE(map, nullptr);
    Frames(2);
    const auto corners = map->srv_map->GetViewport()->GetWorldCorners();
    const float y = map->tra_passCP->GetPosition().y;
    EXPECT_NEAR(y, (corners[0].y + corners[1].y) / 2, 5);
    EXPECT_FALSE(map->btn_top->GetNode()->ActiveSelf());
    EXPECT_FALSE(map->btn_buttom->GetNode()->ActiveSelf());
    Snapshot("level_map_small_window.png");
}

TEST_F(LevelMapTest, WinningALevelMovesTheMapsCurrentMarkOn) {
    Launch(1);
    testsupport::WaitForTapGuard();
    ui()->GetWindow<Panel_Welcome>()->ClickBtn_Level();
    Frames(10);
    auto* enter = ui()->GetWindow<Panel_LevelEnter>(false, false);
    ASSERT_TRUE(enter && enter->IsShown());
    enter->OnClickBtn_Start_Level();
    Frames(200);
    Panel_MainGame_Level* game = ui()->GetWindow<Panel_MainGame_Level>(false, false);
    ASSERT_TRUE(game && game->IsShown());
    // Level 1 asks for three pieces of level 4.
    for (int i = 0; i < 3; ++i) game->cloud->CheckPlumoraTarget(4, true, -1);
    Frames(2);
    // Reaching the target raises progress from 1 to 2 before the game window is left.
    EXPECT_EQ(GlobalDataManager::Instance()->passCP(), 2);
    game->BackToMenu(false);
    // The map is opened through the home window, so the return to the menu gets frames to run
    // first.
    Frames(30);
    ASSERT_NE(OpenFromHome(), nullptr);
    EXPECT_EQ(Mark(1), 'f');
    EXPECT_EQ(Mark(2), 'c');
}

TEST(MapCheckpointNameTest, OnlyWholePositiveNumbersNameACheckpoint) {
    // Partial matches count as failures: "12a" must not give 12, nor " 12" skip its space. The
    // long number does not fit a 32-bit int and must give no value rather than a wrapped one.
    // "tra_map27" has the form of a page name, which must not pass for a cell.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1", 1},
        {"27", 27},
        {"300", 300},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {" 12", std::nullopt},
        {"-3", std::nullopt},
        {"0", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999999", std::nullopt},
        {"tra_map27", std::nullopt},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(Panel_MapCheckPoint::CheckpointOfName(name), expected) << name;
}

}  // namespace
